#include "engine/TemporaryFiles.h"

#include "engine/CUtil.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/RunContext.h"
#include "engine/TimeFormat.h"
#include "platform/FileSystem.h"
#include "platform/StagedFile.h"
#include "platform/TempFile.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <chrono>
#include <utility>

namespace {

// File systems keep status times with a coarse clock, so a link staged by this run right after
// its start may carry a time a little before it.
constexpr std::chrono::seconds kFileSystemClockLag{2};

std::chrono::system_clock::time_point RunStartedAt(const JobContext &job)
{
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(job.Run.OpenedAt().toMSecsSinceEpoch()));
}

} // namespace

void RemoveTemporaryFile(JobContext &job, const QString &path)
{
    if (path.isEmpty())
        return;
    bool existed = false;
    if (!CUtil::DeleteFileForced(path, &existed) && existed)
        job.TemporaryLeftovers.append(path);
}

void RemoveTemporaryFile(JobContext &job, platform::TempFile &file)
{
    RemoveTemporaryFile(job, file.Path);
    // Nothing was written that a failed close could lose: the file is gone.
    file.Handle = platform::FileHandle();
    file.Path.clear();
}

void RemoveLeftoverTemporaryFiles(JobContext &job)
{
    const QStringList leftovers = std::exchange(job.TemporaryLeftovers, QStringList());
    for (const QString &path : leftovers) {
        bool existed = false;
        if (!CUtil::DeleteFileForced(path, &existed) && existed)
            job.InfoLogged(FormatStr(TextId::TemporaryFileStays, {TimeStamp(), RecordPathText(path),
                                                           CUtil::GetErrorText(CUtil::LastError())}));
    }
}

void RemoveStagingLeftovers(JobContext &job, const QString &targetDirectory)
{
    // A directory that cannot be read here is reported by the copies into it.
    const auto leftovers = platform::FindStagingLeftovers(targetDirectory, RunStartedAt(job) - kFileSystemClockLag);
    if (!leftovers)
        return;
    for (const QString &path : *leftovers) {
        const auto removed = platform::RemoveFile(path);
        if (!removed && removed.error().Code != ENOENT)
            job.InfoLogged(FormatStr(TextId::TemporaryFileStays, {TimeStamp(), RecordPathText(path),
                                                           CUtil::GetErrorText(removed.error().Code)}));
    }
}
