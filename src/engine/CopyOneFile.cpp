#include "engine/CopyOneFile.h"

#include "engine/CUtil.h"
#include "engine/CompareFiles.h"
#include "engine/CopiedArchive.h"
#include "engine/CopyFileTimes.h"
#include "engine/CopyWithProgress.h"
#include "engine/FileListLines.h"
#include "engine/FileProgress.h"
#include "engine/JobContext.h"
#include "engine/RecordPathText.h"
#include "engine/RunContext.h"
#include "engine/TimeFormat.h"
#include "model/CViewData.h"
#include "platform/CopySymlink.h"
#include "platform/StagedFile.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

void ReportFailure(JobContext &job)
{
    job.ErrorLogged(job.Record.MessageText);
}

bool FailureEnd(JobContext &job)
{
    CPruefdatei &checkFile = job.Run.CheckFile();
    if (checkFile.IsEnabled())
        checkFile.RemoveEntry(job.Record.CheckKey);
    WriteRetryLine(job);
    return false;
}

void CountCopiedFile(CProgressData &record)
{
    record.BytesDone += record.FileSize;
    ++record.FilesDone;
    if (record.Compressed)
        record.CompressedBytes += record.CompressedSize;
    else
        ++record.UncompressedFiles;
}

void ResetSourceArchiveBit(JobContext &job)
{
    bool wasSet = false;
    if (!CUtil::ClearArchiveAttribute(job.Record.ListedSource, &wasSet))
        job.InfoLogged(FormatStr(TextId::ArchiveBitNotCleared, {RecordPathText(job.Record.ListedSource), TimeStamp()}));
}

bool SuccessEnd(JobContext &job, TargetRoot targetRoot, const QString &checksum, const platform::FileInfo &copiedSource)
{
    const CViewData &params = job.Run.Params();
    CountCopiedFile(job.Record);
    WriteCopiedLine(job);
    CPruefdatei &checkFile = job.Run.CheckFile();
    if (checkFile.IsEnabled())
        checkFile.SetEntry(job.Record.CheckKey, job.Record.FileTime, job.Record.FileSize, checksum);
    if (params.ResetArchiveBit)
        ResetSourceArchiveBit(job);
    // The job's temporary target file is overwritten by the next file and deleted at the
    // end of the job, so it is no copy that would allow the source to go.
    if (params.DeleteSourceAfterCopy && targetRoot == TargetRoot::Present) {
        const platform::FileInfo &copied = job.Record.Compressed ? job.CompressedSource : copiedSource;
        job.MovedSources.Add(job, job.Record.ListedSource, copied, job.Record.TargetPath);
    }
    return true;
}

// The archive's content now lies beside it; an archive that stays is only a spare copy.
void DeleteUnpackedArchive(JobContext &job)
{
    bool existed = false;
    if (!CUtil::DeleteFileForced(job.Record.TargetPath, &existed) && existed)
        job.Info(FormatStr(TextId::TargetDeletionFailed, {TimeStamp(), RecordPathText(job.Record.TargetPath),
                                 CUtil::GetErrorText(CUtil::LastError())}));
}

bool IsArchiveToUnpack(const JobContext &job)
{
    return job.Run.Params().DecompressFiles
        && CUtil::GetExtension(job.Record.TargetPath).compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0;
}

// Step after a successful copy for DecompressFiles. A failure is counted and logged but the
// archive is then kept as an ordinary copied file.
void UnpackIfArchive(JobContext &job)
{
    if (!IsArchiveToUnpack(job))
        return;
    const UnpackResult result = UnpackCopiedArchive(job);
    switch (result.Outcome) {
    case UnpackOutcome::Unpacked:
        DeleteUnpackedArchive(job);
        return;
    case UnpackOutcome::Failed:
        ++job.Record.ErrorCount;
        job.Log.WriteLine(FormatStr(TextId::UnpackFailed, {result.ErrorText}));
        return;
    case UnpackOutcome::NotUnpacked:
        return;
    }
}

// Where the file times are carried over. When nothing reads the copy before it takes its
// name, the copy itself sets both times as they are once it has read the source, exactly what
// the transfer would set, and the transfer is left out: it would look the source up once more
// and write the times a second time. A comparison reads the copy and may move its access
// time, so after it the times are still carried over as a step of their own.
enum class TimesStep { WithTheCopy, AfterTheCopy };

TimesStep TimesStepFor(const JobContext &job)
{
    return job.Run.Params().CompareAfterCopy ? TimesStep::AfterTheCopy : TimesStep::WithTheCopy;
}

platform::CopyTimes CopyTimesFor(TimesStep timesStep)
{
    return timesStep == TimesStep::WithTheCopy ? platform::CopyTimes::AccessAndModification
                                               : platform::CopyTimes::Modification;
}

// Copies into a file without a name, compares it and gives it its times; only a copy that
// passed all of them takes the target's name. A failure at any point leaves the previous
// target as it was, and no partial or rejected copy is ever seen under the name.
bool MakeCheckedCopy(JobContext &job, platform::FileInfo *copiedSource, int heldSource)
{
    const TimesStep timesStep = TimesStepFor(job);
    platform::StagedFile staged;
    if (!CopyWithProgress(job, CopyTimesFor(timesStep), staged, copiedSource, heldSource))
        return false;
    const HeldFiles copy{heldSource, staged.Descriptor()};
    if (job.Run.Params().CompareAfterCopy && !CompareFiles(job, copy))
        return false;
    if (timesStep == TimesStep::AfterTheCopy && !CopyFileTimes(job, copy))
        return false;
    return PublishCopy(job, staged);
}

// A read-only test copies every file onto the job's temporary target, which it holds open
// from the start: checked as any copy, the file never takes another name.
bool MakeHeldCopy(JobContext &job, HeldFiles held)
{
    const TimesStep timesStep = TimesStepFor(job);
    if (!CopyIntoHeldTarget(job, CopyTimesFor(timesStep), held))
        return false;
    if (job.Run.Params().CompareAfterCopy && !CompareFiles(job, held))
        return false;
    return timesStep == TimesStep::WithTheCopy || CopyFileTimes(job, held);
}

bool CopyFileData(JobContext &job, platform::FileInfo *copiedSource, HeldFiles held)
{
    return held.Target >= 0 ? MakeHeldCopy(job, held) : MakeCheckedCopy(job, copiedSource, held.Source);
}

// A read-only test proves that a link can be read; a link is no file the temporary target
// could take, and nothing is made beside it.
bool ReadLinkOnly(JobContext &job)
{
    CProgressData &record = job.Record;
    AnnounceCopy(job);
    const platform::Result<QByteArray> text = platform::ReadLinkText(record.SourcePath);
    if (text)
        return true;
    SetCopyFailure(record, text.error().Code);
    return false;
}

// A link's comparison is one of the texts, made before the new link takes its name.
bool CopyLink(JobContext &job, platform::FileInfo *copiedSource)
{
    CProgressData &record = job.Record;
    AnnounceCopy(job);
    if (job.Run.Params().DeleteSourceAfterCopy) {
        const platform::Result<platform::FileInfo> source
            = platform::GetFileInfo(record.SourcePath, platform::LinkMode::DoNotFollow, platform::ArchiveMarker::Ignore);
        if (!source) {
            SetCopyFailure(record, source.error().Code);
            return false;
        }
        *copiedSource = *source;
    }
    const platform::LinkCheck check
        = job.Run.Params().CompareAfterCopy ? platform::LinkCheck::CompareTargets : platform::LinkCheck::None;
    switch (platform::CopySymlink(record.SourcePath, record.TargetPath, check)) {
    case platform::LinkCopyFailure::None:
        return true;
    case platform::LinkCopyFailure::Compare:
        record.MessageText = FormatStr(TextId::CompareFailed, {TimeStamp(), RecordPathText(record.SourcePath),
                                             RecordPathText(record.TargetPath)});
        return false;
    case platform::LinkCopyFailure::Copy:
        break;
    }
    SetCopyFailure(record, CUtil::LastError());
    return false;
}

} // namespace

bool CopyOneFile(JobContext &job, TargetRoot targetRoot, const QString &checksum, SourceKind kind, HeldFiles held)
{
    platform::FileInfo copiedSource;
    const bool copied = kind == SourceKind::File ? CopyFileData(job, &copiedSource, held)
                        : held.Target >= 0       ? ReadLinkOnly(job)
                                                 : CopyLink(job, &copiedSource);
    if (!copied) {
        ReportFailure(job);
        return FailureEnd(job);
    }
    UnpackIfArchive(job);
    return SuccessEnd(job, targetRoot, checksum, copiedSource);
}
