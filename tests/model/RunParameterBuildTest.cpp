/*
 * Drives the run-parameter builder through Google Test: each test fills a model::CProjectData,
 * calls BuildRunParameters, BuildRetryRunParameters, ApplyDateFilter or AppendDefaultExtension,
 * and checks the resulting CViewData or return value. The builders return an empty optional on
 * success and an error value otherwise, and the tests rely on a failed build leaving the view
 * untouched. A view may be reused across builds, so several tests preload it with values from an
 * earlier run to prove they get replaced or cleared. Helpers make jobs, switch every flag at once
 * and gather the description lines that carry a yes or no state.
 */
#include "model/CProjectData.h"
#include "model/CViewData.h"
#include "model/DateTimeText.h"
#include "model/RunParameterBuild.h"
#include "support/Utf16Le.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;
using model::CDateTime;

namespace {

// Builds one job whose target is the source with "_ziel" appended, so /a goes to /a_ziel and jobs
// with different sources compare unequal.
CListData job(const QString &source, qint32 active)
{
    CListData data;
    data.Active = active;
    data.SourceDir = source;
    data.TargetDir = source + u"_ziel"_s;
    return data;
}

// Writes value into every on/off option that has a description line, including the pattern,
// compression, decompression and checksum switches, so one call makes every line read Ja or every
// line read Nein.
void setAllFlags(model::CProjectData &project, qint32 value)
{
    model::CPageOption &o = project.Option;
    for (qint32 *flag : {&o.OnlyArchiveBit, &o.CompareAfterCopy, &o.AppendDateToTarget, &o.ResetArchiveBit,
                         &o.DeleteTargetOnError, &o.StartMinimized, &o.ExitAfterCopy, &o.ScanOnly,
                         &o.OnlyExistingInTarget, &o.OnlyMissingInTarget, &o.ShutdownAfterCopy,
                         &o.RebootAfterShutdown, &o.Autostart, &o.CopyDirectoryRights, &o.DirectoriesOnly,
                         &o.LongFileNames, &o.ShowStatusAtNextStart, &o.DeleteEmptyTargetDirs,
                         &o.IncludeRootDir, &o.DeleteSourceAfterCopy, &project.Muster.FileIncludeEnabled,
                         &project.Muster.FileExcludeEnabled, &project.Muster.DirIncludeEnabled,
                         &project.Muster.DirExcludeEnabled, &project.Zip.CompressFiles,
                         &project.Zip.VerifyCompressed, &project.Zip.CompressExcludeEnabled,
                         &project.Unzip.DecompressFiles, &project.Pruefdatei.ChecksumEnabled})
        *flag = value;
}

// Every description line of the run parameters.
QStringList descriptionLines(const CViewData &view)
{
    // CompressSizeText is left out because it states a size range, not a yes or no state.
    return {view.OnlyArchiveBitText, view.ResetArchiveBitText, view.CompareAfterCopyText,
            view.AppendDateToTargetText, view.DeleteTargetOnErrorText, view.StartMinimizedText,
            view.ExitAfterCopyText, view.ScanOnlyText, view.OnlyExistingInTargetText,
            view.OnlyMissingInTargetText, view.ShutdownAfterCopyText, view.RebootAfterShutdownText,
            view.AutostartText, view.CopyDirectoryRightsText, view.DirectoriesOnlyText,
            view.LongFileNamesText, view.ShowStatusAtNextStartText, view.DeleteEmptyTargetDirsText,
            view.IncludeRootDirText, view.DeleteSourceAfterCopyText, view.ChecksumEnabledText,
            view.FileIncludeText, view.FileExcludeText, view.DirIncludeText, view.DirExcludeText,
            view.CompressExcludeText, view.VerifyCompressedText, view.CompressFilesText,
            view.DecompressFilesText};
}

} // namespace

// The view starts with a stale job that the build must replace; the inactive /b job is still
// copied, and comparing the three jobs by index proves the list order is kept.
TEST(RunParameterBuild, JobsAreCopiedInListOrderActiveOrNot)
{
    model::CProjectData project;
    project.Jobs = {job(u"/a"_s, 1), job(u"/b"_s, 0), job(u"/c"_s, 1)};
    CViewData view;
    view.Jobs.push_back(std::make_unique<CListData>(job(u"/alt"_s, 1)));
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    ASSERT_EQ(view.Jobs.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(*view.Jobs[i], project.Jobs[qsizetype(i)]);
    // A normal build never marks the view as a retry run.
    EXPECT_FALSE(view.RetryRun);
}

TEST(RunParameterBuild, PatternListsOnlyForEnabledOptions)
{
    model::CProjectData project;
    // File include is on and file exclude off, both directory filters are on; the directory
    // include text a,,b yields only a, so splitting stops at the first empty entry, and the
    // enabled directory exclude with empty text gives an empty list.
    project.Muster = {1, 0, u"*.txt, *.doc"_s, u"*.tmp"_s, 1, 1, u"a,,b"_s, u""_s};
    project.Zip.CompressExcludeEnabled = 1;
    CViewData view;
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    // Patterns are split on commas and trimmed, so "*.txt, *.doc" becomes two entries without the
    // blank.
    EXPECT_EQ(view.FileIncludeList, (QStringList{u"*.txt"_s, u"*.doc"_s}));
    // File exclude patterns are set but ignored while the option is off.
    EXPECT_TRUE(view.FileExcludeList.isEmpty());
    EXPECT_EQ(view.DirIncludeList, QStringList{u"a"_s});
    EXPECT_TRUE(view.DirExcludeList.isEmpty());
    // No compression exclusion patterns are set here, yet the enabled exclusion yields five
    // entries from the default project.
    EXPECT_EQ(view.CompressExcludeList.size(), 5);
    EXPECT_TRUE(view.FileIncludeEnabled);
    EXPECT_FALSE(view.FileExcludeEnabled);
    EXPECT_TRUE(view.DirIncludeEnabled);
    EXPECT_TRUE(view.DirExcludeEnabled);
    EXPECT_TRUE(view.CompressExcludeEnabled);
}

TEST(RunParameterBuild, CompressionBoundsInBytes)
{
    struct Row {
        quint32 minSize, maxSizeMB;
        qint64 minBytes, maxBytes;
    };
    // The minimum is kept as bytes while the maximum is given in megabytes and multiplied by
    // 1,048,576: 3840 MB gives 4,026,531,840 and 2048 MB gives 2,147,483,648, so the product needs
    // 64 bits. Zero and 65535 are accepted as minimums.
    const Row rows[] = {
        {256, 3840, 256, Q_INT64_C(4026531840)},
        {0, 1, 0, 1'048'576},
        {65535, 2048, 65535, Q_INT64_C(2147483648)},
    };
    for (const Row &row : rows) {
        model::CProjectData project;
        project.Zip.CompressMinSize = row.minSize;
        project.Zip.CompressMaxSizeMB = row.maxSizeMB;
        CViewData view;
        ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
        EXPECT_EQ(view.CompressMinSize, row.minBytes);
        EXPECT_EQ(view.CompressMaxSize, row.maxBytes);
    }
}

TEST(RunParameterBuild, OptionsAndListFilesAreCopied)
{
    model::CProjectData project;
    project.Option.ThreadCount = 3;
    project.Option.LogFile = u"/p/log.txt"_s;
    project.Option.AppendDateToTarget = 1;
    project.Option.DateFolderFormatId = 4;
    project.Option.OnlyArchiveBit = 5; // any non-zero value is set
    project.Option.CompareAfterCopy = 0;
    project.Dateien = {u"/p/kopiert.txt"_s, u"/p/kopierdatei.txt"_s, u"/p/uebersprungen.txt"_s, 0, 0, 0};
    project.Pruefdatei = {u"/p/pruef.txt"_s, 1};
    CViewData view;
    // A countdown start marks the run as a batch start; the second build on the same view shows
    // that a user start clears it again.
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::Countdown, view).has_value());
    EXPECT_TRUE(view.BatchStart);
    EXPECT_EQ(view.ThreadCount, 3);
    EXPECT_EQ(view.LogFile, u"/p/log.txt"_s);
    EXPECT_TRUE(view.AppendDateToTarget);
    // Format id 4 selects the pattern with seconds; ids outside the table are covered by
    // UnknownDateFolderIdGivesTheFirstPattern.
    EXPECT_EQ(view.DateFolderFormat, u"%Y%m%d%H%M%S"_s);
    EXPECT_TRUE(view.OnlyArchiveBit);
    EXPECT_FALSE(view.CompareAfterCopy);
    // DeleteTargetOnError comes out on although the project never sets it.
    EXPECT_TRUE(view.DeleteTargetOnError);
    EXPECT_EQ(view.CopiedListFile, u"/p/kopiert.txt"_s);
    EXPECT_EQ(view.RetryListFile, u"/p/kopierdatei.txt"_s);
    EXPECT_EQ(view.SkippedListFile, u"/p/uebersprungen.txt"_s);
    EXPECT_TRUE(view.ChecksumEnabled);
    EXPECT_EQ(view.CheckFile, u"/p/pruef.txt"_s);
    // A check file that does not exist yet still switches the check file on.
    EXPECT_TRUE(view.CheckFileData.IsEnabled());

    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    EXPECT_FALSE(view.BatchStart);
}

TEST(RunParameterBuild, UnknownDateFolderIdGivesTheFirstPattern)
{
    model::CProjectData project;
    // Id 12 has no pattern, so the build falls back to the first one, a year_month_day folder
    // name.
    project.Option.DateFolderFormatId = 12;
    CViewData view;
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    EXPECT_EQ(view.DateFolderFormat, u"%Y_%m_%d"_s);
}

TEST(RunParameterBuild, ValueOutOfRangeStopsTheBuildBeforeTheParametersChange)
{
    model::CProjectData project;
    project.Jobs = {job(u"/a"_s, 1)};
    // CompressMinSize 70000 is refused, while 65535 passes in CompressionBoundsInBytes.
    project.Zip.CompressMinSize = 70000;
    CViewData view;
    view.LogFile = u"vom letzten Lauf"_s;
    const auto error = model::BuildRunParameters(project, model::StartKind::User, view);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Field, u"CompressMinSize"_s);
    // The old log file and the still empty job list prove the view was not partly written before
    // the range check failed.
    EXPECT_EQ(view.LogFile, u"vom letzten Lauf"_s);
    EXPECT_TRUE(view.Jobs.empty());
}

TEST(RunParameterBuild, RelativeDateGoesBackFromTheRunStart)
{
    model::CProjectData project;
    // The second field counts hours and the last one days: 3 hours and 2 days give 51 hours before
    // the start, and the leading space in " 2" still parses.
    project.Datum = {model::CPageDatum::RelativeToStart, u"3"_s, u""_s, u""_s, u" 2"_s};
    CViewData view;
    // The start time is read inside the build, so the expected moment is only known to lie between
    // two clock readings taken around the call.
    const CDateTime before = CDateTime::CurrentLocal();
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    const CDateTime after = CDateTime::CurrentLocal();
    ASSERT_TRUE(view.DateFrom.IsValid());
    EXPECT_TRUE(before.AddHours(-51) <= view.DateFrom);
    EXPECT_TRUE(view.DateFrom <= after.AddHours(-51));
    // A relative filter has no end date.
    EXPECT_TRUE(view.DateTo.IsNull());
}

TEST(RunParameterBuild, DateFilterByMode)
{
    // A fixed now makes the relative rows exact instead of bracketed by the clock.
    const CDateTime now = model::ParseDateTimeText(u"10.03.2021 12:00:00"_s);
    using S = CDateTime::Status;
    struct Row {
        model::CPageDatum datum;
        S from, to;
        const char16_t *fromText; // expected valid DateFrom, else nullptr
    };
    // Mode 0 sets no filter even with dates filled in; mode 1 parses the absolute texts, accepts a
    // dot as time separator, gives Invalid rather than Null for an empty end and Invalid for 31
    // February; mode 2 counts hours then days, so 3 hours and 2 days before 12:00 on 10 March is
    // 09:00 on 8 March; a zero, unreadable or negative offset gives no filter, 5 Stunden reads as
    // 5 hours, and unknown mode 9 sets nothing.
    const Row rows[] = {
        {{0, u"3"_s, u"01.01.2020"_s, u"02.01.2020"_s, u"2"_s}, S::Null, S::Null, nullptr},
        {{1, u""_s, u"01.01.2020 10.00"_s, u""_s, u""_s}, S::Valid, S::Invalid, u"01.01.2020 10:00:00"},
        {{1, u""_s, u"31.02.2020"_s, u"02.01.2020"_s, u""_s}, S::Invalid, S::Valid, nullptr},
        {{2, u"3"_s, u""_s, u""_s, u"2"_s}, S::Valid, S::Null, u"08.03.2021 09:00:00"},
        {{2, u""_s, u""_s, u""_s, u"0"_s}, S::Null, S::Null, nullptr},
        {{2, u"abc"_s, u""_s, u""_s, u"-4"_s}, S::Null, S::Null, nullptr},
        {{2, u"5 Stunden"_s, u""_s, u""_s, u""_s}, S::Valid, S::Null, u"10.03.2021 07:00:00"},
        {{9, u"3"_s, u"01.01.2020"_s, u""_s, u"2"_s}, S::Null, S::Null, nullptr},
    };
    for (const Row &row : rows) {
        CViewData view;
        // A stale end date is set first, so a Null result proves each mode clears DateTo rather
        // than leaving it.
        view.DateTo = model::ParseDateTimeText(u"01.01.2000"_s); // from an earlier run
        model::ApplyDateFilter(row.datum, now, view);
        EXPECT_EQ(view.DateFrom.GetStatus(), row.from) << row.datum.DateFilterMode;
        EXPECT_EQ(view.DateTo.GetStatus(), row.to) << row.datum.DateFilterMode;
        if (row.fromText != nullptr) {
            EXPECT_TRUE(view.DateFrom == model::ParseDateTimeText(QString::fromUtf16(row.fromText)));
        }
    }
}

TEST(RunParameterBuild, DescriptionLinesNameTheOptionAndItsValue)
{
    model::CProjectData project;
    project.Option.OnlyArchiveBit = 1;
    project.Muster.FileIncludeEnabled = 1;
    project.Muster.FileIncludePatterns = u"*.txt, *.doc"_s;
    project.Muster.FileExcludePatterns = u"*.tmp"_s;
    project.Pruefdatei.ChecksumEnabled = 1;
    CViewData view;
    ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
    // A value of 1 reads Ja and an unset option reads Nein, after the caption and a colon.
    EXPECT_EQ(view.OnlyArchiveBitText, u"Nur Dateien mit gesetztem Archivbit kopieren (*): Ja"_s);
    EXPECT_EQ(view.ResetArchiveBitText, u"Archivbit nach dem Kopieren zurücksetzen: Nein"_s);
    // An enabled pattern option appends its raw pattern text in brackets after six spaces, while
    // the disabled file exclude line shows none even though patterns are set.
    EXPECT_EQ(view.FileIncludeText,
              u"Nur Dateien kopieren, die den Mustern entsprechen: Ja      [Muster: *.txt, *.doc]"_s);
    EXPECT_EQ(view.FileExcludeText, u"Dateien, die den Mustern entsprechen werden NICHT kopiert: Nein"_s);
    EXPECT_EQ(view.ChecksumEnabledText, u"Prüfsumme: Ja"_s);
    // 0.25 KB is 256 bytes and 3.75 GB is 3840 MB, the first row of CompressionBoundsInBytes.
    EXPECT_EQ(view.CompressSizeText,
              u"Nur Dateien die in der Größe zwischen 0.25 KB und 3.75 GB liegen werden komprimiert"_s);
}

TEST(RunParameterBuild, EveryDescriptionLineFollowsItsOwnOption)
{
    // Both passes set every flag alike, so each line must show that same state; a line fed by a
    // flag outside setAllFlags or by a constant fails in one of the passes.
    for (qint32 value : {0, 1}) {
        model::CProjectData project;
        setAllFlags(project, value);
        CViewData view;
        ASSERT_FALSE(model::BuildRunParameters(project, model::StartKind::User, view).has_value());
        for (const QString &line : descriptionLines(view)) {
            const QString state = value != 0 ? u": Ja"_s : u": Nein"_s;
            EXPECT_TRUE(line.contains(state)) << line.toStdString();
            // The caption comes first; a line made of the state alone has lost its caption.
            EXPECT_GT(line.indexOf(state), 0) << line.toStdString();
            // Only the five pattern options that are on show their patterns.
            EXPECT_EQ(line.contains(u"[Muster: "_s), value != 0 && line.contains(u"Mustern"_s))
                << line.toStdString();
        }
        const QStringList lines = descriptionLines(view);
        // Distinct lines guard against two options sharing one text field or one caption.
        EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), lines.size());
    }
}

TEST(RunParameterBuild, RetryRunReadsOnlyTheKopierdatei)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"kopierdatei.txt"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // UTF-16LE with a byte order mark and CRLF endings; the blank line and the line without a
        // bar are dropped, an empty target after the bar is kept as an empty string, and a third
        // field after a second bar is ignored.
        file.write(testsupport::Utf16LeWithMark(u"\r\n/q/a|/z/a\r\nohne Strich\r\n/q/b|\r\n/q/c|/z/c|x\r\n"_s));
    }
    model::CProjectData project;
    project.Jobs = {job(u"/aktiv"_s, 1), job(u"/auch"_s, 1)};
    project.Option.ThreadCount = 3;
    project.Option.OnlyArchiveBit = 1;
    project.Option.ExitAfterCopy = 1;
    project.Option.DeleteSourceAfterCopy = 1;
    project.Option.LogFile = u"/p/log.txt"_s;
    project.Muster.FileIncludeEnabled = 1;
    project.Muster.FileIncludePatterns = u"*.txt"_s;
    project.Datum = {model::CPageDatum::RelativeToStart, u"3"_s, u""_s, u""_s, u"2"_s};
    project.Zip.CompressFiles = 1;
    project.Pruefdatei.CheckFile = u"/p/pruef.txt"_s;
    project.Dateien = {u"/p/kopiert.txt"_s, u"/p/kopierdatei.txt"_s, u"/p/uebersprungen.txt"_s, 0, 1, 1};

    CViewData view;
    // The project sets many options on purpose, so the checks below show which ones the retry run
    // keeps and which it forces.
    ASSERT_FALSE(model::BuildRetryRunParameters(project, path, view).has_value());

    EXPECT_TRUE(view.RetryRun);
    EXPECT_EQ(view.RetryRunFile, path);
    EXPECT_EQ(view.RetrySources, (QStringList{u"/q/a"_s, u"/q/b"_s, u"/q/c"_s}));
    EXPECT_EQ(view.RetryTargets, (QStringList{u"/z/a"_s, u""_s, u"/z/c"_s}));
    // Jobs are not copied; the retry run works only from the listed source and target pairs.
    EXPECT_TRUE(view.Jobs.empty());
    // Forced to one thread; archive bit filter, patterns, date filter, compression and check file
    // are switched off, while exit, source deletion, log file and the copied and retry list files
    // are kept, and deletion on error and comparison are switched on.
    EXPECT_EQ(view.ThreadCount, 1);
    EXPECT_FALSE(view.OnlyArchiveBit);
    EXPECT_TRUE(view.ExitAfterCopy);
    EXPECT_TRUE(view.DeleteSourceAfterCopy);
    EXPECT_TRUE(view.DeleteTargetOnError);
    EXPECT_TRUE(view.CompareAfterCopy);
    EXPECT_EQ(view.LogFile, u"/p/log.txt"_s);
    EXPECT_TRUE(view.FileIncludeList.isEmpty());
    EXPECT_FALSE(view.FileIncludeEnabled);
    EXPECT_TRUE(view.DateFrom.IsNull());
    EXPECT_FALSE(view.CompressFiles);
    EXPECT_FALSE(view.CheckFileData.IsEnabled());
    EXPECT_TRUE(view.CheckFile.isEmpty());
    EXPECT_EQ(view.CopiedListFile, u"/p/kopiert.txt"_s);
    EXPECT_EQ(view.RetryListFile, u"/p/kopierdatei.txt"_s);
    // The skipped list file is cleared even though the project names one.
    EXPECT_TRUE(view.SkippedListFile.isEmpty());
    // The description texts follow the forced values, not the project's.
    EXPECT_EQ(view.OnlyArchiveBitText, u"Nur Dateien mit gesetztem Archivbit kopieren (*): Nein"_s);
    EXPECT_EQ(view.FileIncludeText, u"Nur Dateien kopieren, die den Mustern entsprechen: Nein"_s);
}

TEST(RunParameterBuild, MissingKopierdateiIsAnErrorAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"fehlt.txt"_s);
    model::CProjectData project;
    CViewData view;
    view.LogFile = u"vom letzten Lauf"_s;
    // The file is missing, so the error carries its path and errno ENOENT, and the view keeps
    // RetryRun off and its old log file.
    const auto error = model::BuildRetryRunParameters(project, path, view);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Path, path);
    EXPECT_EQ(error->ErrorCode, ENOENT);
    EXPECT_FALSE(view.RetryRun);
    EXPECT_EQ(view.LogFile, u"vom letzten Lauf"_s);
}

TEST(RunParameterBuild, ChosenFileNameWithoutExtensionGetsTxt)
{
    struct Row {
        const char16_t *path;
        const char16_t *expected;
    };
    // .txt is added only when the last path component has no dot: a dot in a folder name does not
    // count, and a name that starts with a dot is left as it is.
    const Row rows[] = {
        {u"/home/u/kopierdatei", u"/home/u/kopierdatei.txt"},
        {u"/home/u/kopierdatei.txt", u"/home/u/kopierdatei.txt"},
        {u"/home/u/kopierdatei.log", u"/home/u/kopierdatei.log"},
        {u"/home/u.d/kopierdatei", u"/home/u.d/kopierdatei.txt"},
        {u"kopierdatei", u"kopierdatei.txt"},
        {u"/home/u/.liste", u"/home/u/.liste"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(model::AppendDefaultExtension(QString::fromUtf16(row.path)), QString::fromUtf16(row.expected));
}
