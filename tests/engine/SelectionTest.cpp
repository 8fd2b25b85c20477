/*
 * Exercises the walk's selection rules, mostly end to end. The WalkTest fixture creates source
 * files with Put and a job with AddJob, and runs it. The tests then compare the target snapshot,
 * the lines of the skipped-files record and the final progress record. Several tests pin the order
 * of the rules by giving a file two reasons to be refused and checking which refusal id is
 * written. Others call CompressionDecision, MapToTarget, ComputeJobRoots, CollectEntry and
 * ChecksumCandidates directly with a fresh CViewData. The last tests check checksums computed
 * ahead, a cancel during a checksum, and excluded directories.
 */
#include "engine/WalkFixture.h"

#include "engine/CDirStruct.h"
#include "engine/CUtil.h"
#include "engine/DirectoryEnumeration.h"
#include "engine/JobContext.h"
#include "engine/JobRoots.h"
#include "engine/RunContext.h"
#include "engine/RunController.h"
#include "engine/Selection.h"
#include "model/CDateTime.h"
#include "platform/FaultInjection.h"
#include "platform/FileTime.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "support/Capability.h"
#include "resources/TextIds.h"

#include <QCryptographicHash>
#include <QDir>

#include <algorithm>
#include <atomic>
#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

using namespace walktest;
using namespace Qt::StringLiterals;

namespace {

// Builds the expected skipped-record line: the text for the refusal id with the source path as its
// one argument.
QString SkipLine(int id, const QString &path)
{
    return FormatStr(id, {path});
}

} // namespace

// a.tmp matches both lists and is refused for the exclusion; a.doc matches no include pattern and
// is refused under a different id, so each reason writes its own line.
TEST_F(WalkTest, FileExclusionBeatsInclusion)
{
    Put(QStringLiteral("a.tmp"));
    Put(QStringLiteral("a.txt"));
    Put(QStringLiteral("a.doc"));
    m_params->FileExcludeList = {QStringLiteral("*.tmp")};
    m_params->FileIncludeList = {QStringLiteral("*.tmp"), QStringLiteral("*.txt")};
    AddJob(Source(), Target());

    Run();

    const std::map<QString, QByteArray> target{{QStringLiteral("a.txt"), "x"}};
    EXPECT_EQ(Snapshot(Target()), target);
    EXPECT_EQ(Sorted(RecordLines(SkippedPath())), Sorted({SkipLine(308, Source() + QStringLiteral("/a.tmp")),
                                                          SkipLine(309, Source() + QStringLiteral("/a.doc"))}));
    // The count is checked both in the job's record and in the run-wide counter the fixture keeps.
    EXPECT_EQ(FinalRecord().SkippedFiles, 2);
    EXPECT_EQ(m_runSkippedFiles, 2);
    EXPECT_EQ(m_runErrors, 0);
}

TEST_F(WalkTest, DirectoryExclusionSkipsTheSubtreeOnce)
{
    Put(QStringLiteral("a.txt"));
    Put(QStringLiteral("temp/x.txt"));
    Put(QStringLiteral("temp/y.doc"));
    Put(QStringLiteral("temp/inner/z.txt"));
    Put(QStringLiteral("keep/temp2/w.txt"));
    m_params->DirExcludeList = {QStringLiteral("*/temp")};
    AddJob(Source(), Target());

    Run();

    const std::map<QString, QByteArray> target{{QStringLiteral("a.txt"), "x"},
                                               {QStringLiteral("keep/"), QByteArray()},
                                               {QStringLiteral("keep/temp2/"), QByteArray()},
                                               {QStringLiteral("keep/temp2/w.txt"), "x"}};
    EXPECT_EQ(Snapshot(Target()), target);
    // A single line for temp: its files and its inner directory are not reported one by one.
    EXPECT_EQ(RecordLines(SkippedPath()), QStringList{SkipLine(310, Source() + QStringLiteral("/temp"))});
    const CProgressData record = FinalRecord();
    EXPECT_EQ(record.SkippedDirectories, 1);
    EXPECT_EQ(record.SkippedFiles, 0) << "nothing below a skipped directory is counted";
    EXPECT_EQ(record.DirectoryCount, 3);
    EXPECT_EQ(m_runSkippedDirectories, 1);
    // The log block's fifth entry holds the skip counts, zero files and one directory.
    EXPECT_EQ(LogBlock().value(4), FormatStr(TextId::SkipCountsLine, {qint64(0), qint64(1)}));
}

TEST_F(WalkTest, DirectoryInclusionSeesTheFullPath)
{
    Put(QStringLiteral("a.txt"));
    Put(QStringLiteral("keep/sub/b.txt"));
    Put(QStringLiteral("other/c.txt"));
    // keep and everything below it are copied, while other is refused with one line.
    m_params->DirIncludeList = {QStringLiteral("*/k*")};
    AddJob(Source(), Target());

    Run();

    const std::map<QString, QByteArray> target{{QStringLiteral("a.txt"), "x"},
                                               {QStringLiteral("keep/"), QByteArray()},
                                               {QStringLiteral("keep/sub/"), QByteArray()},
                                               {QStringLiteral("keep/sub/b.txt"), "x"}};
    EXPECT_EQ(Snapshot(Target()), target);
    EXPECT_EQ(RecordLines(SkippedPath()), QStringList{SkipLine(311, Source() + QStringLiteral("/other"))});
}

TEST_F(WalkTest, ArchiveBitIsTestedBeforeThePatterns)
{
    Put(QStringLiteral("set.txt"), "s");
    Put(QStringLiteral("cleared.txt"), "c");
    bool wasSet = false;
    // The archive bit is kept in a user extended attribute; where the file system keeps none, the
    // test is skipped.
    if (!CUtil::ClearArchiveAttribute(Source() + QStringLiteral("/cleared.txt"), &wasSet))
        SKIP_WITHOUT_CAPABILITY("the temporary file system keeps no user extended attributes");
    m_params->OnlyArchiveBit = true;
    m_params->FileIncludeList = {QStringLiteral("*.txt")};
    AddJob(Source(), Target());

    Run();

    const std::map<QString, QByteArray> target{{QStringLiteral("set.txt"), "s"}};
    EXPECT_EQ(Snapshot(Target()), target);
    // cleared.txt matches *.txt, so being refused under the archive-bit id shows that bit is
    // tested before the patterns; set.txt keeps its bit and is copied.
    EXPECT_EQ(RecordLines(SkippedPath()), QStringList{SkipLine(307, Source() + QStringLiteral("/cleared.txt"))});
}

// One row of the date-range table: two bounds given as offsets from the file's modification time,
// an extra fraction of a second on that time, and the refusal id expected, if any.
struct DateRow {
    const char *name;
    int fromOffset; // seconds from the file's time; kNone leaves the bound unset
    int toOffset;
    qint64 fileNanoseconds;
    int refusal; // 0: copied
};

// Far beyond any offset a row uses, so it cannot be mistaken for a real bound.
constexpr int kNone = 1000000;

class DateRange : public WalkTest, public ::testing::WithParamInterface<DateRow> {};

TEST_P(DateRange, BoundsIncludeEqualTimes)
{
    const DateRow row = GetParam();
    constexpr qint64 kFileSeconds = 1700000000;
    Put(QStringLiteral("f.txt"));
    SetMtime(Source() + QStringLiteral("/f.txt"), kFileSeconds, row.fileNanoseconds);
    // The bounds are built from whole seconds only, so a row's fileNanoseconds put the file past
    // both bounds by that fraction.
    const model::CDateTime fileTime = model::CDateTime::FromFileTime(platform::FileTimeFromUnix(kFileSeconds, 0));
    auto bound = [&](int offset) {
        if (offset == kNone)
            return model::CDateTime();
        // An offset of 1 gives a bound one second after the file's time; used as DateFrom, the
        // file then falls before it and is refused with 318.
        return model::CDateTime::FromLocalTicks(fileTime.LocalTicks() + offset * model::CDateTime::TicksPerSecond);
    };
    m_params->DateFrom = bound(row.fromOffset);
    m_params->DateTo = bound(row.toOffset);
    AddJob(Source(), Target());

    Run();

    EXPECT_EQ(Exists(Target() + QStringLiteral("/f.txt")), row.refusal == 0);
    const QStringList skipped = row.refusal == 0 ? QStringList()
                                                 : QStringList{SkipLine(row.refusal, Source() + QStringLiteral("/f.txt"))};
    EXPECT_EQ(RecordLines(SkippedPath()), skipped);
}

// FractionWithinTheSecond leaves the file half a second past DateTo and still expects a copy.
// FromLaterWinsOverTo fails both bounds but expects only the DateFrom refusal, so DateFrom is
// tested first.
INSTANTIATE_TEST_SUITE_P(Selection, DateRange,
                         ::testing::Values(DateRow{"FromEqual", 0, kNone, 0, 0},
                                           DateRow{"FromOneSecondLater", 1, kNone, 0, 318},
                                           DateRow{"ToEqual", kNone, 0, 0, 0},
                                           DateRow{"ToOneSecondEarlier", kNone, -1, 0, 319},
                                           DateRow{"BothEqual", 0, 0, 0, 0},
                                           DateRow{"FractionWithinTheSecond", 0, 0, 500000000, 0},
                                           DateRow{"FromLaterWinsOverTo", 1, -1, 0, 318}),
                         [](const auto &info) { return info.param.name; });

// One row of the target-presence table: which of the two presence rules is on, whether a date
// folder is appended, the target expected afterwards, and the source files refused with their id.
struct PresenceRow {
    const char *name;
    bool onlyMissing;
    bool dateFolder;
    std::map<QString, QByteArray> target;
    QStringList refused; // relative source paths
    int refusal;
};

class TargetPresence : public WalkTest, public ::testing::WithParamInterface<PresenceRow> {};

TEST_P(TargetPresence, ComparesWithTheTargetWithoutDateFolder)
{
    const PresenceRow row = GetParam();
    Put(QStringLiteral("a.txt"), "new");
    Put(QStringLiteral("b.txt"), "new");
    Put(QStringLiteral("sub/c.txt"), "new");
    // The target already holds a.txt and sub/c.txt with old content, while b.txt exists only in
    // the source.
    MakeDirectory(Target() + QStringLiteral("/sub"));
    WriteFile(Target() + QStringLiteral("/a.txt"), "old");
    WriteFile(Target() + QStringLiteral("/sub/c.txt"), "old");
    m_params->OnlyMissingInTarget = row.onlyMissing;
    // Exactly one of the two presence rules is on in each row.
    m_params->OnlyExistingInTarget = !row.onlyMissing;
    // With a date folder, copies go into the day folder. Yet the OnlyMissingWithDateFolder row
    // still refuses a.txt and sub/c.txt, which exist only outside it: presence is judged against
    // the target root without the date folder.
    m_params->AppendDateToTarget = row.dateFolder;
    m_params->DateFolderFormat = QStringLiteral("day");
    AddJob(Source(), Target());

    Run();

    EXPECT_EQ(Snapshot(Target()), row.target);
    QStringList skipped;
    for (const QString &relative : row.refused)
        skipped << SkipLine(row.refusal, Source() + u'/' + relative);
    EXPECT_EQ(Sorted(RecordLines(SkippedPath())), Sorted(skipped));
}

INSTANTIATE_TEST_SUITE_P(
    Selection, TargetPresence,
    ::testing::Values(
        PresenceRow{"OnlyMissing",
                    true,
                    false,
                    {{QStringLiteral("a.txt"), "old"},
                     {QStringLiteral("b.txt"), "new"},
                     {QStringLiteral("sub/"), QByteArray()},
                     {QStringLiteral("sub/c.txt"), "old"}},
                    {QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")},
                    366},
        PresenceRow{"OnlyExisting",
                    false,
                    false,
                    {{QStringLiteral("a.txt"), "new"},
                     {QStringLiteral("sub/"), QByteArray()},
                     {QStringLiteral("sub/c.txt"), "new"}},
                    {QStringLiteral("b.txt")},
                    367},
        PresenceRow{"OnlyMissingWithDateFolder",
                    true,
                    true,
                    {{QStringLiteral("a.txt"), "old"},
                     {QStringLiteral("day/"), QByteArray()},
                     {QStringLiteral("day/b.txt"), "new"},
                     {QStringLiteral("day/sub/"), QByteArray()},
                     {QStringLiteral("sub/"), QByteArray()},
                     {QStringLiteral("sub/c.txt"), "old"}},
                    {QStringLiteral("a.txt"), QStringLiteral("sub/c.txt")},
                    366}),
    [](const auto &info) { return info.param.name; });

// The parameter turns checksums on or off for both runs.
class CheckFileOrder : public WalkTest, public ::testing::WithParamInterface<bool> {};

// The second run finds every file unchanged in the check file and present in the target: which
// of the two refusals it writes shows which rule came first.
TEST_P(CheckFileOrder, ChecksumsAreOnlyComputedAfterThePresenceTest)
{
    const bool checksums = GetParam();
    Put(QStringLiteral("a.txt"), "aaa");
    Put(QStringLiteral("sub/b.txt"), "bb");
    m_params->CheckFile = CheckPath();
    m_params->ChecksumEnabled = checksums;
    (void)m_params->CheckFileData.Load(CheckPath());
    AddJob(Source(), Target());
    Run();
    ASSERT_EQ(FinalRecord().FilesDone, 2);
    // One line per copied file in the check file.
    ASSERT_EQ(RecordLines(CheckPath()).size(), 2);

    NewObserver();
    (void)m_params->CheckFileData.Load(CheckPath());
    m_params->OnlyMissingInTarget = true;
    Run();

    // Without checksums the check-file refusal (362, as for the unchanged file in the next test)
    // is written, so that rule runs before the presence test. With checksums the presence refusal
    // (366, as in the OnlyMissing rows) is written, so a file already present never has its
    // checksum computed.
    const int refusal = checksums ? 366 : 362;
    EXPECT_EQ(Sorted(RecordLines(SkippedPath())),
              Sorted({SkipLine(refusal, Source() + QStringLiteral("/a.txt")),
                      SkipLine(refusal, Source() + QStringLiteral("/sub/b.txt"))}));
    EXPECT_EQ(FinalRecord().FilesDone, 0);
    EXPECT_EQ(FinalRecord().SkippedFiles, 2);
}

INSTANTIATE_TEST_SUITE_P(Selection, CheckFileOrder, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "WithChecksums" : "WithoutChecksums"; });

TEST_F(WalkTest, ChangedFileIsCopiedAgainAndItsChecksumStored)
{
    Put(QStringLiteral("a.txt"), "one");
    Put(QStringLiteral("b.txt"), "two");
    m_params->CheckFile = CheckPath();
    m_params->ChecksumEnabled = true;
    (void)m_params->CheckFileData.Load(CheckPath());
    AddJob(Source(), Target());
    Run();

    WriteFile(Source() + QStringLiteral("/b.txt"), "TWO");
    // b.txt keeps its three-byte size; its modification time is also moved to a fixed value so its
    // check-file entry no longer matches.
    SetMtime(Source() + QStringLiteral("/b.txt"), 1600000000);
    (void)m_params->CheckFileData.Load(CheckPath());
    Run();

    // a.txt is unchanged and refused under the check-file id, while b.txt is copied again.
    EXPECT_EQ(RecordLines(SkippedPath()), QStringList{SkipLine(362, Source() + QStringLiteral("/a.txt"))});
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/b.txt")), QByteArray("TWO"));
    QStringList checkLines = RecordLines(CheckPath());
    // Sorting puts b.txt's line second, since each line starts with its target path.
    checkLines.sort();
    ASSERT_EQ(checkLines.size(), 2);
    // The last field of b.txt's line must be the MD5 hex of its new content.
    EXPECT_TRUE(checkLines[1].endsWith(QStringLiteral("|") + QString::fromLatin1(
                                           QCryptographicHash::hash("TWO", QCryptographicHash::Md5).toHex())))
        << checkLines[1].toStdString();
}

// With no target, OnlyExistingInTarget has nothing to compare with and is not applied, while the
// file patterns still refuse b.tmp.
TEST_F(WalkTest, EmptyTargetIgnoresTheTargetRules)
{
    Put(QStringLiteral("a.txt"));
    Put(QStringLiteral("b.tmp"));
    m_params->OnlyExistingInTarget = true;
    m_params->FileExcludeList = {QStringLiteral("*.tmp")};
    AddJob(Source(), QString());

    Run();

    EXPECT_EQ(RecordLines(SkippedPath()), QStringList{SkipLine(308, Source() + QStringLiteral("/b.tmp"))});
    EXPECT_EQ(FinalRecord().FilesDone, 1);
}

TEST_F(WalkTest, CompressionNoticeOnlyForTooLargeFiles)
{
    // 255 bytes is one below CompressMinSize and 1048577 one above CompressMaxSize; only the
    // too-large file gets an information notice.
    Put(QStringLiteral("small.bin"), QByteArray(255, 's'));
    Put(QStringLiteral("large.bin"), QByteArray(1048577, 'l'));
    m_params->CompressFiles = true;
    m_params->CompressMinSize = 256;
    m_params->CompressMaxSize = 1048576;
    AddJob(Source(), Target());

    Run();

    const QString notice = FormatStr(TextId::NoCompressionSize, {Source() + QStringLiteral("/large.bin")});
    EXPECT_EQ(MessagesOfKind(MessageKind::Information).filter(QStringLiteral("Keine Komprimierung")),
              QStringList{notice});
    EXPECT_TRUE(LogBlock().contains(notice)) << "the trailing blank of the text stays";
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/small.bin")).size(), 255);
    // Both files reach the target with their full size.
    EXPECT_EQ(ReadFile(Target() + QStringLiteral("/large.bin")).size(), 1048577);
}

struct CompressionRow {
    const char *name;
    bool compressFiles;
    QString fileName;
    qint64 size;
    CompressionChoice expected;
    quint32 flags;
};

class Compression : public ::testing::TestWithParam<CompressionRow> {};

// Sizes are bounded to 256 through 1048576 and *.JPG is excluded; each row also checks the SEL_
// flag that CompressionFlags gives the choice.
TEST_P(Compression, DecisionAndFlags)
{
    const CompressionRow row = GetParam();
    CViewData params;
    params.CompressFiles = row.compressFiles;
    params.CompressMinSize = 256;
    params.CompressMaxSize = 1048576;
    params.CompressExcludeList = {QStringLiteral("*.JPG")};
    const CompressionChoice choice = CompressionDecision(params, row.fileName, row.size);
    EXPECT_EQ(choice, row.expected);
    EXPECT_EQ(CompressionFlags(choice), row.flags);
}

// SizeBeforePattern gives a 10-byte a.jpg the too-small answer, so size is tested before the
// exclusion pattern; PatternIgnoresAsciiCase shows *.JPG matching a.jpg.
INSTANTIATE_TEST_SUITE_P(
    Selection, Compression,
    ::testing::Values(CompressionRow{"Off", false, QStringLiteral("a.txt"), 1000, CompressionChoice::Off, 0},
                      CompressionRow{"BelowMinimum", true, QStringLiteral("a.txt"), 255, CompressionChoice::TooSmall, SEL_TOO_SMALL},
                      CompressionRow{"AtMinimum", true, QStringLiteral("a.txt"), 256, CompressionChoice::Compress, SEL_COMPRESS},
                      CompressionRow{"AtMaximum", true, QStringLiteral("a.txt"), 1048576, CompressionChoice::Compress, SEL_COMPRESS},
                      CompressionRow{"AboveMaximum", true, QStringLiteral("a.txt"), 1048577, CompressionChoice::TooLarge, SEL_TOO_LARGE},
                      CompressionRow{"SizeBeforePattern", true, QStringLiteral("a.jpg"), 10, CompressionChoice::TooSmall, SEL_TOO_SMALL},
                      CompressionRow{"PatternIgnoresAsciiCase", true, QStringLiteral("a.jpg"), 1000, CompressionChoice::ExcludedByPattern, SEL_EXCLUDED_BY_PATTERN}),
    [](const auto &info) { return info.param.name; });

TEST(Compression, UnboundedSizes)
{
    CViewData params;
    params.CompressFiles = true;
    // With the size bounds left at their defaults, neither 0 bytes nor 2^40 bytes stops
    // compression.
    EXPECT_EQ(CompressionDecision(params, QStringLiteral("a"), 0), CompressionChoice::Compress);
    EXPECT_EQ(CompressionDecision(params, QStringLiteral("a"), qint64(1) << 40), CompressionChoice::Compress);
}

struct MapRow {
    const char *name;
    QString directory, sourceRoot, targetRoot, suffix, expected;
};

class MapToTargetRows : public ::testing::TestWithParam<MapRow> {};

// MapToTarget drops as many leading characters as the source root is long and puts the target root
// and suffix in front, without checking the prefix. In NotCompared, /x/a/ loses two characters for
// the root /s and becomes /t/a/.
TEST_P(MapToTargetRows, CutsTheSourceRootByLength)
{
    const MapRow row = GetParam();
    EXPECT_EQ(MapToTarget(row.directory, row.sourceRoot, row.targetRoot, row.suffix), row.expected);
}

// FileSystemRootSource cuts one character from /a/, and FileSystemRootTarget avoids a double
// slash; with no target the result is just the relative part /a/.
INSTANTIATE_TEST_SUITE_P(
    JobRoots, MapToTargetRows,
    ::testing::Values(
        MapRow{"Root", u"/s/"_s, u"/s"_s, u"/t"_s, QString(), u"/t/"_s},
        MapRow{"Nested", u"/s/a/b/"_s, u"/s"_s, u"/t"_s, QString(), u"/t/a/b/"_s},
        MapRow{"WithSuffix", u"/s/a/"_s, u"/s"_s, u"/t"_s, u"/2024_01_02"_s, u"/t/2024_01_02/a/"_s},
        MapRow{"NotCompared", u"/x/a/"_s, u"/s"_s, u"/t"_s, QString(), u"/t/a/"_s},
        MapRow{"FileSystemRootSource", u"/a/"_s, u"/"_s, u"/t"_s, QString(), u"/t/a/"_s},
        MapRow{"FileSystemRootTarget", u"/s/a/"_s, u"/s"_s, u"/"_s, QString(), u"/a/"_s},
        MapRow{"NoTarget", u"/s/a/"_s, u"/s"_s, QString(), QString(), u"/a/"_s}),
    [](const auto &info) { return info.param.name; });

TEST(JobRoots, PrepareTheDirectoriesOfTheJob)
{
    CViewData params;
    CListData job;
    // Trailing slashes are trimmed from the source, while a target of / stays / instead of
    // becoming empty.
    job.SourceDir = QStringLiteral("/src///");
    job.TargetDir = QStringLiteral("/");
    const JobRoots roots = ComputeJobRoots(job, params);
    EXPECT_EQ(roots.Source, QStringLiteral("/src"));
    EXPECT_EQ(roots.Target, QStringLiteral("/")) << "the file-system root is a target, not an empty one";
    // An empty target stays empty, with LongFileNames on as well.
    job.TargetDir.clear();
    params.LongFileNames = true;
    EXPECT_TRUE(ComputeJobRoots(job, params).Target.isEmpty());
    EXPECT_EQ(ComputeJobRoots(job, params).Source, QStringLiteral("/src"));
}

// Each row gives the entry kind, whether patterns refuse the name x, whether the run is cancelled
// first, and the answer and counts CollectEntry must produce.
struct AnswerRow {
    const char *name;
    EntryKind kind;
    bool excludedByPattern;
    bool cancelled;
    int answer;
    int selected;
    int skippedFiles;
    int skippedDirectories;
};

class CollectEntryAnswers : public ::testing::TestWithParam<AnswerRow> {};

// The answer decides what the listing does next: for a directory, nonzero skips it; for any
// other entry, nonzero ends the listing of the whole parent directory.
TEST_P(CollectEntryAnswers, SkipOnlyWhatWasRefused)
{
    const AnswerRow row = GetParam();
    CViewData params;
    if (row.excludedByPattern) {
        params.DirExcludeList = {QStringLiteral("*/x")};
        params.FileExcludeList = {QStringLiteral("x")};
    }
    RecordingObserver observer;
    RunContext run(params, observer, Presentation::Headless);
    CListData job;
    JobContext context(run, &job, 0, 0);
    SelectionContext selection{context, QStringLiteral("/s"), QString()};
    // Cancelling before the call: a directory is then answered 1 without a skip count, and a file
    // is still counted as selected but ends the listing.
    if (row.cancelled)
        run.RequestCancel();
    DirEntry entry;
    entry.Name = QStringLiteral("x");
    entry.Kind = row.kind;
    entry.Info.size = 7;
    CDirStruct current(QStringLiteral("/s"));

    EXPECT_EQ(CollectEntry(QStringLiteral("/s"), entry, &selection, &current), row.answer);
    EXPECT_EQ(context.Record.SelectedFiles, row.selected);
    EXPECT_EQ(current.FileCount(), row.selected);
    // Each selected file adds its size, 7 bytes here, to TotalBytes.
    EXPECT_EQ(context.Record.TotalBytes, row.selected * 7);
    EXPECT_EQ(context.Record.SkippedFiles, row.skippedFiles);
    EXPECT_EQ(context.Record.SkippedDirectories, row.skippedDirectories);
}

// A linked directory counts as one skipped directory whether or not the pattern matches, and
// answers 0 so the listing goes on; special entries and broken links count as skipped files.
INSTANTIATE_TEST_SUITE_P(
    Selection, CollectEntryAnswers,
    ::testing::Values(AnswerRow{"DirectoryEntered", EntryKind::Directory, false, false, 0, 0, 0, 0},
                      AnswerRow{"DirectoryRefused", EntryKind::Directory, true, false, 1, 0, 0, 1},
                      AnswerRow{"DirectoryAfterCancel", EntryKind::Directory, false, true, 1, 0, 0, 0},
                      AnswerRow{"LinkedDirectoryKeepsTheListingGoing", EntryKind::LinkedDirectory, false, false, 0, 0, 0, 1},
                      AnswerRow{"LinkedDirectoryRefusedByPattern", EntryKind::LinkedDirectory, true, false, 0, 0, 0, 1},
                      AnswerRow{"FileSelected", EntryKind::File, false, false, 0, 1, 0, 0},
                      AnswerRow{"FileRefused", EntryKind::File, true, false, 0, 0, 1, 0},
                      AnswerRow{"FileAfterCancel", EntryKind::File, false, true, 1, 1, 0, 0},
                      AnswerRow{"SpecialSkipped", EntryKind::Special, false, false, 0, 0, 1, 0},
                      AnswerRow{"BrokenLinkSkipped", EntryKind::BrokenLink, false, false, 0, 0, 1, 0}),
    [](const auto &info) { return info.param.name; });

// The files whose checksum the listing computes ahead must be exactly those SelectFile asks
// for; one more would be read for nothing, one fewer is simply computed by the walk.
TEST(ChecksumCandidates, AreTheFilesThatReachTheChecksum)
{
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/dst");
    ASSERT_TRUE(QDir().mkpath(target));
    WriteFile(target + QStringLiteral("/present.txt"), "x");
    WriteFile(target + QStringLiteral("/packed.bin.zip"), "x");
    const auto entry = [](const QString &name, EntryKind kind) {
        DirEntry e;
        e.Name = name;
        e.Kind = kind;
        e.Info.size = 100;
        return e;
    };
    // Only a.txt, present.txt and packed.bin are regular files that pass *.tmp; sub, fifo and
    // dangling never qualify.
    const QList<DirEntry> entries{entry(QStringLiteral("a.txt"), EntryKind::File),
                                  entry(QStringLiteral("b.tmp"), EntryKind::File),
                                  entry(QStringLiteral("present.txt"), EntryKind::File),
                                  entry(QStringLiteral("packed.bin"), EntryKind::File),
                                  entry(QStringLiteral("sub"), EntryKind::Directory),
                                  entry(QStringLiteral("fifo"), EntryKind::Special),
                                  entry(QStringLiteral("dangling"), EntryKind::BrokenLink)};
    const QString s = dir.path() + QStringLiteral("/src");
    // Each row switches one condition: with no check file, with checksums off or with no target,
    // no file is a candidate.
    const struct {
        const char *what;
        bool checkFile;
        bool checksums;
        bool hasTarget;
        bool onlyMissing;
        bool compress;
        QStringList expected;
    } rows[] = {
        {"check file off", false, true, true, false, false, {}},
        {"checksums off", true, false, true, false, false, {}},
        {"no target", true, true, false, false, false, {}},
        {"every regular file that passes the patterns", true, true, true, false, false,
         {s + u"/a.txt"_s, s + u"/present.txt"_s, s + u"/packed.bin"_s}},
        {"only files missing in the target", true, true, true, true, false, {s + u"/a.txt"_s, s + u"/packed.bin"_s}},
        {"compressed files are looked for with .zip", true, true, true, true, true, {s + u"/a.txt"_s}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CViewData params;
        params.FileExcludeList = {QStringLiteral("*.tmp")};
        params.ChecksumEnabled = row.checksums;
        params.OnlyMissingInTarget = row.onlyMissing;
        params.CompressFiles = row.compress;
        // *.txt is kept out of compression, so in the last row a.txt is looked for under its own
        // name and is missing. packed.bin is looked for as packed.bin.zip, which the target holds,
        // so it drops out.
        params.CompressExcludeList = {QStringLiteral("*.txt")};
        if (row.checkFile)
            (void)params.CheckFileData.Load(dir.path() + QStringLiteral("/check.txt"));
        RecordingObserver observer;
        RunContext run(params, observer, Presentation::Headless);
        CListData job;
        JobContext context(run, &job, 0, 0);
        // The no-target row passes an empty target path.
        SelectionContext selection{context, s, row.hasTarget ? target : QString()};
        EXPECT_EQ(ChecksumCandidates(s, entries, selection), row.expected);
    }
}

// Many files over several levels, so that checksums are computed ahead while others are
// taken: every stored checksum belongs to its own file.
TEST_F(WalkTest, ChecksumsComputedAheadBelongToTheirFiles)
{
    std::map<QString, QByteArray> contents;
    // 160 files over d0 to d3 with three subdirectories each; each content repeats its own number
    // from once up to 38884 times, so the sizes differ widely.
    for (int d = 0; d < 4; ++d) {
        for (int f = 0; f < 40; ++f) {
            const QString name = QStringLiteral("d%1/e%2/f%3.dat").arg(d).arg(f % 3).arg(f);
            const QByteArray content = QByteArray::number(d * 1000 + f).repeated(1 + f * 997);
            Put(name, content);
            contents[name] = content;
        }
    }
    // skip.tmp is excluded, so it must be neither copied nor listed in the check file.
    Put(QStringLiteral("d0/skip.tmp"), "not read");
    m_params->FileExcludeList = {QStringLiteral("*.tmp")};
    m_params->CheckFile = CheckPath();
    m_params->ChecksumEnabled = true;
    (void)m_params->CheckFileData.Load(CheckPath());
    AddJob(Source(), Target());

    Run();

    ASSERT_EQ(FinalRecord().FilesDone, qint64(contents.size()));
    const QStringList lines = RecordLines(CheckPath());
    ASSERT_EQ(lines.size(), qsizetype(contents.size()));
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'|');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        // Field 0 is the target path; cutting Target() and the slash leaves the relative name.
        const QString relative = fields[0].mid((Target() + u'/').size());
        const auto it = std::find_if(contents.begin(), contents.end(),
                                     [&](const auto &file) { return file.first.toLower() == relative; });
        ASSERT_NE(it, contents.end()) << line.toStdString();
        // Field 3 must be the MD5 hex of that very file's content.
        EXPECT_EQ(fields[3], QString::fromLatin1(QCryptographicHash::hash(it->second, QCryptographicHash::Md5).toHex()))
            << relative.toStdString();
    }
}

// A cancel while a large file's checksum is computed takes effect after the chunk being read:
// the rest of the file is not read, the listing ends as cancelled, and no checksum failure is
// reported for the file the user stopped.
TEST_F(WalkTest, CancelDuringAChecksumStopsAfterTheChunkBeingRead)
{
    constexpr int kChunks = 40;
    // 40 chunks of 64000 bytes, 2,560,000 bytes in all.
    Put(QStringLiteral("large.dat"), QByteArray(kChunks * 64000, 'l'));
    m_params->CheckFile = CheckPath();
    m_params->ChecksumEnabled = true;
    (void)m_params->CheckFileData.Load(CheckPath());
    AddJob(Source(), Target());
    // Set once the RunContext exists below; the hook dereferences it, so it must be set before the
    // run starts.
    RunContext *running = nullptr;
    auto reads = std::make_shared<std::atomic<int>>(0);
    auto readsAfterCancel = std::make_shared<std::atomic<int>>(0);
    // The hook is called for reads through the fault layer: the third read requests the cancel,
    // and reads after it are counted separately.
    platform::fault::SetStall(platform::fault::Operation::Read, [&running, reads, readsAfterCancel](const QString &) {
        if (running->IsCancelled())
            ++*readsAfterCancel;
        else if (++*reads == 3)
            running->RequestCancel();
    });

    RunContext run(*m_params, Observer(), Presentation::Headless);
    running = &run;
    RunController(run).Run();
    // Clearing the hook keeps it from running in later tests.
    platform::fault::ClearStalls();

    EXPECT_EQ(reads->load(), 3);
    // The reads after the cancel are the job's record files being gathered; the checksum
    // would have read the 37 chunks left.
    EXPECT_LT(readsAfterCancel->load(), kChunks / 4);
    // The listing reports the cancel as an error, no information message names large.dat, and the
    // file is not copied.
    EXPECT_TRUE(MessagesOfKind(MessageKind::Error).contains(LoadStr(TextId::ListingCancelledError)));
    for (const QString &text : MessagesOfKind(MessageKind::Information))
        EXPECT_FALSE(text.contains(QStringLiteral("large.dat"))) << text.toStdString();
    EXPECT_FALSE(Exists(Target() + QStringLiteral("/large.dat")));
}

// An excluded directory may be a mount that hangs or a tree the user keeps away from the
// backup on purpose: it is never opened, not even by the listing ahead of the walk.
TEST_F(WalkTest, ExcludedDirectoriesAreNeverOpened)
{
    // Many of them, so that the listing ahead would get to some before the walk refuses them.
    constexpr int kExcluded = 300;
    Put(QStringLiteral("keep/a.txt"));
    for (int i = 0; i < kExcluded; ++i)
        Put(QStringLiteral("skip%1/b.txt").arg(i));
    // Non-blocking, so reading an empty event queue fails instead of waiting.
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // Each excluded directory is watched for IN_OPEN, so any open would queue an event.
    for (int i = 0; i < kExcluded; ++i)
        ASSERT_GE(inotify_add_watch(watcher, Encoded(Source() + QStringLiteral("/skip%1").arg(i)).constData(), IN_OPEN), 0);
    m_params->DirExcludeList = {QStringLiteral("*/skip*")};
    AddJob(Source(), Target());

    Run();

    EXPECT_EQ(FinalRecord().FilesDone, 1);
    EXPECT_EQ(FinalRecord().SkippedDirectories, kExcluded);
    char events[4096];
    // read returns a negative value only while no event was queued, that is, when no watched
    // directory was opened.
    EXPECT_LT(::read(watcher, events, sizeof events), 0) << "an excluded directory was opened";
    ::close(watcher);
}
