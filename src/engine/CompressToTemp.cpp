#include "engine/CompressToTemp.h"

#include "engine/CUtil.h"
#include "engine/CZipPlatformAttributes.h"
#include "engine/CompareFiles.h"
#include "engine/JobContext.h"
#include "engine/RunContext.h"
#include "engine/TemporaryFiles.h"
#include "engine/ZipProgress.h"
#include "model/CViewData.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "zip/CCompressZip.h"

namespace {

constexpr quint64 kCompressStartMask = UPD_BAR2_RESET | UPD_ACT_COMPRESS | UPD_TARGET | UPD_SOURCE;
constexpr quint64 kVerifyStartMask = UPD_ACT_DECOMPRESS | UPD_BAR2_RESET | UPD_TARGET | UPD_SOURCE;

// The path below the job's source root, as the archive stores it ("sub/a.txt").
QString EntryNameOf(const QString &sourcePath, const QString &sourceRoot)
{
    QString name = sourcePath.mid(sourceRoot.size());
    while (name.startsWith(u'/'))
        name.remove(0, 1);
    return name;
}

bool CompressInto(JobContext &job, CProgressData &display, const platform::TempFile &archive)
{
    const CProgressData &record = job.Record;
    display.SourcePath = record.SourcePath;
    display.TargetPath = archive.Path;
    job.Run.SendPane(display, kCompressStartMask);
    CompressionRequest request;
    request.ProgressCallback = MakeZipProgressCallback(job.Run, display);
    request.Size = record.FileSize;
    request.FilePath = record.SourcePath;
    request.EntryName = EntryNameOf(record.SourcePath, record.SourceRoot);
    request.ArchivePath = archive.Path;
    request.ArchiveDescriptor = archive.Handle.Descriptor();
    CCompressZip zip;
    zip.SetAttributeAccess(CZipPlatformAttributes::Instance());
    return zip.Compress(request).IsSuccess();
}

bool UnpackInto(JobContext &job, CProgressData &display, const platform::TempFile &archive,
                const platform::TempFile &output)
{
    display.SourcePath = archive.Path;
    display.TargetPath = output.Path;
    job.Run.SendPane(display, kVerifyStartMask);
    CompressionRequest request;
    request.ProgressCallback = MakeZipProgressCallback(job.Run, display);
    request.OwnArchivesOnly = false;
    request.FilePath = output.Path;
    request.OutputDescriptor = output.Handle.Descriptor();
    request.ArchivePath = archive.Path;
    request.ArchiveDescriptor = archive.Handle.Descriptor();
    CCompressZip zip;
    zip.SetAttributeAccess(CZipPlatformAttributes::Instance());
    return zip.Decompress(request).IsSuccess();
}

// The comparison runs on the copy of the record; its message stays there and is not shown,
// because the file is then simply copied uncompressed.
bool EqualsSource(JobContext &job, const CProgressData &display, const platform::TempFile &output)
{
    JobContext verifier(job.Run, job.Job, job.JobIndex, job.Record.Pane);
    verifier.Record = display;
    verifier.Record.SourcePath = job.Record.SourcePath;
    verifier.Record.TargetPath = output.Path;
    return CompareFiles(verifier, HeldFiles{-1, output.Handle.Descriptor()});
}

bool VerifyArchive(JobContext &job, CProgressData &display, const platform::TempFile &archive)
{
    platform::TempFile output;
    QString errorText;
    if (!CUtil::MakeTempFile(&output, &errorText))
        return false;
    const bool verified = UnpackInto(job, display, archive, output) && EqualsSource(job, display, output);
    RemoveTemporaryFile(job, output);
    return verified;
}

// The archive stands for the file in the target tree, so it shows the file's permission bits
// to the same people (the temporary directory it lies in meanwhile is the user's alone). Where
// they cannot be given, the file is better copied as it is.
bool GiveSourcePermissions(const QString &source, const platform::TempFile &archive)
{
    const platform::Result<platform::FileInfo> info
        = platform::GetFileInfo(source, platform::LinkMode::Follow, platform::ArchiveMarker::Ignore);
    if (!info)
        return false;
    return platform::SetPermissionBits(archive.Handle.Descriptor(), info->mode & 0777).has_value();
}

} // namespace

std::optional<platform::TempFile> CompressToTemp(JobContext &job)
{
    platform::TempFile archive;
    QString errorText;
    if (!CUtil::MakeTempFile(&archive, &errorText))
        return std::nullopt;
    CProgressData display = job.Record;
    // The pane names the user's file and the archive's name in the target, not the temporary
    // files the steps work on.
    display.ShownSource = job.Record.SourcePath;
    if (display.ShownTarget.isEmpty())
        display.ShownTarget = job.Record.TargetPath + QStringLiteral(".zip");
    bool made = CompressInto(job, display, archive) && GiveSourcePermissions(job.Record.SourcePath, archive);
    // A move deletes the source once its archive is copied, so that archive must be proven
    // readable whatever the verification option says.
    const CViewData &params = job.Run.Params();
    if (made && (params.VerifyCompressed || params.DeleteSourceAfterCopy))
        made = VerifyArchive(job, display, archive);
    if (!made) {
        RemoveTemporaryFile(job, archive);
        return std::nullopt;
    }
    return archive;
}
