#include "engine/CopyWithProgress.h"

#include "engine/CUtil.h"
#include "engine/FileProgress.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/RunContext.h"
#include "engine/TimeFormat.h"
#include "model/CViewData.h"
#include "platform/CopyFile.h"
#include "platform/FileSystem.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

namespace {

// A large file may take minutes, in which no refresh after a file comes. The remaining time
// and the speed then count the bytes of the file copied so far, on a copy of the record: the
// job's own counters and bars move only once the file is done.
void ShowEstimateWithinFile(JobContext &job, qint64 bytesDone)
{
    if (!job.LargeFileEstimate.Due(CurrentTick()))
        return;
    CProgressData shown = job.Record;
    shown.BytesDone += bytesDone;
    job.Run.SendPane(shown, UPD_TIME_BYTES);
}

platform::CopyProgressAction CopyProgressRoutine(JobContext &job, qint64 totalBytes, qint64 bytesDone)
{
    if (IsLargeFile(totalBytes) && bytesDone != 0) {
        job.Record.FileBytesDone = bytesDone;
        job.Pane(UPD_PCT2_FILE | UPD_BAR2_FILE);
        ShowEstimateWithinFile(job, bytesDone);
    }
    return job.IsCancelled() ? platform::CopyProgressAction::Cancel : platform::CopyProgressAction::Continue;
}

platform::CopyProgressCallback ProgressRoutineOf(JobContext &job)
{
    return [&job](qint64 totalBytes, qint64 bytesDone) { return CopyProgressRoutine(job, totalBytes, bytesDone); };
}

platform::Result<> CopyOnce(JobContext &job, platform::CopyTimes times, platform::StagedFile &staged,
                            platform::FileInfo *copiedSource, int heldSource)
{
    return platform::CopyFileToStaged(platform::CopySource(job.Record.SourcePath, heldSource), job.Record.TargetPath,
                                      staged, ProgressRoutineOf(job), nullptr, platform::kDefaultCopyChunkBytes, times,
                                      copiedSource);
}

// A Kopierdatei names pairs whose target directories may be gone since it was written.
bool CreateTargetDirectory(JobContext &job)
{
    const QString directory = CUtil::GetDirectoryPart(job.Record.TargetPath);
    const platform::Result<> created = platform::CreateDirectoryTree(directory);
    if (created)
        return true;
    job.Record.MessageText
        = FormatStr(TextId::TargetDirectoryFailed, {TimeStamp(), RecordPathText(directory), CUtil::GetErrorText(created.error().Code)});
    return false;
}

// True when the target was read-only and now is writable. Publishing refuses such a target
// with EACCES, so the attribute is only examined after that refusal instead of before every
// copy.
bool ClearReadOnlyTarget(JobContext &job)
{
    bool wasReadOnly = false;
    if (!CUtil::ClearReadOnlyAttribute(job.Record.TargetPath, &wasReadOnly) || !wasReadOnly)
        return false;
    job.Info(FormatStr(TextId::ReadOnlyFlagCleared, {TimeStamp(), RecordPathText(job.Record.TargetPath)}));
    return true;
}

} // namespace

void AnnounceCopy(JobContext &job)
{
    CProgressData &record = job.Record;
    record.FileBytesDone = 0;
    record.MessageText.clear();
    if (AnnouncesFile(record))
        job.Pane(kCopyStartMask);
}

bool CopyWithProgress(JobContext &job, platform::CopyTimes times, platform::StagedFile &staged,
                      platform::FileInfo *copiedSource, int heldSource)
{
    AnnounceCopy(job);
    if (job.Run.Params().RetryRun && !CreateTargetDirectory(job))
        return false;
    const platform::Result<> copied = CopyOnce(job, times, staged, copiedSource, heldSource);
    if (copied)
        return true;
    SetCopyFailure(job.Record, copied.error().Code);
    return false;
}

bool CopyIntoHeldTarget(JobContext &job, platform::CopyTimes times, HeldFiles held)
{
    AnnounceCopy(job);
    const platform::Result<> copied
        = platform::CopyFileIntoOpenFile(platform::CopySource(job.Record.SourcePath, held.Source), held.Target,
                                         ProgressRoutineOf(job), nullptr, platform::kDefaultCopyChunkBytes, times);
    if (copied)
        return true;
    SetCopyFailure(job.Record, copied.error().Code);
    return false;
}

void SetCopyFailure(CProgressData &record, int error)
{
    record.MessageText = FormatStr(TextId::CopyFailed, {TimeStamp(), RecordPathText(record.SourcePath), RecordPathText(record.TargetPath),
                                         CUtil::GetErrorText(error)});
}

bool PublishCopy(JobContext &job, platform::StagedFile &staged)
{
    platform::Result<> published = staged.Publish();
    if (!published && published.error().Code == EACCES && ClearReadOnlyTarget(job))
        published = staged.Publish();
    if (published)
        return true;
    SetCopyFailure(job.Record, published.error().Code);
    return false;
}
