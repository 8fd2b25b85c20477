/*
 * Tests CompareFiles on the job that CopyFixture prepares: Describe names a source and a target
 * under the fixture's directory, CompareFiles returns whether their bytes match, and a failure is
 * left in job.Record.MessageText. Parameter tables cover equal and unequal contents and lengths,
 * and system errors injected through platform::fault at the nth open or read. Other cases check
 * the run's cancel flag, that the size the listing gave is not taken as the end, and the pane
 * events the observer receives while large sparse files are compared block by block.
 */
#include "CopyFixture.h"

#include "engine/CUtil.h"
#include "engine/CompareFiles.h"
#include "platform/FaultInjection.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

namespace {

using testfiles::Pattern;
using testfiles::WriteFile;

constexpr qint64 kMiB = 1024 * 1024;

// Returns a copy with one byte XORed with 0x5a, which always changes it since the mask is nonzero,
// while the length stays the same; the array is taken by value, so the caller's copy is untouched.
QByteArray WithByteChanged(QByteArray content, qsizetype at)
{
    content[at] = char(content[at] ^ 0x5a);
    return content;
}

struct CompareRow {
    const char *label;
    QByteArray source;
    QByteArray target;
    // Otherwise the text id of the expected message, formatted with kT and the two paths; the rows
    // use 321 where bytes differ and 322 where the lengths differ.
    int expectedString; // 0: equal
};

class CompareContents : public CopyFixture, public ::testing::WithParamInterface<CompareRow> {};

TEST_P(CompareContents, TellsEqualFromDifferentBytesAndDifferentLengths)
{
    const CompareRow &row = GetParam();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), row.source));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), row.target));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));

    const bool equal = CompareFiles(job);

    EXPECT_EQ(equal, row.expectedString == 0);
    // An equal comparison leaves the message empty; a mismatch message takes kT, the source path
    // and the target path, in that order.
    const QString expected = row.expectedString == 0
        ? QString()
        : FormatStr(row.expectedString, {kT, Path(QStringLiteral("src")), Path(QStringLiteral("dst"))});
    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText), expected);
    // A mismatch goes only into the record's text, never to the observer as a message.
    EXPECT_TRUE(observer.Messages().empty());
}

// Built once so that the changed and shortened variants in the rows come from the same bytes.
const QByteArray kFiveMiB = Pattern(5 * kMiB);

// Changing the first or the last byte shows that a difference is found at either end. Shortening
// by one byte or by a whole MiB, lengthening and emptying the target all give 322, even where the
// shorter file is a prefix of the longer one.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompareContents,
    ::testing::Values(CompareRow{"bothEmpty", QByteArray(), QByteArray(), 0},
                      CompareRow{"equalSmall", QByteArray("same"), QByteArray("same"), 0},
                      CompareRow{"equalOverSeveralBlocks", Pattern(9 * kMiB + 3), Pattern(9 * kMiB + 3), 0},
                      CompareRow{"firstByteDiffers", kFiveMiB, WithByteChanged(kFiveMiB, 0), 321},
                      CompareRow{"lastByteDiffers", kFiveMiB, WithByteChanged(kFiveMiB, 5 * kMiB - 1), 321},
                      CompareRow{"targetShorterByOne", kFiveMiB, kFiveMiB.left(5 * kMiB - 1), 322},
                      CompareRow{"targetShorterByABlock", kFiveMiB, kFiveMiB.left(4 * kMiB), 322},
                      CompareRow{"targetLonger", QByteArray("abc"), QByteArray("abcd"), 322},
                      CompareRow{"targetEmpty", QByteArray("abc"), QByteArray(), 322}),
    [](const auto &info) { return std::string(info.param.label); });

using CompareFilesTest = CopyFixture;

TEST_F(CompareFilesTest, SourceLargerThanListedIsStillComparedToTheEnd)
{
    const QByteArray content = Pattern(3 * kMiB);
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), content));
    // The only difference lies two bytes before the end, far past the 10 bytes the record will
    // claim.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), WithByteChanged(content, 3 * kMiB - 2)));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    job.Record.FileSize = 10; // the listing saw a small file

    // Only a read up to the real end can find that byte, so a false result shows that the listed
    // size is not used as the limit.
    EXPECT_FALSE(CompareFiles(job));
    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(TextId::CompareFailed, {kT, Path(QStringLiteral("src")), Path(QStringLiteral("dst"))}));
}

struct SystemFailureRow {
    const char *label;
    bool targetMissing;
    platform::fault::Operation operation;
    int nthCall; // 0: no fault
    // The errno the armed fault injects, or the one the system gives for the missing target; the
    // message is kT followed by its error text.
    int expectedError;
};

class CompareSystemFailure : public CopyFixture, public ::testing::WithParamInterface<SystemFailureRow> {};

TEST_P(CompareSystemFailure, GivesTheSystemsReasonWithoutAFileName)
{
    const SystemFailureRow row = GetParam();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    if (!row.targetMissing) {
        ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("abc")));
    }
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // Arm makes the nthCall-th call of that operation fail with the given error. The labels take
    // the first read to be the source's and the second the target's; the expected message is the
    // same either way.
    if (row.nthCall > 0)
        platform::fault::Arm(row.operation, row.nthCall, row.expectedError);

    EXPECT_FALSE(CompareFiles(job));

    // Unlike the mismatch messages, this text holds only kT and the system's reason, with no
    // paths.
    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText), kT + QStringLiteral(" ") + CUtil::GetErrorText(row.expectedError));
}

// The missing target needs no armed fault: opening it fails with ENOENT on its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, CompareSystemFailure,
    ::testing::Values(SystemFailureRow{"targetMissing", true, platform::fault::Operation::Open, 0, ENOENT},
                      SystemFailureRow{"sourceOpen", false, platform::fault::Operation::Open, 1, EACCES},
                      SystemFailureRow{"sourceRead", false, platform::fault::Operation::Read, 1, EIO},
                      SystemFailureRow{"targetRead", false, platform::fault::Operation::Read, 2, EIO}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(CompareFilesTest, CancelFlagStopsAfterTheBlockInProgress)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("abc")));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // The cancel is requested before the call, so even equal files give false.
    run.RequestCancel();

    EXPECT_FALSE(CompareFiles(job));
    // Compared without WithoutTimeStamp, so the cancel message has to be the bare text with no
    // time stamp in front.
    EXPECT_EQ(job.Record.MessageText, FormatStr(TextId::CompareCancelled, {}));
}

TEST_F(CompareFilesTest, LargeFileReportsEveryBlockUpToItsSize)
{
    const qint64 size = 60 * kMiB + 7;
    // The 7 extra bytes leave a short last block, so the last report must reach the exact size and
    // not a multiple of the block.
    MakeSparse(QStringLiteral("src"), size);
    MakeSparse(QStringLiteral("dst"), size);
    Describe(QStringLiteral("src"), QStringLiteral("dst"));

    EXPECT_TRUE(CompareFiles(job));

    // Exactly one start event is expected, and its whole mask is checked: the percentage and bar
    // bits as well as the bits it was selected by.
    const auto starts = PanesWith(UPD_ACT_COMPARE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF | UPD_SOURCE | UPD_TARGET);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].mask, UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF | UPD_TARGET
                                  | UPD_SOURCE | UPD_ACT_COMPARE);
    qint64 last = 0;
    int blocks = 0;
    // Block events are the panes whose mask is exactly the percentage and bar bits; FileBytesDone
    // must grow strictly from one to the next.
    for (const auto &pane : observer.Panes()) {
        if (pane.mask != (UPD_PCT2_FILE | UPD_BAR2_FILE))
            continue;
        EXPECT_GT(pane.record.FileBytesDone, last);
        last = pane.record.FileBytesDone;
        ++blocks;
    }
    EXPECT_EQ(last, size);
    // At least two block events show that progress is sent during the comparison, not only at its
    // end.
    EXPECT_GE(blocks, 2);
}

TEST_F(CompareFilesTest, CancelInTheMiddleOfALargeComparison)
{
    MakeSparse(QStringLiteral("src"), 60 * kMiB);
    MakeSparse(QStringLiteral("dst"), 60 * kMiB);
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // The hook runs on every pane event, so the cancel is requested as soon as the first block has
    // been reported.
    observer.PaneHook = [&](const CProgressData &record) {
        if (record.Mask == (UPD_PCT2_FILE | UPD_BAR2_FILE))
            run.RequestCancel();
    };

    EXPECT_FALSE(CompareFiles(job));

    EXPECT_EQ(job.Record.MessageText, FormatStr(TextId::CompareCancelled, {}));
    // FileBytesDone stays below the size, so the comparison stopped before the end.
    EXPECT_LT(job.Record.FileBytesDone, 60 * kMiB);
}

TEST_F(CompareFilesTest, SmallFileSendsNoPaneEventWithoutTheRefreshTick)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("abc")));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));

    // With Refresh at the fixture's value, a 3-byte comparison sends no pane event at all.
    EXPECT_TRUE(CompareFiles(job));
    EXPECT_TRUE(observer.Panes().empty());

    // Setting Refresh to 1 makes the same comparison send its start event and its single block
    // event, which ends at 3 bytes.
    job.Record.Refresh = 1;
    EXPECT_TRUE(CompareFiles(job));
    ASSERT_EQ(observer.Panes().size(), 2u); // the start and the one block
    EXPECT_EQ(observer.Panes()[1].record.FileBytesDone, 3);
}

TEST_F(CompareFilesTest, CompressedFileReportsProgressAgainstTheArchiveSize)
{
    const qint64 size = 60 * kMiB;
    MakeSparse(QStringLiteral("src.zip"), size);
    MakeSparse(QStringLiteral("dst.zip"), size);
    Describe(QStringLiteral("src.zip"), QStringLiteral("dst.zip"));
    // FileSize holds the unpacked size of 1000 while both files on disk are 60 MiB; with
    // Compressed set, the last block must reach CompressedSize.
    job.Record.FileSize = 1000; // the file before compression
    job.Record.Compressed = 1;
    job.Record.CompressedSize = size;

    EXPECT_TRUE(CompareFiles(job));

    const auto blocks = PanesWith(UPD_PCT2_FILE | UPD_BAR2_FILE);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks.back().record.FileBytesDone, size);
}

} // namespace
