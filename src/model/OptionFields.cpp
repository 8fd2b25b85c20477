/*
 * Defines the option tables of the seven groups and hands each out through its OptionFields
 * specialisation. A row starts from FlagField, NumberField or TextField and is refined by chained
 * constexpr calls that set the record version, accepted range, read check, run parameter,
 * description line and patterns. Row order is the order of the group's record, and the AddedIn
 * values rise down every table, so a new option goes after the last row of its group. Every member
 * a page binds needs a row, since OptionFieldOf stops the program with qFatal when it finds none.
 */
#include "model/OptionFields.h"

#include "model/CPageDateien.h"
#include "model/CPageDatum.h"
#include "model/CPageMuster.h"
#include "model/CPageOption.h"
#include "model/CPagePruefdatei.h"
#include "model/CPageUnzip.h"
#include "model/CPageZip.h"
#include "model/DateFolderFormat.h"
#include "resources/ControlIds.h"

namespace model {

namespace {

using V = CViewDataOptions;
// Rows given everyRun are also taken by a run from a Kopierdatei. Runs without it leaves
// NormalRun, and a row without Runs has no run parameter at all.
constexpr RunUse everyRun = RunUse::EveryRun;

using O = CPageOption;
// Only ThreadCount here and the two size numbers of the zip table carry ranges, and
// ValidateOptions reports the first value in a group that falls outside its range. Rows without
// Described, such as ThreadCount and LogFile, are skipped by the description builder.
// DateFolderFormatId has ControlId 0 and a read check: a stored value that IsDateFolderFormatId
// rejects is not read, so the field keeps its value.
constexpr OptionField<O> optionFields[] = {
    NumberField("ThreadCount", &O::ThreadCount, ControlId::ThreadCount)
        .Accepting(O::MinThreadCount, O::MaxThreadCount),
    FlagField("OnlyArchiveBit", &O::OnlyArchiveBit, ControlId::OnlyArchiveBit)
        .Runs(&V::OnlyArchiveBit).Described(&V::OnlyArchiveBitText),
    FlagField("CompareAfterCopy", &O::CompareAfterCopy, ControlId::CompareAfterCopy)
        .Runs(&V::CompareAfterCopy, everyRun).Described(&V::CompareAfterCopyText),
    FlagField("AppendDateToTarget", &O::AppendDateToTarget, ControlId::AppendDateToTarget)
        .Runs(&V::AppendDateToTarget).Described(&V::AppendDateToTargetText),
    FlagField("ResetArchiveBit", &O::ResetArchiveBit, ControlId::ResetArchiveBit)
        .Runs(&V::ResetArchiveBit, everyRun).Described(&V::ResetArchiveBitText),
    FlagField("DeleteTargetOnError", &O::DeleteTargetOnError, ControlId::DeleteTargetOnError)
        .Runs(&V::DeleteTargetOnError, everyRun).Described(&V::DeleteTargetOnErrorText),
    FlagField("StartMinimized", &O::StartMinimized, ControlId::StartMinimized)
        .Runs(&V::StartMinimized, everyRun).Described(&V::StartMinimizedText),
    FlagField("ExitAfterCopy", &O::ExitAfterCopy, ControlId::ExitAfterCopy)
        .Runs(&V::ExitAfterCopy, everyRun).Described(&V::ExitAfterCopyText),
    TextField("LogFile", &O::LogFile, ControlId::LogFile).Runs(&V::LogFile, everyRun),
    FlagField("ScanOnly", &O::ScanOnly, ControlId::ScanOnly).AddedIn(2).Runs(&V::ScanOnly).Described(&V::ScanOnlyText),
    FlagField("OnlyExistingInTarget", &O::OnlyExistingInTarget, ControlId::OnlyExistingInTarget)
        .AddedIn(4).Runs(&V::OnlyExistingInTarget).Described(&V::OnlyExistingInTargetText),
    FlagField("OnlyMissingInTarget", &O::OnlyMissingInTarget, ControlId::OnlyMissingInTarget)
        .AddedIn(4).Runs(&V::OnlyMissingInTarget).Described(&V::OnlyMissingInTargetText),
    FlagField("ShutdownAfterCopy", &O::ShutdownAfterCopy, ControlId::ShutdownAfterCopy)
        .AddedIn(5).Runs(&V::ShutdownAfterCopy).Described(&V::ShutdownAfterCopyText),
    FlagField("RebootAfterShutdown", &O::RebootAfterShutdown, ControlId::RebootAfterShutdown)
        .AddedIn(5).Runs(&V::RebootAfterShutdown).Described(&V::RebootAfterShutdownText),
    FlagField("Autostart", &O::Autostart, ControlId::Autostart)
        .AddedIn(6).Runs(&V::Autostart).Described(&V::AutostartText),
    // An id that no date-folder entry has leaves the selection as it was.
    NumberField("DateFolderFormatId", &O::DateFolderFormatId, 0).AddedIn(7).ReadableIf(&IsDateFolderFormatId),
    FlagField("CopyDirectoryRights", &O::CopyDirectoryRights, ControlId::CopyDirectoryRights)
        .AddedIn(10).Runs(&V::CopyDirectoryRights).Described(&V::CopyDirectoryRightsText),
    FlagField("DirectoriesOnly", &O::DirectoriesOnly, ControlId::DirectoriesOnly)
        .AddedIn(10).Runs(&V::DirectoriesOnly).Described(&V::DirectoriesOnlyText),
    FlagField("LongFileNames", &O::LongFileNames, ControlId::LongFileNames)
        .AddedIn(11).Runs(&V::LongFileNames).Described(&V::LongFileNamesText),
    FlagField("ShowStatusAtNextStart", &O::ShowStatusAtNextStart, ControlId::ShowStatusAtNextStart)
        .AddedIn(12).Runs(&V::ShowStatusAtNextStart).Described(&V::ShowStatusAtNextStartText),
    FlagField("DeleteEmptyTargetDirs", &O::DeleteEmptyTargetDirs, ControlId::DeleteEmptyTargetDirs)
        .AddedIn(13).Runs(&V::DeleteEmptyTargetDirs).Described(&V::DeleteEmptyTargetDirsText),
    FlagField("IncludeRootDir", &O::IncludeRootDir, ControlId::IncludeRootDir)
        .AddedIn(14).Runs(&V::IncludeRootDir).Described(&V::IncludeRootDirText),
    FlagField("DeleteSourceAfterCopy", &O::DeleteSourceAfterCopy, ControlId::DeleteSourceAfterCopy)
        .AddedIn(15).Runs(&V::DeleteSourceAfterCopy, everyRun).Described(&V::DeleteSourceAfterCopyText),
};

using M = CPageMuster;
// Each enabled flag names, through WithPatterns, its pattern text and the list that text becomes
// for the run. The description builder appends the text as "[Muster: ...]" only while the flag is
// set. The pattern texts also have plain rows of their own after the flags, which give them their
// place in the record and their control but no run parameter.
constexpr OptionField<M> musterFields[] = {
    FlagField("FileIncludeEnabled", &M::FileIncludeEnabled, ControlId::FileIncludeEnabled)
        .Runs(&V::FileIncludeEnabled).Described(&V::FileIncludeText)
        .WithPatterns(&M::FileIncludePatterns, &V::FileIncludeList),
    FlagField("FileExcludeEnabled", &M::FileExcludeEnabled, ControlId::FileExcludeEnabled)
        .Runs(&V::FileExcludeEnabled).Described(&V::FileExcludeText)
        .WithPatterns(&M::FileExcludePatterns, &V::FileExcludeList),
    TextField("FileIncludePatterns", &M::FileIncludePatterns, ControlId::FileIncludePatterns),
    TextField("FileExcludePatterns", &M::FileExcludePatterns, ControlId::FileExcludePatterns),
    FlagField("DirIncludeEnabled", &M::DirIncludeEnabled, ControlId::DirIncludeEnabled)
        .Runs(&V::DirIncludeEnabled).Described(&V::DirIncludeText)
        .WithPatterns(&M::DirIncludePatterns, &V::DirIncludeList),
    FlagField("DirExcludeEnabled", &M::DirExcludeEnabled, ControlId::DirExcludeEnabled)
        .Runs(&V::DirExcludeEnabled).Described(&V::DirExcludeText)
        .WithPatterns(&M::DirExcludePatterns, &V::DirExcludeList),
    TextField("DirIncludePatterns", &M::DirIncludePatterns, ControlId::DirIncludePatterns),
    TextField("DirExcludePatterns", &M::DirExcludePatterns, ControlId::DirExcludePatterns),
};

using D = CPageDateien;
// The list file names carry no description line: the copied and retry list names reach every run,
// the skipped list only a normal run. The three flags for deleting a list at the end came with
// record version 2 and have no run parameter.
constexpr OptionField<D> dateienFields[] = {
    TextField("CopiedListFile", &D::CopiedListFile, ControlId::CopiedListFile).Runs(&V::CopiedListFile, everyRun),
    TextField("RetryListFile", &D::RetryListFile, ControlId::RetryListFile).Runs(&V::RetryListFile, everyRun),
    TextField("SkippedListFile", &D::SkippedListFile, ControlId::SkippedListFile).Runs(&V::SkippedListFile),
    FlagField("DeleteRetryListAtEnd", &D::DeleteRetryListAtEnd, ControlId::DeleteRetryListAtEnd).AddedIn(2),
    FlagField("DeleteCopiedListAtEnd", &D::DeleteCopiedListAtEnd, ControlId::DeleteCopiedListAtEnd).AddedIn(2),
    FlagField("DeleteSkippedListAtEnd", &D::DeleteSkippedListAtEnd, ControlId::DeleteSkippedListAtEnd).AddedIn(2),
};

// The mode is chosen with three radio buttons, and the run reads the texts through the mode.
using T = CPageDatum;
// No row here has a run parameter, range or description line. DateFilterMode has ControlId 0, so
// no single control edits it.
constexpr OptionField<T> datumFields[] = {
    NumberField("DateFilterMode", &T::DateFilterMode, 0),
    TextField("RelativeHours", &T::RelativeHours, ControlId::RelativeHours),
    TextField("DateFromText", &T::DateFromText, ControlId::DateFromText),
    TextField("DateToText", &T::DateToText, ControlId::DateToText),
    TextField("RelativeDays", &T::RelativeDays, ControlId::RelativeDays).AddedIn(2),
};

using Z = CPageZip;
// The two size numbers have ranges for ValidateOptions but no run parameter. CompressMaxSizeMB's
// lower bound is MinCompressMaxSizeMB, not 0 as for CompressMinSize.
constexpr OptionField<Z> zipFields[] = {
    FlagField("CompressFiles", &Z::CompressFiles, ControlId::CompressFiles)
        .Runs(&V::CompressFiles).Described(&V::CompressFilesText),
    FlagField("VerifyCompressed", &Z::VerifyCompressed, ControlId::VerifyCompressed)
        .Runs(&V::VerifyCompressed).Described(&V::VerifyCompressedText),
    FlagField("CompressExcludeEnabled", &Z::CompressExcludeEnabled, ControlId::CompressExcludeEnabled)
        .Runs(&V::CompressExcludeEnabled).Described(&V::CompressExcludeText)
        .WithPatterns(&Z::CompressExcludePatterns, &V::CompressExcludeList),
    TextField("CompressExcludePatterns", &Z::CompressExcludePatterns, ControlId::CompressExcludePatterns),
    NumberField("CompressMinSize", &Z::CompressMinSize, ControlId::CompressMinSize)
        .AddedIn(2).Accepting(0, Z::MaxCompressMinSize),
    NumberField("CompressMaxSizeMB", &Z::CompressMaxSizeMB, ControlId::CompressMaxSizeMB)
        .AddedIn(2).Accepting(Z::MinCompressMaxSizeMB, Z::MaxCompressMaxSizeMB),
};

using P = CPagePruefdatei;
// The check file name reaches only a normal run and has no description line, while the checksum
// flag has one.
constexpr OptionField<P> pruefdateiFields[] = {
    TextField("CheckFile", &P::CheckFile, ControlId::CheckFile).Runs(&V::CheckFile),
    FlagField("ChecksumEnabled", &P::ChecksumEnabled, ControlId::ChecksumEnabled)
        .Runs(&V::ChecksumEnabled).Described(&V::ChecksumEnabledText),
};

using U = CPageUnzip;
// A single flag, taken only by a normal run and described.
constexpr OptionField<U> unzipFields[] = {
    FlagField("DecompressFiles", &U::DecompressFiles, ControlId::DecompressFiles)
        .Runs(&V::DecompressFiles).Described(&V::DecompressFilesText),
};

} // namespace

// Each specialisation returns a span over a table with static storage, so the span stays valid for
// the whole program and callers walk the rows in record order.
template <> std::span<const OptionField<CPageOption>> OptionFields<CPageOption>()
{
    return optionFields;
}

template <> std::span<const OptionField<CPageMuster>> OptionFields<CPageMuster>()
{
    return musterFields;
}

template <> std::span<const OptionField<CPageDateien>> OptionFields<CPageDateien>()
{
    return dateienFields;
}

template <> std::span<const OptionField<CPageDatum>> OptionFields<CPageDatum>()
{
    return datumFields;
}

template <> std::span<const OptionField<CPageZip>> OptionFields<CPageZip>()
{
    return zipFields;
}

template <> std::span<const OptionField<CPagePruefdatei>> OptionFields<CPagePruefdatei>()
{
    return pruefdateiFields;
}

template <> std::span<const OptionField<CPageUnzip>> OptionFields<CPageUnzip>()
{
    return unzipFields;
}

} // namespace model
