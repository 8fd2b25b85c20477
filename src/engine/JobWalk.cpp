/*
 * Runs one backup job. It lists the source tree into directory records, reports what the listing
 * skipped or could not read, and then, unless cancelled or only scanning, walks those records in
 * index order. For each record it creates the target directory and hands each selected file to
 * CopyOneFile, sometimes through a compressed temporary copy. JobWalk keeps the state the phases
 * share: the computed roots, a temporary target used when the job has no target root, the refused
 * linked target directories, and two refresh timers. Every step reads and writes m_job.Record,
 * which copyFile refills for each file before copying, and finish always runs last.
 */
#include "engine/JobSteps.h"

#include "engine/CDirStruct.h"
#include "engine/CUtil.h"
#include "engine/ChecksumAhead.h"
#include "engine/CompressToTemp.h"
#include "engine/CopyOneFile.h"
#include "engine/DirectoryCreation.h"
#include "engine/DirectoryEnumeration.h"
#include "engine/FileListLines.h"
#include "engine/JobContext.h"
#include "engine/JobRoots.h"
#include "engine/RecordPathText.h"
#include "engine/RefreshProgress.h"
#include "engine/RefreshTimer.h"
#include "engine/RunContext.h"
#include "engine/Selection.h"
#include "engine/TemporaryFiles.h"
#include "engine/TimeFormat.h"
#include "model/CListData.h"
#include "model/CViewData.h"
#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/TempFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <optional>

namespace {

// The three directory paths of one listed directory, each ending with '/'.
struct DirectoryPaths {
    // The listed directory as enumerated, with a trailing '/' added.
    QString Source;
    QString Target; // with the date folder
    QString Check;  // without it: the check-file keys
};

// Made by RunJob for one job and used once; Run calls every phase in a fixed order.
class JobWalk {
public:
    // m_roots is computed from m_params, which works only because m_params is declared before
    // m_roots; swapping the two fields would read it uninitialised.
    explicit JobWalk(JobContext &job)
        : m_job(job)
        , m_params(job.Run.Params())
        , m_roots(ComputeJobRoots(*job.Job, m_params))
    {
    }

    // Listing and its report always run, even after a cancel, so skipped and unreadable
    // directories are still logged; finish runs in every case.
    void Run()
    {
        prepare();
        writeLogHeader();
        announceReadTest();
        listTree();
        reportListing();
        if (!m_job.IsCancelled() && !m_params.ScanOnly)
            copyPhase();
        finish();
    }

private:
    void prepare();
    void writeLogHeader();
    void announceReadTest();
    void listTree();
    void reportListing();
    void reportUnreadableDirectories();
    void copyPhase();
    void startCopyPhase();
    bool walkDirectory(size_t k, const CDirStruct &directory);
    DirectoryPaths pathsOf(const CDirStruct &directory) const;
    void showDirectory(const DirectoryPaths &paths);
    bool refusesLinkedTarget(size_t k, const DirectoryPaths &paths);
    bool createTargetDirectory(size_t k, const DirectoryPaths &paths);
    void copyFile(const CDirStruct &directory, qsizetype i, const DirectoryPaths &paths);
    std::optional<platform::TempFile> compressFile(const QString &name, const DirectoryPaths &paths, quint32 *flags);
    HeldFiles heldFiles(const std::optional<platform::TempFile> &archive) const;
    void announceUncompressed(quint32 flags);
    void finish();
    void writeScanList();

    JobContext &m_job;
    const CViewData &m_params;
    JobRoots m_roots;
    // Made only when the job has no target root and is not a scan; every file of such a job is
    // written into this one file.
    platform::TempFile m_tempTarget;
    QStringList m_refusedTargets; // target directories that are links, each ending with '/'
    // Filled by the enumeration in listTree, one record per listed directory, with index 0 taken
    // as the root; freed in finish.
    CDirStructArray m_directories;
    // Limits how often the current directory pair is shown; restarted when the copy phase begins.
    RefreshTimer m_directoryDisplay;
    // Decides which files get a full progress refresh after their copy.
    RefreshTimer m_fileRefresh;
    // Whether the current directory was due for display; in directories-only mode the directory
    // counters reach the pane only then.
    bool m_directoryShown = false;
};

// Resets the record's paths and switches the pane to the listing action before anything is listed.
void JobWalk::prepare()
{
    QString errorText;
    // A temporary target that cannot be made fails every copy of the job, as its empty name
    // says.
    if (m_roots.Target.isEmpty() && !m_params.ScanOnly)
        (void)CUtil::MakeTempFile(&m_tempTarget, &errorText);
    CProgressData &record = m_job.Record;
    record.SourceRoot = m_roots.Source;
    record.TargetRoot = m_roots.Target;
    record.SourcePath.clear();
    record.TargetPath.clear();
    m_job.Pane(UPD_ACT_SCAN | UPD_BAR1_RESET | UPD_SOURCE | UPD_TARGET);
}

// Writes the roots and the subdirectory choice, then a blank line, and only when the log is open.
void JobWalk::writeLogHeader()
{
    CProtokolldatei &log = m_job.Log;
    if (!log.IsOpen())
        return;
    log.WriteLine(FormatStr(TextId::SourceRootLine, {RecordPathText(m_roots.Source)}));
    log.WriteLine(FormatStr(TextId::TargetRootLine, {RecordPathText(m_roots.Target)}));
    log.WriteLine(FormatStr(TextId::WithSubdirsLine, {model::YesNoText(m_job.Job->WithSubdirs)}));
    log.WriteLine(QString());
}

// Without a target the job only proves that every file can be read; the copies go to one
// temporary file. The user is told so, lest "copied" be taken for "kept".
void JobWalk::announceReadTest()
{
    if (m_roots.Target.isEmpty() && !m_params.ScanOnly)
        m_job.InfoLogged(FormatStr(TextId::ReadTestOnly, {TimeStamp()}));
}

// The callbacks capture selection and checksums, which live only for this call, so the request
// must not be used after it returns.
void JobWalk::listTree()
{
    SelectionContext selection{m_job, m_roots.Source, m_roots.Target};
    ChecksumAhead checksums;
    selection.Checksums = &checksums;
    EnumerationRequest request;
    request.Callback = CollectEntry;
    // After each directory is listed, its checksum candidates are announced so checksums can be
    // worked out ahead of the copy.
    request.Listed = [&selection, &checksums](const QString &directory, const QList<DirEntry> &entries) {
        checksums.Announce(ChecksumCandidates(directory, entries, selection));
    };
    // Decides for each subdirectory entry whether the enumeration descends into it.
    request.MayEnter = [&selection](const QString &directory, const DirEntry &entry) {
        return WillEnterDirectory(directory, entry, selection);
    };
    request.UserData = &selection;
    request.Records = &m_directories;
    request.Recurse = m_job.Job->WithSubdirs ? Recursion::WithSubdirectories : Recursion::TopLevelOnly;
    // The archive marker is read only when only files with the archive bit are wanted.
    request.Archive = m_params.OnlyArchiveBit ? platform::ArchiveMarker::Read : platform::ArchiveMarker::Ignore;
    request.Links = LinkTreatment::AsLinks;
    request.Cancelled = [this] { return m_job.IsCancelled(); };
    // duration_cast truncates the recorded wait: 2500 ms is logged as 2 seconds.
    if (EnumerateDirectory(m_roots.Source, request) == EnumerationEnd::ReadAheadLeftBehind) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(request.ReadAheadStopWait).count();
        m_job.InfoLogged(FormatStr(TextId::ReadAheadLeftBehind, {TimeStamp(), qint64(seconds)}));
    }
}

// Pushes the final file count and size to the pane, sends the skip counters, and writes them to
// the log when it is open.
void JobWalk::reportListing()
{
    CProgressData &record = m_job.Record;
    m_job.Pane(UPD_COUNT_FILES | UPD_SIZE);
    m_job.Run.SendMessage(record, MessageKind::SkipCounters, QString());
    if (m_job.Log.IsOpen())
        m_job.Log.WriteLine(FormatStr(TextId::SkipCountsLine, {qint64(record.SkippedFiles), qint64(record.SkippedDirectories)}));
    reportUnreadableDirectories();
    if (m_job.IsCancelled()) {
        m_job.Error(LoadStr(TextId::ListingCancelledError));
        m_job.Log.WriteLine(LoadStr(TextId::ListingCancelledLog));
    }
}

// A directory that could not be listed was not backed up; that must not pass as a clean run.
void JobWalk::reportUnreadableDirectories()
{
    for (const auto &directory : m_directories) {
        // A ListError of 0 means the directory was listed.
        if (directory->ListError == 0)
            continue;
        m_job.ErrorLogged(FormatStr(TextId::SourceDirectoryUnreadable,
                                    {TimeStamp(), RecordPathText(directory->Dir),
                                     CUtil::GetErrorText(directory->ListError)}));
    }
}

// Stops at the first cancel that walkDirectory reports; a directory whose target could not be made
// does not stop the walk.
void JobWalk::copyPhase()
{
    startCopyPhase();
    for (size_t k = 0; k < m_directories.size(); ++k) {
        if (!walkDirectory(k, *m_directories[k]))
            return;
    }
}

// Counters and the start tick are reset here so the pane's speed and estimates measure the copy
// phase, not the listing.
void JobWalk::startCopyPhase()
{
    CProgressData &record = m_job.Record;
    record.FilesDone = 0;
    record.BytesDone = 0;
    record.StartTick = CurrentTick();
    record.DirectoriesDone = 0;
    record.DirectoryCount = qint32(m_directories.size());
    // Directories-only mode shows directory progress and the mkdir action; otherwise the pane
    // shows "file n of m" and the total size.
    if (m_params.DirectoriesOnly)
        m_job.Pane(UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_DIRS | UPD_ACT_MKDIR);
    else
        m_job.Pane(UPD_COUNT_FILE_OF | UPD_SIZE | UPD_BAR1_RESET);
    // Restarted so the display of the first directory is timed from the start of the copy phase.
    m_directoryDisplay.Restart(CurrentTick());
}

// False when the user cancelled: the walk ends.
bool JobWalk::walkDirectory(size_t k, const CDirStruct &directory)
{
    const DirectoryPaths paths = pathsOf(directory);
    showDirectory(paths);
    // A target that failed or was refused skips this directory's files, yet returns true so the
    // next directory is still walked.
    if (!createTargetDirectory(k, paths))
        return true;
    // The root pair (k == 0) is not remembered, and without a target root there is no target
    // directory to remember.
    if (k > 0 && !m_roots.Target.isEmpty())
        m_job.TargetDirectoryTimes.Remember(paths.Source, paths.Target);
    // Staging leftovers are looked for only where files are about to be copied into a real target.
    if (directory.FileCount() > 0 && !m_roots.Target.isEmpty() && !m_params.DirectoriesOnly)
        RemoveStagingLeftovers(m_job, paths.Target);
    // Counted only after the target exists, so failed or refused directories add nothing to the
    // directory progress.
    ++m_job.Record.DirectoriesDone;
    if (m_params.DirectoriesOnly) {
        if (m_directoryShown)
            m_job.Pane(UPD_BAR1_DIRS | UPD_PCT1_DIRS | UPD_TIME_DIRS | UPD_COUNT_DIRS);
        return true;
    }
    // Cancellation is checked after each file, so the file in progress is finished first.
    for (qsizetype i = 0; i < directory.FileCount(); ++i) {
        copyFile(directory, i, paths);
        if (m_job.IsCancelled())
            return false;
    }
    return true;
}

// Target and Check differ only in the date folder suffix passed to MapToTarget; Check uses an
// empty suffix.
DirectoryPaths JobWalk::pathsOf(const CDirStruct &directory) const
{
    const QString source = WithTrailingSlash(directory.Dir);
    return DirectoryPaths{
        source,
        WithTrailingSlash(MapToTarget(source, m_roots.Source, m_roots.Target, m_job.Run.DateFolderSuffix())),
        WithTrailingSlash(MapToTarget(source, m_roots.Source, m_roots.Target, QString())),
    };
}

// Writes the Alt texts rather than the file paths, and applyPaths applies the Alt flags last, so
// they win on the pane.
void JobWalk::showDirectory(const DirectoryPaths &paths)
{
    m_directoryShown = m_directoryDisplay.Due(CurrentTick());
    if (!m_directoryShown)
        return;
    m_job.Record.AltTargetText = paths.Target;
    m_job.Record.AltSourceText = paths.Source;
    m_job.Pane(UPD_TARGET_ALT | UPD_SOURCE_ALT);
}

// A symbolic link inside the target tree may lead anywhere (into a tree another user can
// change, for one), so the walk never writes through it. Only the root may be a link: the
// user chose it. Directories are walked parent first, so looking at each new level is enough;
// what lies below a refused one is left out with it.
bool JobWalk::refusesLinkedTarget(size_t k, const DirectoryPaths &paths)
{
    if (k == 0)
        return false;
    // A target below an already refused one is refused by prefix, without another lstat or log
    // line; because both paths end in '/', a refused /b/x/ does not match /b/xy/.
    for (const QString &refused : std::as_const(m_refusedTargets)) {
        if (paths.Target.startsWith(refused))
            return true;
    }
    // A trailing '/' would make lstat look through the link.
    const QString level = paths.Target.endsWith(u'/') ? paths.Target.chopped(1) : paths.Target;
    const platform::Result<platform::FileInfo> info
        = platform::GetFileInfo(level, platform::LinkMode::DoNotFollow, platform::ArchiveMarker::Ignore);
    // A failed lookup, such as for a level that does not exist yet, counts as not a link, so
    // creation goes ahead.
    if (!info || info->type != platform::FileType::Symlink)
        return false;
    m_refusedTargets.append(paths.Target);
    m_job.ErrorLogged(FormatStr(TextId::LinkedTargetDirectory, {TimeStamp(), RecordPathText(paths.Target)}));
    return true;
}

// The root gets no rights of its own: it may be a directory the user prepared on purpose.
bool JobWalk::createTargetDirectory(size_t k, const DirectoryPaths &paths)
{
    // Without a target root there is nothing to create; the files still go to the temporary
    // target.
    if (m_roots.Target.isEmpty())
        return true;
    if (refusesLinkedTarget(k, paths))
        return false;
    // An error from the rights-copying creation is only an info line; if that creation did not
    // succeed, the plain creation below is tried.
    if (m_params.CopyDirectoryRights && k > 0) {
        int errorCode = 0;
        const bool created = CreateDirectoryTreeWithSecurity(paths.Target, paths.Source, &errorCode);
        if (errorCode != 0)
            m_job.InfoLogged(FormatStr(TextId::RightsNotTransferred, {TimeStamp(), RecordPathText(paths.Target),
                                                               CUtil::GetErrorText(errorCode)}));
        if (created)
            return true;
    }
    const platform::Result<> created = platform::CreateDirectoryTree(paths.Target);
    if (created)
        return true;
    // The directory is then skipped; its files are not tried.
    m_job.ErrorLogged(FormatStr(TextId::TargetDirectoryFailed, {TimeStamp(), RecordPathText(paths.Target),
                                                         CUtil::GetErrorText(created.error().Code)}));
    return false;
}

// Order matters: compressFile overwrites SourcePath, TargetPath and CheckKey, which are set here
// first, and the read-test case then redirects TargetPath to the temporary target.
void JobWalk::copyFile(const CDirStruct &directory, qsizetype i, const DirectoryPaths &paths)
{
    CProgressData &record = m_job.Record;
    const QString name = directory.NameAt(i).toString();
    quint32 flags = directory.Flags[i];
    record.SourcePath = paths.Source + name;
    record.TargetPath = paths.Target + name;
    // The Listed paths keep the real names even after compression rewrites SourcePath and
    // TargetPath.
    record.ListedSource = record.SourcePath;
    record.ListedTarget = record.TargetPath;
    record.FileSize = directory.Sizes[i];
    record.FileTime = directory.Times[i];
    record.SourceRoot = m_roots.Source;
    record.TargetRoot = m_roots.Target;
    record.CheckKey = paths.Check + name;
    // The record is shared by all files, so the values left by the previous file must be cleared.
    record.CompressedSize = 0;
    record.Compressed = 0;
    record.Refresh = 0;
    record.ShownSource.clear();
    record.ShownTarget.clear();
    if (m_roots.Target.isEmpty())
        record.ShownTarget = LoadStr(TextId::ReadOnlyTarget);

    std::optional<platform::TempFile> archive;
    if (flags & SEL_COMPRESS)
        archive = compressFile(name, paths, &flags);
    // Called after compression so that a failure flag set there is reported too.
    announceUncompressed(flags);
    if (m_roots.Target.isEmpty())
        record.TargetPath = m_tempTarget.Path;
    // When due, Refresh is set before the copy and the full refresh follows it.
    if (m_fileRefresh.Due(CurrentTick()))
        record.Refresh = 1;
    CopyOneFile(m_job, m_roots.Target.isEmpty() ? TargetRoot::Missing : TargetRoot::Present, directory.ExtraAt(i),
                (flags & SEL_SYMLINK) ? SourceKind::Link : SourceKind::File, heldFiles(archive));
    // The archive is removed after the copy whatever its outcome.
    if (archive)
        RemoveTemporaryFile(m_job, *archive);
    if (record.Refresh) {
        RefreshProgress(m_job);
        record.Refresh = 0;
    }
    // No yield after the file: the scheduler shares the processor by itself, and on a busy
    // machine every yield gives away a whole time slice, many times the cost of a small file.
}

// Returns the open archive, or nullopt with SEL_COMPRESSION_FAILED set, in which case the file is
// copied uncompressed.
std::optional<platform::TempFile> JobWalk::compressFile(const QString &name, const DirectoryPaths &paths,
                                                        quint32 *flags)
{
    CProgressData &record = m_job.Record;
    // When sources are deleted after copying, the source's own information is taken first, without
    // following a link; if that fails, compression is given up.
    if (m_params.DeleteSourceAfterCopy) {
        const platform::Result<platform::FileInfo> source
            = platform::GetFileInfo(record.SourcePath, platform::LinkMode::DoNotFollow, platform::ArchiveMarker::Ignore);
        if (!source) {
            *flags |= SEL_COMPRESSION_FAILED;
            return std::nullopt;
        }
        m_job.CompressedSource = *source;
    }
    std::optional<platform::TempFile> archive = CompressToTemp(m_job);
    if (!archive) {
        *flags |= SEL_COMPRESSION_FAILED;
        return std::nullopt;
    }
    record.Compressed = 1;
    // An archive whose size cannot be read counts as 0 bytes.
    record.CompressedSize = archive->Handle.Size().value_or(0);
    // For example, report.txt becomes report.txt.zip in both the target path and the check key.
    const QString zipName = name + QStringLiteral(".zip");
    // ShownSource keeps the real source for the pane while SourcePath now points at the archive.
    record.ShownSource = record.SourcePath;
    record.SourcePath = archive->Path;
    record.TargetPath = paths.Target + zipName;
    record.CheckKey = paths.Check + zipName;
    return archive;
}

// Hands CopyOneFile the descriptors of files that are already open: the archive as the source and
// the temporary target; a part that is not held is left unset.
HeldFiles JobWalk::heldFiles(const std::optional<platform::TempFile> &archive) const
{
    HeldFiles held;
    if (archive)
        held.Source = archive->Handle.Descriptor();
    if (m_roots.Target.isEmpty())
        held.Target = m_tempTarget.Handle.Descriptor();
    return held;
}

// At most one notice per file: size wins over pattern, and pattern wins over failure.
void JobWalk::announceUncompressed(quint32 flags)
{
    int notice = 0;
    if (flags & SEL_TOO_LARGE)
        notice = TextId::NoCompressionSize;
    else if (flags & SEL_EXCLUDED_BY_PATTERN)
        notice = TextId::NoCompressionPattern;
    else if (flags & SEL_COMPRESSION_FAILED)
        notice = TextId::NoCompressionFailure;
    if (notice != 0)
        m_job.InfoLogged(FormatStr(notice, {RecordPathText(m_job.Record.SourcePath)}));
}

void JobWalk::finish()
{
    RefreshProgress(m_job);
    // Done before the scan list and the freeing of the records, once nothing more is copied into
    // it.
    RemoveTemporaryFile(m_job, m_tempTarget);
    if (m_params.ScanOnly)
        writeScanList();
    FreeDirStructArray(m_directories);
}

// A scan copies nothing; its copied list names every selected file instead.
void JobWalk::writeScanList()
{
    if (!m_job.CopiedList.IsOpen())
        return;
    for (const auto &directory : m_directories) {
        for (qsizetype i = 0; i < directory->FileCount(); ++i) {
            // Only ListedSource is set; WriteCopiedLine takes the line from it.
            m_job.Record.ListedSource = ChildPath(directory->Dir, directory->NameAt(i).toString());
            WriteCopiedLine(m_job);
        }
    }
}

} // namespace

// A context without a job entry does nothing.
void RunJob(JobContext &job)
{
    if (!job.Job)
        return;
    JobWalk(job).Run();
}
