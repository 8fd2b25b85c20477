/*
 * Decides, while a job's source tree is listed, which directories are entered and which files are
 * selected. CollectEntry is the listing callback: it sends directories and directory links through
 * SelectDirectory and everything else through SelectFile, and counts selected and skipped entries
 * in the job record. SelectFile applies the filters in rule order, stops at the first refusal and
 * writes its text to the skipped list when that list is open. It then sets compression or link
 * flags and, with a target root, applies the check-file and target-presence rules.
 * ChecksumCandidates runs the cheap rules ahead to list files whose checksums may be needed.
 */
#include "engine/Selection.h"

#include "engine/CDirStruct.h"
#include "engine/CUtil.h"
#include "engine/ChecksumAhead.h"
#include "engine/DirectoryEnumeration.h"
#include "engine/JobContext.h"
#include "engine/JobRoots.h"
#include "engine/RecordPathText.h"
#include "engine/RefreshTimer.h"
#include "engine/RunContext.h"
#include "engine/TimeFormat.h"
#include "model/CDateTime.h"
#include "model/CPruefdatei.h"
#include "model/CViewData.h"
#include "platform/Attributes.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

// One display time for the listings of all workers together.
SharedRefreshTimer &directoryDisplay()
{
    // A function-local static, so there is one timer for the process, used by every job's listing.
    static SharedRefreshTimer timer;
    return timer;
}

const CViewData &paramsOf(const SelectionContext &context)
{
    return context.Job.Run.Params();
}

void writeSkip(SelectionContext &context, int textId, const QString &path)
{
    CProtokolldatei &skipped = context.Job.SkippedList;
    // A skip line is written only while the skipped list is open; the caller's refusal and
    // counting happen either way.
    if (skipped.IsOpen())
        skipped.WriteLine(FormatStr(textId, {RecordPathText(path)}));
}

bool matchesAny(const QString &text, const QStringList &patterns)
{
    for (const QString &pattern : patterns) {
        if (CUtil::MatchesPattern(text, pattern))
            return true;
    }
    return false;
}

void showListedDirectory(const QString &path, SelectionContext &context)
{
    // Throttled by the shared timer, so most listed directories are never shown in the pane.
    if (!directoryDisplay().Due(CurrentTick()))
        return;
    context.Job.Record.SourcePath = path;
    context.Job.Pane(UPD_BAR1_STEP | UPD_SIZE | UPD_COUNT_FILES | UPD_SOURCE);
}

int cancelAnswer(const SelectionContext &context)
{
    // Gives 1 once the job is cancelled, else 0.
    return context.Job.IsCancelled() ? 1 : 0;
}

int collectDirectory(const QString &directory, const DirEntry &entry, SelectionContext &context)
{
    showListedDirectory(ChildPath(directory, entry.Name), context);
    if (SelectDirectory(directory, entry, context))
        return cancelAnswer(context);
    // Counted for refused directories and refused directory links alike.
    ++context.Job.Record.SkippedDirectories;
    // For a link, a nonzero answer would end the listing of `directory`, not skip the link.
    return entry.Kind == EntryKind::Directory ? 1 : cancelAnswer(context);
}

int collectFile(const QString &directory, const DirEntry &entry, SelectionContext &context, CDirStruct *current)
{
    const qint64 size = entry.Info.size;
    const qint64 time = entry.Info.lastWriteTime;
    quint32 flags = 0;
    QString checksum;
    CProgressData &record = context.Job.Record;
    if (SelectFile(directory, entry, context, size, time, &flags, &checksum)) {
        // A null `current` still lets the file count as selected and add to the totals.
        if (current)
            current->AddFile(entry.Name, size, time, flags, checksum);
        ++record.SelectedFiles;
        // TotalBytes sums the sizes of selected files only, as the listing reported them.
        record.TotalBytes += size;
    } else {
        ++record.SkippedFiles;
    }
    return cancelAnswer(context);
}

// The file time on the local wall clock at the resolution of the date bounds (whole seconds);
// invalid, and so never out of range, when it has no local time.
model::CDateTime localFileTime(qint64 fileTime)
{
    const model::CDateTime local = model::CDateTime::FromFileTime(fileTime);
    if (!local.IsValid())
        return local;
    const qint64 ticks = local.LocalTicks();
    // Rounds down to a whole second for non-negative ticks, e.g. 12.7 s becomes 12 s. A file
    // written during the second that DateTo names is therefore not refused as later.
    return model::CDateTime::FromLocalTicks(ticks - ticks % model::CDateTime::TicksPerSecond);
}

// The refusal text for a subdirectory (or a link to one) at `path`, or 0 when it is entered.
int directoryRefusal(const CViewData &params, const QString &path, EntryKind kind)
{
    // Exclusion is tested before inclusion, so a path matching both lists is refused as matching
    // an exclude pattern.
    if (matchesAny(path, params.DirExcludeList))
        return TextId::DirectoryMatchesPattern;
    if (!params.DirIncludeList.isEmpty() && !matchesAny(path, params.DirIncludeList))
        return TextId::DirectoryMatchesNoPattern;
    // Only a real directory is entered. A directory link that passes the patterns is still
    // refused, with the text SkipReasonId gives for its kind.
    return kind == EntryKind::Directory ? 0 : SkipReasonId(kind);
}

// Rules 1 to 5: the refusal text of the first filter that refuses, or 0.
int filterRefusal(const CViewData &params, const DirEntry &entry, qint64 lastWriteTime)
{
    // The first refusing rule wins, and its text is the one logged.
    if (params.OnlyArchiveBit && !(entry.Info.attributes & platform::kAttributeArchive))
        return TextId::ArchiveBitNotSet;
    if (matchesAny(entry.Name, params.FileExcludeList))
        return TextId::FileMatchesPattern;
    if (!params.FileIncludeList.isEmpty() && !matchesAny(entry.Name, params.FileIncludeList))
        return TextId::FileMatchesNoPattern;
    // Without a valid bound no comparison can refuse, and the local time costs a look at the
    // time-zone file.
    if (!params.DateFrom.IsValid() && !params.DateTo.IsValid())
        return 0;
    const model::CDateTime local = localFileTime(lastWriteTime);
    if (local < params.DateFrom)
        return TextId::EarlierThanDateFrom;
    if (local > params.DateTo)
        return TextId::LaterThanDateTo;
    return 0;
}

// Rules 1 to 6: the refusal text of the first filter that refuses, or 0.
int fileRefusal(const CViewData &params, const DirEntry &entry, qint64 lastWriteTime)
{
    const int refusal = filterRefusal(params, entry, lastWriteTime);
    // Rule 6 is the entry's kind: a nonzero SkipReasonId refuses it.
    return refusal != 0 ? refusal : SkipReasonId(entry.Kind);
}

// The target path without the date folder: the file's key in the check file.
QString checkKeyOf(const QString &directory, const QString &name, quint32 flags, const SelectionContext &context)
{
    // The date-folder argument is empty, so the key does not depend on the date folder a run
    // appends. With SEL_COMPRESS, a.txt gets the key .../a.txt.zip.
    QString targetPath = ChildPath(MapToTarget(directory, context.SourceRoot, context.TargetRoot, QString()), name);
    if (flags & SEL_COMPRESS)
        targetPath += QStringLiteral(".zip");
    return targetPath;
}

int targetPresenceRefusal(const CViewData &params, const QString &targetPath)
{
    // With both flags set, every file is refused by one of the two tests.
    if (params.OnlyMissingInTarget && CUtil::PathExists(targetPath))
        return TextId::AlreadyInTarget;
    if (params.OnlyExistingInTarget && !CUtil::PathExists(targetPath))
        return TextId::NotInTarget;
    return 0;
}

// Rules 8 to 10, which need a target: the check file and the presence of the target file.
// Without checksums the cheap check-file test comes first; with them the checksum is only
// computed for files that passed the presence test.
bool targetRules(const QString &sourcePath, const QString &targetPath, SelectionContext &context,
                 qint64 size, qint64 lastWriteTime, QString *checksum, ChecksumUse use)
{
    const CViewData &params = paramsOf(context);
    // Links arrive with ChecksumUse::Never, so they always take the path without checksums.
    const bool hashes = params.ChecksumEnabled && use == ChecksumUse::AsOptions;
    if (!hashes && !CheckFileTest(context, sourcePath, targetPath, lastWriteTime, size, checksum, use))
        return false;
    if (const int refusal = targetPresenceRefusal(params, targetPath)) {
        // The target may have appeared since the checksum was planned (another job of the run).
        if (context.Checksums)
            context.Checksums->Withdraw(sourcePath);
        writeSkip(context, refusal, sourcePath);
        return false;
    }
    // With checksums, the check-file test and its checksum come only after the presence test has
    // passed.
    if (hashes && !CheckFileTest(context, sourcePath, targetPath, lastWriteTime, size, checksum, use))
        return false;
    return true;
}

} // namespace

int CollectEntry(const QString &directory, const DirEntry &entry, void *userData, CDirStruct *current)
{
    // userData must point to a SelectionContext.
    SelectionContext &context = *static_cast<SelectionContext *>(userData);
    // Directory links take the directory path as well; file links and all other kinds go to
    // collectFile.
    if (entry.Kind == EntryKind::Directory || entry.Kind == EntryKind::LinkedDirectory)
        return collectDirectory(directory, entry, context);
    return collectFile(directory, entry, context, current);
}

bool SelectDirectory(const QString &directory, const DirEntry &entry, SelectionContext &context)
{
    const QString path = ChildPath(directory, entry.Name);
    if (const int refusal = directoryRefusal(paramsOf(context), path, entry.Kind)) {
        writeSkip(context, refusal, path);
        return false;
    }
    return true;
}

bool WillEnterDirectory(const QString &directory, const DirEntry &entry, const SelectionContext &context)
{
    // Same decision as SelectDirectory, but it writes no skip line and counts nothing.
    return directoryRefusal(paramsOf(context), ChildPath(directory, entry.Name), entry.Kind) == 0;
}

bool SelectFile(const QString &directory, const DirEntry &entry, SelectionContext &context, qint64 size,
                qint64 lastWriteTime, quint32 *flags, QString *checksum)
{
    const CViewData &params = paramsOf(context);
    const QString path = ChildPath(directory, entry.Name);
    *flags = 0;
    checksum->clear();
    if (const int refusal = fileRefusal(params, entry, lastWriteTime)) {
        writeSkip(context, refusal, path);
        return false;
    }
    const bool isLink = entry.Kind == EntryKind::Link;
    *flags = isLink ? quint32(SEL_SYMLINK) : CompressionFlags(CompressionDecision(params, entry.Name, size));
    // Without a target root, rules 8 to 10 are skipped and the file is selected.
    if (context.TargetRoot.isEmpty())
        return true;
    return targetRules(path, checkKeyOf(directory, entry.Name, *flags, context), context, size, lastWriteTime,
                       checksum, isLink ? ChecksumUse::Never : ChecksumUse::AsOptions);
}

QStringList ChecksumCandidates(const QString &directory, const QList<DirEntry> &entries,
                               const SelectionContext &context)
{
    const CViewData &params = paramsOf(context);
    QStringList paths;
    if (!params.ChecksumEnabled || !params.CheckFileData.IsEnabled() || context.TargetRoot.isEmpty())
        return paths;
    for (const DirEntry &entry : entries) {
        // Only plain files that pass rules 1 to 6 and the presence test are listed. The check file
        // itself is not consulted here, so a file it would later skip can still be a candidate.
        if (entry.Kind != EntryKind::File || fileRefusal(params, entry, entry.Info.lastWriteTime) != 0)
            continue;
        const quint32 flags = CompressionFlags(CompressionDecision(params, entry.Name, entry.Info.size));
        if (targetPresenceRefusal(params, checkKeyOf(directory, entry.Name, flags, context)) == 0)
            paths.append(ChildPath(directory, entry.Name));
    }
    return paths;
}

CompressionChoice CompressionDecision(const CViewData &params, const QString &fileName, qint64 size)
{
    if (!params.CompressFiles)
        return CompressionChoice::Off;
    // A bound of -1 is off. The bounds are inclusive: with CompressMinSize 1024 a 1000-byte file
    // is TooSmall, while a 1024-byte file goes on to the next test.
    if (params.CompressMinSize != -1 && size < params.CompressMinSize)
        return CompressionChoice::TooSmall;
    if (params.CompressMaxSize != -1 && size > params.CompressMaxSize)
        return CompressionChoice::TooLarge;
    if (matchesAny(fileName, params.CompressExcludeList))
        return CompressionChoice::ExcludedByPattern;
    return CompressionChoice::Compress;
}

quint32 CompressionFlags(CompressionChoice choice)
{
    switch (choice) {
    case CompressionChoice::Compress:
        return SEL_COMPRESS;
    case CompressionChoice::TooSmall:
        return SEL_TOO_SMALL;
    case CompressionChoice::TooLarge:
        return SEL_TOO_LARGE;
    case CompressionChoice::ExcludedByPattern:
        return SEL_EXCLUDED_BY_PATTERN;
    case CompressionChoice::Off:
        break;
    }
    // Off maps to 0, so an uncompressed file without a reason carries no compression flag.
    return 0;
}

bool CheckFileTest(SelectionContext &context, const QString &sourcePath, const QString &key, qint64 lastWriteTime,
                   qint64 size, QString *checksum, ChecksumUse use)
{
    const CViewData &params = paramsOf(context);
    // Cleared so that a run without a check file, or without checksums, leaves the checksum empty.
    checksum->clear();
    if (!params.CheckFileData.IsEnabled())
        return true;
    if (params.ChecksumEnabled && use == ChecksumUse::AsOptions) {
        const auto cancelled = [&context] { return context.Job.IsCancelled(); };
        *checksum = context.Checksums ? context.Checksums->Take(sourcePath, cancelled)
                                      : CPruefdatei::ComputeFileChecksum(sourcePath, cancelled);
        // A cancel ends the listing after this file; its checksum was not wanted any more.
        if (checksum->isEmpty() && !cancelled())
            context.Job.InfoLogged(FormatStr(TextId::ChecksumFailed, {RecordPathText(sourcePath), TimeStamp()}));
    }
    // An empty checksum reaches IsUnchanged when checksums are off or failed. Only an entry it
    // reports unchanged refuses the file.
    if (!params.CheckFileData.IsUnchanged(key, lastWriteTime, size, *checksum))
        return true;
    writeSkip(context, TextId::InCheckFile, sourcePath);
    return false;
}
