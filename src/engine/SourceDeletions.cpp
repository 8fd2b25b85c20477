#include "engine/SourceDeletions.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "platform/DurableFile.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>

namespace {

// Large enough that the flush costs little per file, small enough that a move shows progress
// in the source tree and a kill leaves little to copy again.
constexpr size_t kBatchFiles = 512;
constexpr qint64 kBatchBytes = qint64(256) * 1024 * 1024;

bool SameFile(const platform::FileInfo &now, const platform::FileInfo &copied)
{
    return now.type == copied.type && now.device == copied.device && now.inode == copied.inode
        && now.size == copied.size && now.lastWriteTime == copied.lastWriteTime;
}

} // namespace

void SourceDeletions::Add(JobContext &job, const QString &source, const platform::FileInfo &copied,
                          const QString &target)
{
    m_pending.push_back({source, copied});
    m_pendingBytes += copied.size;
    rememberTarget(target);
    if (m_pending.size() >= kBatchFiles || m_pendingBytes >= kBatchBytes)
        Flush(job);
}

// The directory stands for the target's file system: the target itself may be a link that
// leads elsewhere or nowhere.
void SourceDeletions::rememberTarget(const QString &target)
{
    const QString directory = CUtil::GetDirectoryPart(target);
    if (directory == m_lastDirectory)
        return;
    const platform::Result<platform::FileInfo> info
        = platform::GetFileInfo(directory, platform::LinkMode::Follow, platform::ArchiveMarker::Ignore);
    if (!info) {
        // A copy whose file system is unknown cannot be flushed: the batch keeps its sources.
        m_unknownTargetError = info.error().Code;
        return;
    }
    m_lastDirectory = directory;
    const auto known = std::find_if(m_targets.begin(), m_targets.end(),
                                    [&](const TargetFileSystem &fs) { return fs.Device == info->device; });
    if (known == m_targets.end())
        m_targets.push_back({info->device, directory});
}

bool SourceDeletions::syncTargets(JobContext &job)
{
    int error = m_unknownTargetError;
    for (auto fs = m_targets.begin(); error == 0 && fs != m_targets.end(); ++fs) {
        if (const platform::Result<> synced = platform::SyncFileSystemOf(fs->Path); !synced)
            error = synced.error().Code;
    }
    if (error == 0)
        return true;
    job.InfoLogged(FormatStr(TextId::CopiesNotDurable, {TimeStamp(), CUtil::GetErrorText(error)}));
    return false;
}

void SourceDeletions::deleteIfUnchanged(JobContext &job, const Pending &pending)
{
    const platform::Result<platform::FileInfo> now
        = platform::GetFileInfo(pending.Source, platform::LinkMode::DoNotFollow, platform::ArchiveMarker::Ignore);
    if (!now)
        return; // gone already: nothing to delete
    if (!SameFile(*now, pending.Copied)) {
        job.InfoLogged(FormatStr(TextId::SourceChanged, {TimeStamp(), RecordPathText(pending.Source)}));
        return;
    }
    bool existed = false;
    if (!CUtil::DeleteFileForced(pending.Source, &existed) && existed)
        job.Info(FormatStr(TextId::SourceDeletionFailed, {TimeStamp(), RecordPathText(pending.Source),
                                                   CUtil::GetErrorText(CUtil::LastError())}));
}

void SourceDeletions::Flush(JobContext &job)
{
    if (m_pending.empty())
        return;
    if (syncTargets(job)) {
        for (const Pending &pending : m_pending)
            deleteIfUnchanged(job, pending);
    }
    m_pending.clear();
    m_targets.clear();
    m_lastDirectory.clear();
    m_unknownTargetError = 0;
    m_pendingBytes = 0;
}
