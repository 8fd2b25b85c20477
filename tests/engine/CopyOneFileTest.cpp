/*
 * Exercises CopyOneFile, the step that copies one described file for a job, against real files in
 * the fixture's temporary directory. Each test writes its files, fills job.Record through
 * Describe, sets options on params, may arm a platform fault or a pane hook, and calls CopyOneFile
 * with a target-root state and a checksum. It then examines the target, the observer's messages,
 * the record's counters, and the log, retry and copied lists read back through Finish.
 * Parameterized suites run the same steps over tables of comparison failures, copy errors,
 * archive-bit cases, deferred source deletion, and file names that a list line cannot carry as
 * they are. Tests that read the lists back call OpenLists before the copy.
 */
#include "CopyFixture.h"

#include "engine/CUtil.h"
#include "engine/CopyOneFile.h"
#include "engine/RecordPathText.h"
#include "platform/Attributes.h"
#include "platform/FaultInjection.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>
#include <fcntl.h>

namespace {

using testfiles::Bytes;
using testfiles::PathPresent;
using testfiles::ReadFile;
using testfiles::WriteFile;

// Eight MiB. A file of 2 * kChunk + 5 bytes, which is 16777221 bytes, spans two full chunks and a
// third of 5 bytes, so the test named for the second chunk can fail a call that falls in the
// middle of the file.
constexpr qint64 kChunk = 8 * 1024 * 1024;

// The result of stat is not checked. On failure the zero-initialized struct comes back, so a
// missing file shows size, mode and times of 0, and the caller's comparisons fail instead of
// reading indeterminate fields.
struct stat StatOf(const QString &path)
{
    struct stat st{};
    ::stat(Bytes(path).constData(), &st);
    return st;
}

void SetTimes(const QString &path, timespec access, timespec modification)
{
    // utimensat takes the access time first and the modification time second; flags 0 means a
    // symbolic link at the path is followed.
    const timespec stamps[2] = {access, modification};
    // A failing ASSERT here returns only from this helper. The calling test goes on, and its later
    // checks on the times fail.
    ASSERT_EQ(::utimensat(AT_FDCWD, Bytes(path).constData(), stamps, 0), 0);
}

bool ArchiveAttributeSet(const QString &path)
{
    const platform::Result<quint32> attributes = platform::GetAttributes(path);
    // A path whose attributes cannot be read counts as not having the archive bit, so the ASSERT
    // in the archive test fails rather than passing by accident.
    return attributes && (*attributes & platform::kAttributeArchive) != 0;
}

using CopyOneFileTest = CopyFixture;

TEST_F(CopyOneFileTest, PlainCopyCarriesContentTimesAndModeAndListsTheSource)
{
    const QByteArray content = testfiles::Pattern(300000);
    // Mode 0640 is checked on the target later. The mask 07777 there leaves out the file-type bits
    // of st_mode.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.bin")), content, 0640));
    // Both times get distinct nanosecond parts, so a copy that drops sub-second precision or swaps
    // access and modification time is caught.
    SetTimes(Path(QStringLiteral("src.bin")), timespec{1500000000, 123456789}, timespec{1600000000, 987654321});
    OpenLists();
    Describe(QStringLiteral("src.bin"), QStringLiteral("dst.bin"));

    // TargetRoot::Present and an empty checksum are the plain case; later tests vary both.
    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    // Both are examined before anything reads them again and moves their access times.
    const struct stat source = StatOf(Path(QStringLiteral("src.bin")));
    const struct stat target = StatOf(Path(QStringLiteral("dst.bin")));
    EXPECT_EQ(target.st_mode & 07777, 0640u);
    EXPECT_EQ(target.st_mtim.tv_sec, 1600000000);
    EXPECT_EQ(target.st_mtim.tv_nsec, 987654321);
    // The target's access time must equal the source's as read after the copy, because the copy's
    // reads may have moved the source's access time away from the value set before.
    EXPECT_EQ(target.st_atim.tv_sec, source.st_atim.tv_sec);
    EXPECT_EQ(target.st_atim.tv_nsec, source.st_atim.tv_nsec);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("dst.bin"))), content);
    EXPECT_EQ(job.Record.FilesDone, 1);
    EXPECT_EQ(job.Record.BytesDone, 300000);
    // One file of 300000 bytes counts as uncompressed with no compressed bytes, because Describe
    // sets Compressed and CompressedSize to 0.
    EXPECT_EQ(job.Record.UncompressedFiles, 1);
    EXPECT_EQ(job.Record.CompressedBytes, 0);
    EXPECT_EQ(job.Record.ErrorCount, 0);
    EXPECT_TRUE(observer.Messages().empty());
    // The copied list receives the source path, not the target, as one UTF-16LE line ending in CR
    // LF. A clean copy leaves the retry list and the log empty.
    EXPECT_EQ(Finish(job.CopiedList, QStringLiteral("copied.txt")), Utf16Line(Path(QStringLiteral("src.bin"))));
    EXPECT_TRUE(Finish(job.RetryList, QStringLiteral("retry.txt")).isEmpty());
    EXPECT_TRUE(Finish(job.Log, QStringLiteral("log.txt")).isEmpty());
}

TEST_F(CopyOneFileTest, TwoEmptyFilesCompareEqual)
{
    // A zero-length source checks that the comparison accepts two empty reads and still counts the
    // file as done. No lists are opened, because nothing here reads them back.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("empty")), QByteArray()));
    params.CompareAfterCopy = true;
    Describe(QStringLiteral("empty"), QStringLiteral("copy"));

    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));
    EXPECT_TRUE(PathPresent(Path(QStringLiteral("copy"))));
    EXPECT_EQ(job.Record.FilesDone, 1);
}

// The source changes between the copy and the comparison (inside the comparison's first pane
// event), which makes the comparison fail at a known place.
enum class SourceChange { OverwriteFirstByte, Append };

// One row holds how the source is changed, whether a failed file's target is to be deleted,
// whether an older target already exists, and the string id that the expected error message is
// formatted from.
struct CompareFailureRow {
    SourceChange change;
    bool deleteTargetOnError;
    bool previousTarget;
    int expectedString;
};

class CompareFailure : public CopyFixture, public ::testing::WithParamInterface<CompareFailureRow> {};

// A rejected copy never takes the target's name, whatever DeleteTargetOnError says: a new
// target does not appear, and a previous backup stays as it was.
TEST_P(CompareFailure, IsAnErrorWithARetryLineAndNeverReplacesTheTarget)
{
    const CompareFailureRow row = GetParam();
    const QString source = Path(QStringLiteral("src.txt"));
    const QString target = Path(QStringLiteral("dst.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("original content")));
    if (row.previousTarget) {
        ASSERT_TRUE(WriteFile(target, QByteArray("previous backup")));
    }
    params.CompareAfterCopy = true;
    params.DeleteTargetOnError = row.deleteTargetOnError;
    (void)params.CheckFileData.Load(Path(QStringLiteral("check.txt")));
    // Seeds a check-file entry under the target's path, so the test can show that the failed copy
    // removes it.
    params.CheckFileData.SetEntry(target, 1, 2, QString());
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    // Describe leaves Refresh at 0. This test sets it to 1 before relying on pane events raised
    // during the comparison, as the other tests that hook the comparison do.
    job.Record.Refresh = 1;
    // Runs on the worker's thread while the copy waits. Events without UPD_ACT_COMPARE, such as
    // the copy's own progress, pass untouched, so the copy reads the original text and only the
    // comparison sees the change. Later comparison events write the same bytes again.
    observer.PaneHook = [&](const CProgressData &record) {
        if (!(record.Mask & UPD_ACT_COMPARE))
            return;
        // The first variant keeps the length and differs only in the first byte. The second makes
        // the source longer than the copy. The rows expect string id 321 for the first and 322 for
        // the second.
        const QByteArray changed = row.change == SourceChange::Append ? QByteArray("original content, longer now")
                                                                      : QByteArray("Original content");
        ASSERT_TRUE(WriteFile(source, changed));
    };

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // kT stands where the message's time stamp goes, matching what WithoutTimeStamp makes of the
    // real text.
    const QString expected = FormatStr(row.expectedString, {kT, source, target});
    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(errors[0].text), expected);
    EXPECT_EQ(job.Record.ErrorCount, 1);
    // One failure is counted both in the job's record and in the run, and no file is counted as
    // done.
    EXPECT_EQ(run.ErrorCount(), 1);
    EXPECT_EQ(job.Record.FilesDone, 0);
    // Without a previous target the name must not exist afterwards. With one, it must still hold
    // its old bytes.
    EXPECT_EQ(PathPresent(target), row.previousTarget);
    if (row.previousTarget) {
        EXPECT_EQ(ReadFile(target), QByteArray("previous backup"));
    }
    // Only src.txt and, when it was there before, the old dst.txt may remain, so any staged copy
    // left beside the target makes this check fail.
    const QStringList expectedEntries = row.previousTarget
        ? QStringList({QStringLiteral("dst.txt"), QStringLiteral("src.txt")})
        : QStringList({QStringLiteral("src.txt")});
    EXPECT_EQ(DirectoryEntries(), expectedEntries) << "no staged copy is left beside the target";
    EXPECT_FALSE(params.CheckFileData.FindEntry(target).has_value());
    // The log holds the same error text as one record line. The retry list holds source|target so
    // that a later run can try the pair again, and the copied list stays empty.
    EXPECT_EQ(WithoutTimeStamp(Utf16Text(Finish(job.Log, QStringLiteral("log.txt")))), RecordLine(expected));
    EXPECT_EQ(Finish(job.RetryList, QStringLiteral("retry.txt")), Utf16Line(source + QStringLiteral("|") + target));
    EXPECT_TRUE(Finish(job.CopiedList, QStringLiteral("copied.txt")).isEmpty());
}

// Each change kind appears once with DeleteTargetOnError on and once off, and the previous target
// is present in two rows and absent in two.
INSTANTIATE_TEST_SUITE_P(Rows, CompareFailure,
                         ::testing::Values(CompareFailureRow{SourceChange::OverwriteFirstByte, true, false, 321},
                                           CompareFailureRow{SourceChange::OverwriteFirstByte, false, true, 321},
                                           CompareFailureRow{SourceChange::Append, true, true, 322},
                                           CompareFailureRow{SourceChange::Append, false, false, 322}),
                         [](const auto &info) {
                             // Instance names are built from the row. For example, the first row
                             // becomes differentDeleteOnErrorNew. The Append rows are named
                             // shorter, since the copy is then shorter than the changed source.
                             return std::string(info.param.change == SourceChange::Append ? "shorter" : "different")
                                 + (info.param.deleteTargetOnError ? "DeleteOnError" : "Keep")
                                 + (info.param.previousTarget ? "OverPrevious" : "New");
                         });

// The rejected copy had no name, so nothing under a name has to be made writable or deleted:
// the failure is the comparison's error line alone.
TEST_F(CopyOneFileTest, RejectedReadOnlyCopyVanishesWithoutFurtherLines)
{
    // The source has mode 0444, so a copy that carried the mode over is read-only when it is
    // rejected.
    const QString source = Path(QStringLiteral("src.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("abc"), 0444));
    params.CompareAfterCopy = true;
    params.DeleteTargetOnError = true;
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    job.Record.Refresh = 1;
    observer.PaneHook = [&](const CProgressData &record) {
        if (record.Mask & UPD_ACT_COMPARE) {
            // Keeps mode 0444 and a length of 3 bytes, so only the content differs from what was
            // copied.
            ASSERT_TRUE(WriteFile(source, QByteArray("xyz"), 0444));
        }
    };

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // No target appears, no information line appears (such as the read-only notice of the next
    // test), and the log holds exactly one line.
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("dst.txt"))));
    EXPECT_TRUE(MessagesOfKind(MessageKind::Information).empty());
    EXPECT_EQ(job.Record.ErrorCount, 1);
    const QString log = Utf16Text(Finish(job.Log, QStringLiteral("log.txt")));
    EXPECT_EQ(log.count(u'\n'), 1) << "only the comparison's error line is logged";
}

TEST_F(CopyOneFileTest, ReadOnlyExistingTargetIsOverwrittenAfterAnInformationLine)
{
    const QString target = Path(QStringLiteral("dst.txt"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("new"), 0644));
    // The existing target is read-only, with content and length different from the source.
    ASSERT_TRUE(WriteFile(target, QByteArray("old and read-only"), 0444));
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));

    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    EXPECT_EQ(ReadFile(target), QByteArray("new"));
    // The target ends with the source's mode 0644, not with its old 0444.
    EXPECT_EQ(testfiles::Mode(target), 0644u);
    const auto messages = observer.Messages();
    // Exactly one message, of kind Information, naming the target. The error count stays 0 and the
    // log stays empty, so this notice reaches the observer but not the log.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Information);
    EXPECT_EQ(WithoutTimeStamp(messages[0].text), FormatStr(TextId::ReadOnlyFlagCleared, {kT, target}));
    EXPECT_EQ(job.Record.ErrorCount, 0);
    EXPECT_TRUE(Finish(job.Log, QStringLiteral("log.txt")).isEmpty());
}

TEST_F(CopyOneFileTest, CancelInTheMiddleOfALargeFileFailsItAndLeavesNoPartialTarget)
{
    // A 60 MiB sparse source makes the copy raise several progress events, so the cancel can land
    // between the file's first byte and its last.
    MakeSparse(QStringLiteral("big"), 60 * 1024 * 1024);
    params.DeleteTargetOnError = true;
    OpenLists();
    Describe(QStringLiteral("big"), QStringLiteral("big.copy"));
    qint64 bytesAtCancel = -1;
    observer.PaneHook = [&](const CProgressData &record) {
        // A mask equal to exactly the file percentage and bar bits selects a progress event within
        // the file. The bytesAtCancel < 0 guard makes the byte count be taken, and the cancel
        // requested, only once.
        if (record.Mask == (UPD_PCT2_FILE | UPD_BAR2_FILE) && bytesAtCancel < 0) {
            bytesAtCancel = record.FileBytesDone;
            // The cancel is requested on the run from inside the event on the worker's thread. The
            // copy then fails with ECANCELED, which the expected message text below spells out.
            run.RequestCancel();
        }
    };

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // A byte count strictly between 0 and the file size shows that the cancel fell inside the
    // file, not before or after it.
    EXPECT_GT(bytesAtCancel, 0);
    EXPECT_LT(bytesAtCancel, job.Record.FileSize);
    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(errors[0].text),
              FormatStr(TextId::CopyFailed, {kT, job.Record.SourcePath, job.Record.TargetPath, CUtil::GetErrorText(ECANCELED)}));
    // With DeleteTargetOnError set, no partial big.copy remains, and the source keeps its full 60
    // MiB.
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("big.copy"))));
    EXPECT_EQ(StatOf(Path(QStringLiteral("big"))).st_size, 60 * 1024 * 1024);
    // The retry line is built from ListedSource and ListedTarget, which Describe sets equal to the
    // two paths here.
    EXPECT_EQ(Finish(job.RetryList, QStringLiteral("retry.txt")),
              Utf16Line(job.Record.ListedSource + QStringLiteral("|") + job.Record.ListedTarget));
    EXPECT_TRUE(Finish(job.CopiedList, QStringLiteral("copied.txt")).isEmpty());
}

// The parameter is the errno that the armed fault returns.
class CopyFault : public CopyFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CopyFault, InTheSecondChunkIsAnErrorThatLosesNothingElse)
{
    const int error = GetParam();
    MakeSparse(QStringLiteral("first"), 2 * kChunk + 5);
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("second")), QByteArray("second file")));
    (void)params.CheckFileData.Load(Path(QStringLiteral("check.txt")));
    params.CheckFileData.SetEntry(Path(QStringLiteral("first.copy")), 1, 2, QString());
    OpenLists();
    Describe(QStringLiteral("first"), QStringLiteral("first.copy"));
    // Fails the second CopyData call with the row's errno, after the first chunk has already been
    // written.
    platform::fault::Arm(platform::fault::Operation::CopyData, 2, error);

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));
    const QString failedLine
        = FormatStr(TextId::CopyFailed, {kT, Path(QStringLiteral("first")), Path(QStringLiteral("first.copy")), CUtil::GetErrorText(error)});

    // The same job then copies another file, which shows the failure left the job usable. The
    // second copy succeeds and raises no second error.
    Describe(QStringLiteral("second"), QStringLiteral("second.copy"));
    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    EXPECT_FALSE(PathPresent(Path(QStringLiteral("first.copy"))));
    EXPECT_EQ(StatOf(Path(QStringLiteral("first"))).st_size, 2 * kChunk + 5);
    EXPECT_EQ(ReadFile(Path(QStringLiteral("second.copy"))), QByteArray("second file"));
    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(errors[0].text), failedLine);
    EXPECT_EQ(job.Record.ErrorCount, 1);
    // The counters cover both calls. FilesDone is 1 and BytesDone is 11, the length of "second
    // file", so the failed first file adds nothing; the single error is the first file's.
    EXPECT_EQ(job.Record.FilesDone, 1);
    EXPECT_EQ(job.Record.BytesDone, 11);
    // The check-file entry seeded for first.copy is gone after its copy failed.
    EXPECT_FALSE(params.CheckFileData.FindEntry(Path(QStringLiteral("first.copy"))).has_value());
    EXPECT_EQ(WithoutTimeStamp(Utf16Text(Finish(job.Log, QStringLiteral("log.txt")))), RecordLine(failedLine));
    EXPECT_EQ(Finish(job.RetryList, QStringLiteral("retry.txt")),
              Utf16Line(Path(QStringLiteral("first")) + QStringLiteral("|") + Path(QStringLiteral("first.copy"))));
    // Only the second file's source path reaches the copied list.
    EXPECT_EQ(Finish(job.CopiedList, QStringLiteral("copied.txt")), Utf16Line(Path(QStringLiteral("second"))));
}

// Runs once with a full-disk error and once with an I/O error.
INSTANTIATE_TEST_SUITE_P(Errors, CopyFault, ::testing::Values(ENOSPC, EIO));

TEST_F(CopyOneFileTest, FailedCopyKeepsThePreviousTargetEvenWithDeleteTargetOnError)
{
    const QString target = Path(QStringLiteral("dst.txt"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("new")));
    ASSERT_TRUE(WriteFile(target, QByteArray("previous copy")));
    params.DeleteTargetOnError = true;
    params.CompareAfterCopy = true;
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    platform::fault::Arm(platform::fault::Operation::Open, 1, EIO); // the source cannot be opened

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // Even with DeleteTargetOnError and CompareAfterCopy set, the old target keeps its content
    // when the source could not be opened.
    EXPECT_EQ(ReadFile(target), QByteArray("previous copy"));
    ASSERT_EQ(MessagesOfKind(MessageKind::Error).size(), 1u);
}

TEST_F(CopyOneFileTest, TargetThatIsTheSourceUnderAnotherNameIsRefusedAndKept)
{
    const QString source = Path(QStringLiteral("src.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("only copy")));
    // A hard link makes alias.txt and src.txt one file under two names.
    ASSERT_EQ(::link(Bytes(source).constData(), Bytes(Path(QStringLiteral("alias.txt"))).constData()), 0);
    params.DeleteTargetOnError = true;
    params.CompareAfterCopy = true;
    params.DeleteSourceAfterCopy = true;
    Describe(QStringLiteral("src.txt"), QStringLiteral("alias.txt"));

    // Even with deletion of the target on error and deletion of the source after copy both set,
    // CopyOneFile refuses the pair and returns false.
    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // Both names still read the original bytes.
    EXPECT_EQ(ReadFile(source), QByteArray("only copy"));
    EXPECT_EQ(ReadFile(Path(QStringLiteral("alias.txt"))), QByteArray("only copy"));
}

TEST_F(CopyOneFileTest, JobWithoutTargetRootNeverNamesARejectedCopy)
{
    const QString source = Path(QStringLiteral("src.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("abc")));
    params.CompareAfterCopy = true;
    params.DeleteTargetOnError = true;
    // The target is named job.tmp, and the copy is told that there is no target root.
    Describe(QStringLiteral("src.txt"), QStringLiteral("job.tmp"));
    job.Record.Refresh = 1;
    observer.PaneHook = [&](const CProgressData &record) {
        if (record.Mask & UPD_ACT_COMPARE) {
            ASSERT_TRUE(WriteFile(source, QByteArray("xyz")));
        }
    };

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Missing, QString()));

    // The rejected copy is gone, and nothing appears under job.tmp.
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("job.tmp"))));
}

TEST_F(CopyOneFileTest, CopiedFileGetsItsCheckFileEntryWithTheListingsTimeSizeAndChecksum)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("12345")));
    (void)params.CheckFileData.Load(Path(QStringLiteral("check.txt")));
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    // CheckKey differs from the target path, so the lookup below shows that the entry is filed
    // under CheckKey.
    job.Record.CheckKey = QStringLiteral("/key/dst.txt");
    // FileTime is replaced with a value that differs from the file's own time, so the entry's Time
    // must come from the record rather than from a new stat.
    job.Record.FileTime = 130000000000000000LL;
    const QString checksum = QStringLiteral("827ccb0eea8a706c4c34a16891f84e7b");

    // The checksum is handed in as an argument and must be stored as given.
    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, checksum));

    const auto entry = params.CheckFileData.FindEntry(QStringLiteral("/key/dst.txt"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Time, 130000000000000000LL);
    // Size 5 is the record's FileSize that Describe read for "12345".
    EXPECT_EQ(entry->Size, 5);
    EXPECT_EQ(entry->Checksum, checksum);
}

// One row holds whether the run asks to clear the archive bit, whether clearing is made to fail,
// and the expected bit and notice afterwards.
struct ArchiveBitRow {
    bool resetArchiveBit;
    bool clearingFails;
    bool expectSetAfterwards;
    bool expectNotice;
};

class ArchiveBit : public CopyFixture, public ::testing::WithParamInterface<ArchiveBitRow> {};

TEST_P(ArchiveBit, OfTheSourceIsClearedAfterACopyWhenAsked)
{
    const ArchiveBitRow row = GetParam();
    const QString source = Path(QStringLiteral("src.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("data")));
    // This precondition requires that a freshly written file reports the archive attribute;
    // without it, clearing could not be observed.
    ASSERT_TRUE(ArchiveAttributeSet(source));
    params.ResetArchiveBit = row.resetArchiveBit;
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    // The first SetAttributes call fails with ENOTSUP.
    if (row.clearingFails)
        platform::fault::Arm(platform::fault::Operation::SetAttributes, 1, ENOTSUP);

    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    EXPECT_EQ(ArchiveAttributeSet(source), row.expectSetAfterwards);
    // The target has the archive bit in every row, whatever happens to the source.
    EXPECT_TRUE(ArchiveAttributeSet(Path(QStringLiteral("dst.txt"))));
    // This format takes the source path before the time-stamp marker, unlike the other notices
    // here.
    const QString notice = FormatStr(TextId::ArchiveBitNotCleared, {source, kT});
    const auto infos = MessagesOfKind(MessageKind::Information);
    const QString log = Utf16Text(Finish(job.Log, QStringLiteral("log.txt")));
    if (row.expectNotice) {
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(WithoutTimeStamp(infos[0].text), notice);
        // When the notice is expected it is the log's only record line. Otherwise the log stays
        // empty.
        EXPECT_EQ(WithoutTimeStamp(log), RecordLine(notice));
    } else {
        EXPECT_TRUE(infos.empty());
        EXPECT_TRUE(log.isEmpty());
    }
    EXPECT_EQ(job.Record.ErrorCount, 0);
    EXPECT_EQ(job.Record.FilesDone, 1);
}

// The rows cover three cases. Without reset, the bit stays set and no notice is raised. With
// reset, the bit is cleared. With reset failing, the bit stays set and one notice is raised and
// logged.
INSTANTIATE_TEST_SUITE_P(Rows, ArchiveBit,
                         ::testing::Values(ArchiveBitRow{false, false, true, false},
                                           ArchiveBitRow{true, false, false, false},
                                           ArchiveBitRow{true, true, true, true}));

// What happens to the source or the target file system between the copy and the flush of moved
// sources.
enum class BeforeFlush { Nothing, SourceChanged, SyncFails };

// copyFails arms a CopyData fault, deletionFails arms a RemoveFile fault with EBUSY, and
// expectedNotice selects the expected information text by number.
struct DeleteSourceRow {
    const char *name;
    TargetRoot targetRoot;
    bool copyFails;
    bool deletionFails;
    BeforeFlush beforeFlush;
    bool expectSourceKept;
    int expectedNotice; // 0: none
};

class DeleteSource : public CopyFixture, public ::testing::WithParamInterface<DeleteSourceRow> {};

// A moved source goes only when the job flushes its batch: after the target file system has
// been synced, and only while the source is still the file that was copied.
TEST_P(DeleteSource, OnlyAfterADurableCopyOfTheUnchangedFileIntoATargetDirectory)
{
    const DeleteSourceRow row = GetParam();
    const QString source = Path(QStringLiteral("src.txt"));
    ASSERT_TRUE(WriteFile(source, QByteArray("payload")));
    params.DeleteSourceAfterCopy = true;
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    if (row.copyFails)
        platform::fault::Arm(platform::fault::Operation::CopyData, 1, EIO);
    if (row.deletionFails)
        platform::fault::Arm(platform::fault::Operation::RemoveFile, 1, EBUSY);

    // CopyOneFile returns true exactly in the rows where no copy fault was armed.
    EXPECT_EQ(CopyOneFile(job, row.targetRoot, QString()), !row.copyFails);
    // In every row the source still exists after CopyOneFile; deleting it waits for Flush.
    EXPECT_TRUE(PathPresent(source)) << "deleted before the copy was durable";
    if (row.beforeFlush == BeforeFlush::SourceChanged) {
        // Rewriting the source after the copy makes it differ from the file that was copied, so
        // Flush must keep it.
        ASSERT_TRUE(WriteFile(source, QByteArray("payload, written again after the copy")));
    }
    if (row.beforeFlush == BeforeFlush::SyncFails)
        platform::fault::Arm(platform::fault::Operation::Sync, 1, EIO);
    job.MovedSources.Flush(job);

    EXPECT_EQ(PathPresent(source), row.expectSourceKept);
    const auto infos = MessagesOfKind(MessageKind::Information);
    if (row.expectedNotice != 0) {
        ASSERT_EQ(infos.size(), 1u);
        // Notice 428 maps to SourceDeletionFailed with EBUSY, 5610 maps to SourceChanged, and any
        // other nonzero value maps to CopiesNotDurable with EIO.
        const QString expected = row.expectedNotice == 428 ? FormatStr(TextId::SourceDeletionFailed, {kT, source, CUtil::GetErrorText(EBUSY)})
            : row.expectedNotice == 5610                   ? FormatStr(TextId::SourceChanged, {kT, source})
                                                           : FormatStr(TextId::CopiesNotDurable, {kT, CUtil::GetErrorText(EIO)});
        EXPECT_EQ(WithoutTimeStamp(infos[0].text), expected);
    } else {
        EXPECT_TRUE(infos.empty());
    }
    const QByteArray copied = Finish(job.CopiedList, QStringLiteral("copied.txt"));
    // The copied list holds the source whenever the copy itself succeeded, including the rows
    // where the source is then kept.
    EXPECT_EQ(copied, row.copyFails ? QByteArray() : Utf16Line(source));
    if (!row.copyFails) {
        EXPECT_EQ(job.Record.FilesDone, 1);
    }
    // The changed-source and not-durable notices go to the log, but the deletion-failure notice
    // does not. The log is empty exactly when neither of the logged notices was raised and the
    // copy did not fail.
    const bool logged = row.expectedNotice == 5610 || row.expectedNotice == 5611;
    EXPECT_EQ(Finish(job.Log, QStringLiteral("log.txt")).isEmpty(), !logged && !row.copyFails);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DeleteSource,
    ::testing::Values(
        DeleteSourceRow{"copied", TargetRoot::Present, false, false, BeforeFlush::Nothing, false, 0},
        DeleteSourceRow{"failed", TargetRoot::Present, true, false, BeforeFlush::Nothing, true, 0},
        DeleteSourceRow{"noTargetRoot", TargetRoot::Missing, false, false, BeforeFlush::Nothing, true, 0},
        DeleteSourceRow{"undeletable", TargetRoot::Present, false, true, BeforeFlush::Nothing, true, 428},
        DeleteSourceRow{"changedSinceTheCopy", TargetRoot::Present, false, false, BeforeFlush::SourceChanged, true, 5610},
        DeleteSourceRow{"notDurable", TargetRoot::Present, false, false, BeforeFlush::SyncFails, true, 5611}),
    [](const auto &info) { return std::string(info.param.name); });

// Names that a Kopierdatei line cannot hold so that it reads back as the same pair.
struct RetryHazardRow {
    // label names the instance, and expectLine says whether the pair should still produce a retry
    // line.
    const char *label;
    QString sourceName;
    QString targetName;
    bool expectLine;
};

class RetryLineHazard : public CopyFixture, public ::testing::WithParamInterface<RetryHazardRow> {};

TEST_P(RetryLineHazard, PairThatWouldReadBackDifferentlyIsNamedInAnInformationLineInstead)
{
    const RetryHazardRow row = GetParam();
    if (!row.expectLine) {
        // Makes sure the notice text exists, so the notice comparison below cannot pass on two
        // empty strings.
        ASSERT_FALSE(LoadStr(TextId::NameWithSeparator).isEmpty()) << "string 5200 is missing from the string table";
    }
    ASSERT_TRUE(WriteFile(Path(row.sourceName), QByteArray("content")));
    OpenLists();
    Describe(row.sourceName, row.targetName);
    // Fails the first CopyData call, so every row ends in a failed copy that would normally be
    // listed for a retry.
    platform::fault::Arm(platform::fault::Operation::CopyData, 1, EIO);

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    const QString source = Path(row.sourceName);
    const QString target = Path(row.targetName);
    const QByteArray lines = Finish(job.RetryList, QStringLiteral("retry.txt"));
    const QString log = Utf16Text(Finish(job.Log, QStringLiteral("log.txt")));
    const auto infos = MessagesOfKind(MessageKind::Information);
    EXPECT_EQ(MessagesOfKind(MessageKind::Error).size(), 1u);
    EXPECT_EQ(job.Record.ErrorCount, 1);
    if (row.expectLine) {
        // A plain pair goes to the retry list through the RetryListLine format, and no notice is
        // raised.
        EXPECT_EQ(lines, Utf16Line(FormatStr(TextId::RetryListLine, {source, target})));
        EXPECT_TRUE(infos.empty());
        return;
    }
    // A hazardous pair gets no retry line. Instead, an information notice names both paths as
    // RecordPathText renders them, and the same notice closes the log.
    EXPECT_TRUE(lines.isEmpty());
    const QString notice = FormatStr(TextId::NameWithSeparator, {kT, RecordPathText(source), RecordPathText(target)});
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(infos[0].text), notice);
    EXPECT_TRUE(WithoutTimeStamp(log).endsWith(RecordLine(notice)));
    // The log has exactly two newlines, so the CR and LF inside the names did not split the error
    // line or the notice.
    EXPECT_EQ(log.count(u'\n'), 2) << "the error line and the notice, each on one line";
}

// A bar, a line feed, a carriage return, or CR LF is placed in the source or the target name,
// alongside one plain pair that keeps its retry line.
INSTANTIATE_TEST_SUITE_P(
    Rows, RetryLineHazard,
    ::testing::Values(RetryHazardRow{"plain", QStringLiteral("ab"), QStringLiteral("ab.copy"), true},
                      RetryHazardRow{"barInSource", QStringLiteral("a|b"), QStringLiteral("ab.copy"), false},
                      RetryHazardRow{"barInTarget", QStringLiteral("ab"), QStringLiteral("a|b.copy"), false},
                      RetryHazardRow{"lineFeedInSource", QStringLiteral("a\nb"), QStringLiteral("ab.copy"), false},
                      RetryHazardRow{"carriageReturnInTarget", QStringLiteral("ab"), QStringLiteral("a\rb.copy"), false},
                      RetryHazardRow{"crLfInSource", QStringLiteral("a\r\nb"), QStringLiteral("ab.copy"), false}),
    [](const auto &info) { return std::string(info.param.label); });

struct CopiedHazardRow {
    const char *label;
    // name is the file created and copied; listedText is the name as the copied list must show it.
    QString name;
    QString listedText;
};

class CopiedLineHazard : public CopyFixture, public ::testing::WithParamInterface<CopiedHazardRow> {};

TEST_P(CopiedLineHazard, NameIsCopiedAndListedOnOneLine)
{
    const CopiedHazardRow row = GetParam();
    ASSERT_TRUE(WriteFile(Path(row.name), QByteArray("content")));
    OpenLists();
    Describe(row.name, row.name + QStringLiteral(".copy"));

    // The copy succeeds whatever characters the name holds.
    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    EXPECT_EQ(ReadFile(Path(row.name + QStringLiteral(".copy"))), QByteArray("content"));
    // The copied list holds a single path, so a bar passes unchanged. Line breaks are written as
    // other characters, so the entry stays on one line.
    EXPECT_EQ(Finish(job.CopiedList, QStringLiteral("copied.txt")), Utf16Line(Path(row.listedText)));
    EXPECT_TRUE(observer.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopiedLineHazard,
    ::testing::Values(CopiedHazardRow{"bar", QStringLiteral("a|b"), QStringLiteral("a|b")},
                      CopiedHazardRow{"lineFeed", QStringLiteral("a\nb"), QStringLiteral("a\u240Ab")},
                      CopiedHazardRow{"crLf", QStringLiteral("a\r\nb"), QStringLiteral("a\u240D\u240Ab")}),
    [](const auto &info) { return std::string(info.param.label); });

// With a comparison the times are carried over after it, as a step of their own. A copy
// without its times is not complete, so it never takes the name of the previous backup.
TEST_F(CopyOneFileTest, FileTimesThatCannotBeSetFailTheFileAndKeepThePreviousTarget)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("data")));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst.txt")), QByteArray("previous backup")));
    params.DeleteTargetOnError = true;
    params.CompareAfterCopy = true;
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    // The first time setting is the copy's own; the second is the transfer of the file times.
    platform::fault::Arm(platform::fault::Operation::SetFileTime, 2, EIO);

    // The failed time transfer fails the whole file.
    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    // The error names only the target path and the errno text.
    const QString expected = FormatStr(TextId::FileTimeWriteFailed, {kT, job.Record.TargetPath, CUtil::GetErrorText(EIO)});
    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(errors[0].text), expected);
    // The previous backup keeps its bytes, although DeleteTargetOnError is set.
    EXPECT_EQ(ReadFile(Path(QStringLiteral("dst.txt"))), QByteArray("previous backup"));
    EXPECT_EQ(WithoutTimeStamp(Utf16Text(Finish(job.Log, QStringLiteral("log.txt")))), RecordLine(expected));
    // The pair is listed for a retry, and the file is not counted as done.
    EXPECT_EQ(Finish(job.RetryList, QStringLiteral("retry.txt")),
              Utf16Line(job.Record.ListedSource + QStringLiteral("|") + job.Record.ListedTarget));
    EXPECT_EQ(job.Record.FilesDone, 0);
}

// Without a comparison the copy sets both times itself; when it cannot, the copy fails.
TEST_F(CopyOneFileTest, WithoutComparisonTimesThatCannotBeSetFailTheCopy)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("data")));
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("dst.txt"));
    // The first SetFileTime call fails; without a comparison, this is the copy's own setting of
    // both times.
    platform::fault::Arm(platform::fault::Operation::SetFileTime, 1, EIO);

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(WithoutTimeStamp(errors[0].text),
              FormatStr(TextId::CopyFailed, {kT, job.Record.SourcePath, job.Record.TargetPath, CUtil::GetErrorText(EIO)}));
    // There was no previous target, and the failed copy leaves none behind.
    EXPECT_FALSE(PathPresent(Path(QStringLiteral("dst.txt"))));
    EXPECT_EQ(job.Record.FilesDone, 0);
}

// The target ends with the source's access and modification time as the source shows them
// at the end, whichever step carried them over. The source's access time lies in the future,
// where reading does not move it on a file system mounted with relatime.
TEST_F(CopyOneFileTest, TargetEndsWithTheSourcesTimesWithAndWithoutComparison)
{
    // Both passes use the same job and target name. The first runs without the comparison and the
    // second runs with it.
    for (const bool compare : {false, true}) {
        ::unlink(Bytes(Path(QStringLiteral("dst.bin"))).constData());
        ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.bin")), testfiles::Pattern(70000)));
        // The access time is one hour ahead of now with 5 ns; the modification time is 1600000000
        // s with 7 ns.
        SetTimes(Path(QStringLiteral("src.bin")), timespec{::time(nullptr) + 3600, 5}, timespec{1600000000, 7});
        params.CompareAfterCopy = compare;
        Describe(QStringLiteral("src.bin"), QStringLiteral("dst.bin"));

        EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString())) << compare;

        // The source is read after the copy, so the target is compared with the times the source
        // shows at the end.
        const struct stat source = StatOf(Path(QStringLiteral("src.bin")));
        const struct stat target = StatOf(Path(QStringLiteral("dst.bin")));
        EXPECT_EQ(target.st_atim.tv_sec, source.st_atim.tv_sec) << compare;
        EXPECT_EQ(target.st_atim.tv_nsec, source.st_atim.tv_nsec) << compare;
        EXPECT_EQ(target.st_mtim.tv_sec, 1600000000) << compare;
        EXPECT_EQ(target.st_mtim.tv_nsec, 7) << compare;
    }
}

TEST_F(CopyOneFileTest, RunFromAKopierdateiCreatesTheTargetDirectory)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("data")));
    // RetryRun makes the copy create the missing directories above the target.
    params.RetryRun = true;
    Describe(QStringLiteral("src.txt"), QStringLiteral("new/deeper/dst.txt"));

    EXPECT_TRUE(CopyOneFile(job, TargetRoot::Present, QString()));

    // Both new and new/deeper were created, and the file arrived with its content.
    EXPECT_EQ(ReadFile(Path(QStringLiteral("new/deeper/dst.txt"))), QByteArray("data"));
}

TEST_F(CopyOneFileTest, RunFromAKopierdateiReportsATargetDirectoryThatCannotBeCreated)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src.txt")), QByteArray("data")));
    // A regular file named plain stands where a directory of the target path would have to be.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("plain")), QByteArray("a file, not a directory")));
    params.RetryRun = true;
    OpenLists();
    Describe(QStringLiteral("src.txt"), QStringLiteral("plain/sub/dst.txt"));

    EXPECT_FALSE(CopyOneFile(job, TargetRoot::Present, QString()));

    const auto errors = MessagesOfKind(MessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The error names the directory path with its trailing slash, plain/sub/, and the ENOTDIR
    // text.
    EXPECT_EQ(WithoutTimeStamp(errors[0].text),
              FormatStr(TextId::TargetDirectoryFailed, {kT, Path(QStringLiteral("plain/sub/")), CUtil::GetErrorText(ENOTDIR)}));
    // The pair that could not be copied is listed for a retry like any other failed file.
    EXPECT_EQ(Finish(job.RetryList, QStringLiteral("retry.txt")),
              Utf16Line(job.Record.ListedSource + QStringLiteral("|") + job.Record.ListedTarget));
}

} // namespace
