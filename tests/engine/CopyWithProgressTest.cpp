/*
 * Tests copying one file with CopyWithProgress followed by PublishCopy. The checks cover the
 * progress panes the observer receives, the job.Record fields left behind and what ends up at the
 * target path. A parameterised test varies file size and Refresh to find when start, chunk and
 * time-estimate panes appear. The other tests cover a record with leftover values, a source that
 * is missing, a cancel requested before the copy, and a read-only target whose attributes cannot
 * be changed. Each test calls Describe on the fixture to name source and target before running
 * CopyAndPublish.
 */
#include "CopyFixture.h"

#include "engine/CUtil.h"
#include "engine/CopyWithProgress.h"
#include "platform/FaultInjection.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>

namespace {

using testfiles::PathPresent;
using testfiles::ReadFile;
using testfiles::WriteFile;

// Panes are matched on their exact mask, so a start pane with one flag more or fewer falls into
// the chunk branch and fails there.
constexpr quint64 kStartMask = UPD_PCT2_FILE | UPD_BAR2_FILE | UPD_BAR2_RESET | UPD_COUNT_FILE_OF | UPD_TARGET
                               | UPD_SOURCE | UPD_ACT_COPY;
constexpr quint64 kChunkMask = UPD_PCT2_FILE | UPD_BAR2_FILE;

// The copy as the pipeline makes it when nothing checks it in between.
bool CopyAndPublish(JobContext &job)
{
    platform::StagedFile staged;
    // && short-circuits, so PublishCopy runs only after CopyWithProgress returns true, and a
    // failed copy is never published; the StagedFile exists only for this one call.
    return CopyWithProgress(job, platform::CopyTimes::Modification, staged, nullptr) && PublishCopy(job, staged);
}

// One table row: source size in bytes, the value put into job.Record.Refresh, and whether a start
// pane and chunk panes are expected.
struct ProgressRow {
    const char *label;
    qint64 size;
    int refresh;
    bool expectStart;
    bool expectChunks;
};

class CopyProgress : public CopyFixture, public ::testing::WithParamInterface<ProgressRow> {};

TEST_P(CopyProgress, EventsOnlyForLargeFilesOrOnTheRefreshTick)
{
    const ProgressRow row = GetParam();
    MakeSparse(QStringLiteral("src"), row.size);
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    job.Record.Refresh = row.refresh;

    ASSERT_TRUE(CopyAndPublish(job));

    // Each pane is classified by its exact mask as start, time estimate or chunk; any other mask
    // fails the chunk check.
    const auto panes = observer.Panes();
    std::vector<qint64> chunkBytes;
    int starts = 0;
    int estimates = 0;
    for (const auto &pane : panes) {
        if (pane.mask == kStartMask) {
            ++starts;
            EXPECT_EQ(pane.record.FileBytesDone, 0);
            EXPECT_EQ(pane.record.SourcePath, Path(QStringLiteral("src")));
            EXPECT_EQ(pane.record.TargetPath, Path(QStringLiteral("dst")));
        } else if (pane.mask == UPD_TIME_BYTES) {
            // The estimate within a large file counts the bytes of the file copied so far (the
            // job had copied nothing before).
            ++estimates;
            EXPECT_GT(pane.record.FileBytesDone, 0);
            EXPECT_EQ(pane.record.BytesDone, pane.record.FileBytesDone);
        } else {
            EXPECT_EQ(pane.mask, kChunkMask);
            chunkBytes.push_back(pane.record.FileBytesDone);
        }
    }
    EXPECT_EQ(starts, row.expectStart ? 1 : 0);
    EXPECT_EQ(!chunkBytes.empty(), row.expectChunks);
    // Estimates come with chunks: a row that expects chunks must also yield at least one
    // UPD_TIME_BYTES pane, and a row that does not expect chunks yields neither.
    EXPECT_EQ(estimates > 0, row.expectChunks);
    if (row.expectChunks) {
        // Chunk byte counts never decrease, start above zero and end at the full size, for example
        // 52428801 in the aboveThreshold row.
        EXPECT_TRUE(std::is_sorted(chunkBytes.begin(), chunkBytes.end()));
        EXPECT_GT(chunkBytes.front(), 0);
        EXPECT_EQ(chunkBytes.back(), row.size);
    }
    // The published target keeps the source's mode.
    EXPECT_EQ(testfiles::Mode(Path(QStringLiteral("dst"))), testfiles::Mode(Path(QStringLiteral("src"))));
}

// A 1000-byte file gets no panes with refresh 0 and only the start pane with refresh 1; 52428800
// bytes still gets nothing, while one byte more gets start, chunk and estimate panes. The lambda
// names each instance after its label.
INSTANTIATE_TEST_SUITE_P(Rows, CopyProgress,
                         ::testing::Values(ProgressRow{"small", 1000, 0, false, false},
                                           ProgressRow{"smallOnRefresh", 1000, 1, true, false},
                                           ProgressRow{"atThreshold", 52428800, 0, false, false},
                                           ProgressRow{"aboveThreshold", 52428801, 0, true, true}),
                         [](const auto &info) { return std::string(info.param.label); });

using CopyWithProgressTest = CopyFixture;

TEST_F(CopyWithProgressTest, StartsWithAnEmptyMessageAndNoFileBytes)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // Leftover values: afterwards MessageText must be empty and FileBytesDone must read 0, even
    // though 3 bytes were copied.
    job.Record.MessageText = QStringLiteral("left over");
    job.Record.FileBytesDone = 77;

    ASSERT_TRUE(CopyAndPublish(job));

    EXPECT_TRUE(job.Record.MessageText.isEmpty());
    EXPECT_EQ(job.Record.FileBytesDone, 0);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("dst"))), QByteArray("abc"));
}

TEST_F(CopyWithProgressTest, FailureLeavesTheReasonInTheMessageTextAndSendsNoMessage)
{
    Describe(QStringLiteral("."), QStringLiteral("dst")); // a directory is no file to copy
    // The source is replaced after Describe, so the expected failure names "missing" and ENOENT.
    job.Record.SourcePath = Path(QStringLiteral("missing"));

    ASSERT_FALSE(CopyAndPublish(job));

    // The message is compared after WithoutTimeStamp, against the CopyFailed text built from kT,
    // both paths and the error text.
    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(TextId::CopyFailed, {kT, Path(QStringLiteral("missing")), Path(QStringLiteral("dst")), CUtil::GetErrorText(ENOENT)}));
    // On failure the reason stays only in the record; the observer receives no message, and no
    // target is created.
    EXPECT_TRUE(observer.Messages().empty());
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("dst"))));
}

TEST_F(CopyWithProgressTest, CancelBeforeTheCopyStillStopsASmallFile)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // A cancel requested before the copy starts still stops a 3-byte file with ECANCELED, and
    // nothing appears at the target.
    run.RequestCancel();

    ASSERT_FALSE(CopyAndPublish(job));

    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(TextId::CopyFailed, {kT, Path(QStringLiteral("src")), Path(QStringLiteral("dst")), CUtil::GetErrorText(ECANCELED)}));
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("dst"))));
}

TEST_F(CopyWithProgressTest, ReadOnlyTargetThatCannotBeMadeWritableIsAFailureWithoutANotice)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("new")));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("old"), 0444));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    // Only the first SetAttributes call fails, with EPERM; the message is still expected to report
    // EACCES, and the old content "old" must stay in place.
    platform::fault::Arm(platform::fault::Operation::SetAttributes, 1, EPERM);

    ASSERT_FALSE(CopyAndPublish(job));

    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(TextId::CopyFailed, {kT, Path(QStringLiteral("src")), Path(QStringLiteral("dst")), CUtil::GetErrorText(EACCES)}));
    EXPECT_TRUE(observer.Messages().empty());
    EXPECT_EQ(ReadFile(Path(QStringLiteral("dst"))), QByteArray("old"));
}

} // namespace
