/*
 * Clears the record's per-file byte count and message, announces the file on the pane when
 * AnnouncesFile says so, opens both sides, then has BlockComparison read them in lockstep in
 * blocks sized from the relevant file size. Each failure stops at the first step that finds it and
 * leaves its text in job.Record.MessageText. SystemFailure and Mismatch always return false, so
 * their callers can return their result directly.
 */
#include "engine/CompareFiles.h"

#include "engine/CUtil.h"
#include "engine/FileProgress.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/TimeFormat.h"
#include "platform/FileHandle.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cstring>
#include <memory>

namespace {

constexpr quint64 kCompareStartMask = UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF
                                      | UPD_TARGET | UPD_SOURCE | UPD_ACT_COMPARE;
constexpr qint64 kMinBlockBytes = 64 * 1024;
constexpr qint64 kMaxBlockBytes = 4 * 1024 * 1024;

// One block more than a small file needs, so that its end is seen in the first read.
qint64 BlockBytesFor(qint64 expectedSize)
{
    // For a 100 KiB file the block is 102401 bytes, so the first read comes back short and Run
    // stops after one comparison. An empty file still gets 64 KiB, and a 10 MiB file gets the 4
    // MiB cap.
    return qBound(kMinBlockBytes, expectedSize + 1, kMaxBlockBytes);
}

// Fills the buffer unless the file ends first; the count read, or -1.
qint64 ReadBlock(platform::FileHandle &file, char *buffer, qint64 size)
{
    qint64 filled = 0;
    // Read may return fewer bytes than asked for, so a short count from here means only that the
    // file ended. Run relies on this when it compares the two counts.
    while (filled < size) {
        const qint64 got = file.Read(buffer + filled, size - filled);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

// The text comes from CUtil::LastError, so this must be called straight after the failing open or
// read, before anything else can change that error.
bool SystemFailure(JobContext &job)
{
    job.Record.MessageText
        = FormatText(QStringLiteral("%s %s"), {TimeStamp(), CUtil::GetErrorText(CUtil::LastError())});
    return false;
}

bool Mismatch(JobContext &job, int stringId)
{
    job.Record.MessageText = FormatStr(stringId, {TimeStamp(), RecordPathText(job.Record.SourcePath),
                                                   RecordPathText(job.Record.TargetPath)});
    return false;
}

class BlockComparison {
public:
    BlockComparison(JobContext &job, qint64 relevantSize)
        : m_job(job)
        , m_reportsProgress(IsLargeFile(relevantSize) || job.Record.Refresh != 0)
        , m_blockBytes(BlockBytesFor(relevantSize))
        , m_source(std::make_unique_for_overwrite<char[]>(size_t(m_blockBytes)))
        , m_target(std::make_unique_for_overwrite<char[]>(size_t(m_blockBytes)))
    {
    }

    bool Run(platform::FileHandle &source, platform::FileHandle &target)
    {
        for (;;) {
            const qint64 fromSource = ReadBlock(source, m_source.get(), m_blockBytes);
            if (fromSource < 0)
                return SystemFailure(m_job);
            const qint64 fromTarget = ReadBlock(target, m_target.get(), m_blockBytes);
            if (fromTarget < 0)
                return SystemFailure(m_job);
            // Both sides fill whole blocks until their file ends, so different counts mean that
            // the files have different lengths.
            if (fromSource != fromTarget)
                return Mismatch(m_job, TextId::CompareReadFailed);
            // Both files ended exactly at a block boundary. This also covers two empty files.
            if (fromSource == 0)
                return true;
            if (std::memcmp(m_source.get(), m_target.get(), size_t(fromSource)) != 0)
                return Mismatch(m_job, TextId::CompareFailed);
            // The block is counted only after it has compared equal, so FileBytesDone never
            // includes bytes that differ.
            ReportBlock(fromSource);
            // A cancel is checked only after a block has matched, so a difference found in the
            // same block is reported first.
            if (m_job.IsCancelled()) {
                m_job.Record.MessageText = FormatStr(TextId::CompareCancelled, {});
                return false;
            }
            // The counts are equal here, so a short block means both files ended, and no further
            // read is needed to find that out.
            if (fromSource < m_blockBytes)
                return true; // both files ended inside this block
        }
    }

private:
    void ReportBlock(qint64 bytes)
    {
        if (!m_reportsProgress)
            return;
        m_job.Record.FileBytesDone += bytes;
        m_job.Pane(UPD_PCT2_FILE | UPD_BAR2_FILE);
    }

    JobContext &m_job;
    bool m_reportsProgress;
    qint64 m_blockBytes;
    std::unique_ptr<char[]> m_source;
    std::unique_ptr<char[]> m_target;
};

} // namespace

namespace {

bool OpenSide(const QString &path, int held, platform::FileHandle &file)
{
    // A non-negative descriptor is reopened with OpenDuplicate instead of by path, for a side that
    // has no name of its own yet.
    if (held >= 0)
        return file.OpenDuplicate(held);
    return file.Open(path, platform::OpenMode::Read);
}

} // namespace

bool CompareFiles(JobContext &job, HeldFiles held)
{
    CProgressData &record = job.Record;
    record.FileBytesDone = 0;
    record.MessageText.clear();
    if (AnnouncesFile(record))
        job.Pane(kCompareStartMask);
    platform::FileHandle source;
    if (!OpenSide(record.SourcePath, held.Source, source))
        return SystemFailure(job);
    platform::FileHandle target;
    if (!OpenSide(record.TargetPath, held.Target, target))
        return SystemFailure(job);
    // For a compressed record the archive is what is being compared, so its size picks the block
    // size and whether progress is shown.
    const qint64 relevantSize = record.Compressed ? record.CompressedSize : record.FileSize;
    return BlockComparison(job, relevantSize).Run(source, target);
}
