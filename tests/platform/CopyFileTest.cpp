/*
 * Exercises the file-copy layer through its three entry points. CopyFileWithProgress copies a
 * source to a target name. CopyFileToStaged prepares the copy beside the target, and
 * StagedFile::Publish moves it into place. CopyFileIntoOpenFile writes into an already open
 * descriptor. The tests check content, permission bits, times, user extended attributes, progress
 * reports per chunk and cancellation. They also check that every early end leaves the target's
 * name as it was, with no staged file left beside it. Faults are injected with fault::Arm, which
 * takes an operation, a call count and the errno to report.
 */
#include "platform/CopyFile.h"

#include "platform/Attributes.h"
#include "platform/FileTime.h"
#include "platform/LastError.h"
#include "TestFiles.h"
#include "support/Capability.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <tuple>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// 64 KiB, passed as the chunk size, so sizes such as 3 * kChunk + 100 span a known number of
// chunks.
constexpr qint64 kChunk = 64 * 1024;

// Records each (total, done) report. At its default of -1, cancelAfter never matches a call count,
// so the copy is never cancelled. A positive value cancels on that numbered call.
struct Progress {
    std::vector<std::pair<qint64, qint64>> calls;
    int cancelAfter = -1;

    CopyProgressCallback Callback()
    {
        // The callback captures this, so the Progress object has to outlive the copy that calls
        // it.
        return [this](qint64 total, qint64 done) {
            calls.emplace_back(total, done);
            return int(calls.size()) == cancelAfter ? CopyProgressAction::Cancel : CopyProgressAction::Continue;
        };
    }
};

class CopyFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.path() + QStringLiteral("/source");
        target = dir.path() + QStringLiteral("/target");
    }

    Result<> Copy(Progress *progress = nullptr, const std::atomic<bool> *cancel = nullptr)
    {
        // Without a Progress, an empty CopyProgressCallback is passed. Every copy through this
        // helper uses the 64 KiB chunk.
        return CopyFileWithProgress(source, target, progress ? progress->Callback() : CopyProgressCallback(), cancel,
                                    kChunk);
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    testfiles::FaultGuard guard;
};

TEST_F(CopyFileTest, CopiesContentPermissionsTimeAndUserAttributes)
{
    // 300 KiB plus 17 bytes is not a multiple of the chunk, so the last chunk is partial.
    const QByteArray content = testfiles::Pattern(300 * 1024 + 17);
    ASSERT_TRUE(testfiles::WriteFile(source, content, 0640));
    // The attribute checks run only where the file system accepted both attributes, one of them a
    // value with an embedded zero byte.
    const bool xattrs = testfiles::SetXattr(source, "user.note", "hello")
        && testfiles::SetXattr(source, "user.binary", QByteArray("a\0b", 3));
    const qint64 stamp = FileTimeFromUnix(1600000000, 987654300);
    ASSERT_TRUE(SetModificationTime(source, stamp));

    ASSERT_TRUE(Copy());

    EXPECT_EQ(testfiles::ReadFile(target), content);
    EXPECT_EQ(testfiles::Mode(target), 0640u);
    const Result<qint64> copiedStamp = GetModificationTime(target);
    ASSERT_TRUE(copiedStamp);
    EXPECT_EQ(*copiedStamp, stamp);
    if (xattrs) {
        EXPECT_EQ(testfiles::Xattr(target, "user.note"), QByteArray("hello"));
        EXPECT_EQ(testfiles::Xattr(target, "user.binary"), QByteArray("a\0b", 3));
    }
}

// More names than fit into the first buffer the list is read into.
TEST_F(CopyFileTest, LongListOfUserAttributesIsCopiedWhole)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "content"));
    ASSERT_TRUE(testfiles::WriteFile(target, "old"));
    if (!testfiles::SetXattr(target, "user.stale", "old"))
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    QList<QByteArray> names;
    // Sixty names of over forty bytes each make a list of a few kilobytes.
    for (int i = 0; i < 60; ++i) {
        names.append("user.an-attribute-with-a-rather-long-name-" + QByteArray::number(i));
        ASSERT_TRUE(testfiles::SetXattr(source, names.back().constData(), QByteArray::number(i * 7)));
    }
    ASSERT_TRUE(Copy());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(testfiles::Xattr(target, names[i].constData()), QByteArray::number(i * 7)) << names[i].constData();
    // The target's own attribute, which the source lacks, must be gone after the copy.
    EXPECT_TRUE(testfiles::Xattr(target, "user.stale").isEmpty());
}

TEST_F(CopyFileTest, CopyShowsTheArchiveAttributeEvenWhenTheSourceIsArchived)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "content"));
    const Result<quint32> attributes = GetAttributes(source);
    ASSERT_TRUE(attributes);
    if (!SetAttributes(source, *attributes & ~kAttributeArchive))
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    ASSERT_TRUE(Copy());
    const Result<quint32> copied = GetAttributes(target);
    ASSERT_TRUE(copied);
    // The copy is a fresh write, so it carries the archive bit and no marker, even though the
    // source's bit was cleared.
    EXPECT_TRUE(*copied & kAttributeArchive);
    EXPECT_TRUE(testfiles::Xattr(target, kArchivedMarkerName).isEmpty());
}

TEST_F(CopyFileTest, ExistingTargetLosesStaleAttributesAndContent)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "short"));
    ASSERT_TRUE(testfiles::WriteFile(target, testfiles::Pattern(200000)));
    const bool xattrs = testfiles::SetXattr(target, "user.stale", "old");
    ASSERT_TRUE(Copy());
    // A 200000-byte target overwritten by five bytes must end at five bytes, not keep its old
    // tail.
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("short"));
    if (xattrs) {
        EXPECT_TRUE(testfiles::Xattr(target, "user.stale").isEmpty());
    }
}

// New targets are created with the source's bits, existing ones keep theirs until the end;
// either way the finished copy has exactly the source's bits, whatever the umask took away.
TEST_F(CopyFileTest, TargetEndsWithTheSourcesPermissionBits)
{
    // 01000000 lies above all permission and special bits (07777), so it cannot be a real mode and
    // marks rows without an existing target.
    constexpr mode_t kNoTarget = 01000000;
    const struct {
        mode_t source;
        mode_t umask;
        mode_t existingTarget;
    } rows[] = {
        {0640, 022, kNoTarget}, {0666, 022, kNoTarget}, {0444, 022, kNoTarget}, {0755, 077, kNoTarget},
        {0600, 022, 0644},      {0644, 022, 0644},      {0664, 002, 0600},
    };
    for (const auto &row : rows) {
        const mode_t previous = ::umask(row.umask);
        ::unlink(testfiles::Bytes(source).constData());
        ::unlink(testfiles::Bytes(target).constData());
        const QByteArray content = "mode " + QByteArray::number(row.source, 8);
        ASSERT_TRUE(testfiles::WriteFile(source, content, row.source));
        if (row.existingTarget != kNoTarget) {
            ASSERT_TRUE(testfiles::WriteFile(target, testfiles::Pattern(5000), row.existingTarget));
        }
        const bool copied = Copy().has_value();
        ::umask(previous);
        ASSERT_TRUE(copied) << std::oct << row.source;
        EXPECT_EQ(testfiles::ReadFile(target), content);
        EXPECT_EQ(testfiles::Mode(target), row.source) << std::oct << row.source << " " << row.existingTarget;
    }
}

// A link at the target's place is replaced by the copy; what it points to is never written,
// whether it exists or not.
TEST_F(CopyFileTest, LinkAtTheTargetIsReplacedNeverFollowed)
{
    for (const bool endExists : {true, false}) {
        SCOPED_TRACE(endExists ? "link to a file" : "dangling link");
        ASSERT_TRUE(testfiles::WriteFile(source, "new copy"));
        const QString end = dir.path() + QStringLiteral("/end");
        ::unlink(testfiles::Bytes(end).constData());
        ::unlink(testfiles::Bytes(target).constData());
        if (endExists) {
            ASSERT_TRUE(testfiles::WriteFile(end, "outside the tree"));
        }
        // A relative link to end, which lies in the same directory.
        ASSERT_EQ(::symlink("end", testfiles::Bytes(target).constData()), 0);
        ASSERT_TRUE(Copy());
        struct stat st{};
        ASSERT_EQ(::lstat(testfiles::Bytes(target).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(testfiles::ReadFile(target), QByteArray("new copy"));
        // The link's destination neither appears nor changes, so a dangling link must not have
        // created end.
        EXPECT_EQ(testfiles::PathPresent(end), endExists);
        if (endExists) {
            EXPECT_EQ(testfiles::ReadFile(end), QByteArray("outside the tree"));
        }
    }
}

// Until the staged copy is published the target's name shows what it showed before.
TEST_F(CopyFileTest, StagedCopyTakesTheNameOnlyWhenPublished)
{
    ASSERT_TRUE(testfiles::WriteFile(source, testfiles::Pattern(3 * kChunk)));
    ASSERT_TRUE(testfiles::WriteFile(target, "previous backup"));
    StagedFile staged;
    FileInfo copied;
    // Copies modification times only. copied receives the source's file info, whose size is the
    // 196608 bytes copied.
    ASSERT_TRUE(CopyFileToStaged(source, target, staged, {}, nullptr, kChunk, CopyTimes::Modification, &copied));
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("previous backup"));
    EXPECT_EQ(copied.size, 3 * kChunk);
    ASSERT_TRUE(staged.Publish());
    EXPECT_EQ(testfiles::ReadFile(target), testfiles::Pattern(3 * kChunk));
    // The listing includes hidden entries, so a leftover staged file would show up beside source
    // and target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("source"), QStringLiteral("target")}));
}

// The source's access time lies in the future, where reading does not move it on a file
// system mounted with relatime; the target takes it only when asked to.
TEST_F(CopyFileTest, AccessTimeIsTakenOnlyWhenAsked)
{
    const timespec access{::time(nullptr) + 3600, 11};
    const timespec modification{1600000000, 22};
    for (const CopyTimes times : {CopyTimes::AccessAndModification, CopyTimes::Modification}) {
        ::unlink(testfiles::Bytes(target).constData());
        ASSERT_TRUE(testfiles::WriteFile(source, testfiles::Pattern(10000)));
        const timespec stamps[2] = {access, modification};
        ASSERT_EQ(::utimensat(AT_FDCWD, testfiles::Bytes(source).constData(), stamps, 0), 0);

        ASSERT_TRUE(CopyFileWithProgress(source, target, {}, nullptr, kChunk, times));

        struct stat from{};
        struct stat to{};
        ASSERT_EQ(::stat(testfiles::Bytes(source).constData(), &from), 0);
        ASSERT_EQ(::stat(testfiles::Bytes(target).constData(), &to), 0);
        EXPECT_EQ(to.st_mtim.tv_sec, modification.tv_sec);
        EXPECT_EQ(to.st_mtim.tv_nsec, modification.tv_nsec);
        if (times == CopyTimes::AccessAndModification) {
            EXPECT_EQ(to.st_atim.tv_sec, from.st_atim.tv_sec);
            EXPECT_EQ(to.st_atim.tv_nsec, from.st_atim.tv_nsec);
        } else if (from.st_atim.tv_sec == access.tv_sec) {
            EXPECT_NE(to.st_atim.tv_sec, access.tv_sec);
        }
    }
}

TEST_F(CopyFileTest, SetUserIdBitIsNotCopied)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "#!/bin/sh\n", 04755));
    ASSERT_TRUE(Copy());
    // The set-user-ID bit is dropped, so 04755 ends as 0755.
    EXPECT_EQ(testfiles::Mode(target), 0755u);
}

TEST_F(CopyFileTest, ProgressAfterEveryChunk)
{
    // 196708 bytes: three full chunks and 100 bytes, so at least four reports.
    const qint64 size = 3 * kChunk + 100;
    ASSERT_TRUE(testfiles::WriteFile(source, testfiles::Pattern(size)));
    Progress progress;
    ASSERT_TRUE(Copy(&progress));
    ASSERT_GE(progress.calls.size(), 4u);
    qint64 previous = 0;
    // Every report has the full size as its total and moves done forward by at most one chunk. The
    // last report equals the size.
    for (const auto &[total, done] : progress.calls) {
        EXPECT_EQ(total, size);
        EXPECT_GT(done, previous);
        EXPECT_LE(done - previous, kChunk);
        previous = done;
    }
    EXPECT_EQ(previous, size);
}

TEST_F(CopyFileTest, EmptyFileIsCopied)
{
    ASSERT_TRUE(testfiles::WriteFile(source, QByteArray()));
    Progress progress;
    ASSERT_TRUE(Copy(&progress));
    EXPECT_TRUE(testfiles::PathPresent(target));
    EXPECT_TRUE(testfiles::ReadFile(target).isEmpty());
    // A zero-byte source produces no progress report at all, but the target is still created.
    EXPECT_TRUE(progress.calls.empty());
}

// However a copy ends early, the target's name shows exactly what it showed before (nothing,
// or the previous backup), and no staged file is left beside it.
enum class Interruption { CallbackCancels, CancelFlag, DiskFull, TimesRefused, PublishRefused };

// How the copy is interrupted, the errno it must report, and how many progress calls are expected.
// A count of 0 skips that check.
struct InterruptionRow {
    Interruption how;
    int error;
    size_t progressCalls;
};

// Parameterized over an interruption row and whether a previous target exists. It reuses the
// fixture's directory and paths.
class CopyInterrupted : public CopyFileTest,
                        public ::testing::WithParamInterface<std::tuple<InterruptionRow, bool>> {};

TEST_P(CopyInterrupted, LeavesTheTargetAsItWas)
{
    const auto [row, previousExists] = GetParam();
    ASSERT_TRUE(testfiles::WriteFile(source, testfiles::Pattern(5 * kChunk)));
    if (previousExists) {
        ASSERT_TRUE(testfiles::WriteFile(target, "previous backup"));
    }
    std::atomic<bool> cancel{false};
    Progress progress;
    // Cancels on the second report, so two calls are recorded.
    progress.cancelAfter = row.how == Interruption::CallbackCancels ? 2 : -1;
    // The table expects one progress report before ENOSPC strikes on the second data copy.
    if (row.how == Interruption::DiskFull)
        fault::Arm(fault::Operation::CopyData, 2, ENOSPC);
    if (row.how == Interruption::TimesRefused)
        fault::Arm(fault::Operation::SetFileTime, 1, EIO);
    if (row.how == Interruption::PublishRefused)
        fault::Arm(fault::Operation::Rename, 1, ENOSPC);
    // The cancel flag is raised inside the first report, and the copy must notice it before
    // reporting again, so one call is expected.
    const auto callback = [&](qint64 total, qint64 done) {
        if (row.how == Interruption::CancelFlag)
            cancel = true;
        return progress.Callback()(total, done);
    };
    const Result<> copied = CopyFileWithProgress(source, target, callback, &cancel, kChunk);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, row.error);
    if (row.progressCalls != 0) {
        EXPECT_EQ(progress.calls.size(), row.progressCalls);
    }
    EXPECT_EQ(testfiles::PathPresent(target), previousExists);
    if (previousExists) {
        EXPECT_EQ(testfiles::ReadFile(target), QByteArray("previous backup"));
    }
    // Besides the target, only the source may remain; a staged file of any name would break the
    // match.
    const QStringList expected = previousExists ? QStringList({QStringLiteral("source"), QStringLiteral("target")})
                                                : QStringList({QStringLiteral("source")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyInterrupted,
    ::testing::Combine(::testing::Values(InterruptionRow{Interruption::CallbackCancels, ECANCELED, 2},
                                         InterruptionRow{Interruption::CancelFlag, ECANCELED, 1},
                                         InterruptionRow{Interruption::DiskFull, ENOSPC, 1},
                                         InterruptionRow{Interruption::TimesRefused, EIO, 0},
                                         InterruptionRow{Interruption::PublishRefused, ENOSPC, 0}),
                       ::testing::Bool()));

TEST_F(CopyFileTest, FailedTargetOpenLeavesAnExistingTargetAlone)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "new"));
    ASSERT_TRUE(testfiles::WriteFile(target, "old"));
    // With a count of 2, an earlier open is let through before EMFILE strikes, and the existing
    // target keeps its content.
    fault::Arm(fault::Operation::Open, 2, EMFILE);
    const Result<> copied = Copy();
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, EMFILE);
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("old"));
}

TEST_F(CopyFileTest, ReadOnlyTargetIsRefusedEvenForRoot)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "new"));
    // A target without write permission is refused with EACCES even when the tests run as root,
    // who could write it anyway.
    ASSERT_TRUE(testfiles::WriteFile(target, "old", 0444));
    const Result<> copied = Copy();
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, EACCES);
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("old"));
}

TEST_F(CopyFileTest, FifoSourceFailsWithoutWaiting)
{
    // Opening a FIFO for reading would block until a writer came, so the copy must fail with
    // EINVAL instead of hanging the test.
    ASSERT_EQ(::mkfifo(testfiles::Bytes(source).constData(), 0644), 0);
    const Result<> copied = Copy();
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, EINVAL);
    EXPECT_FALSE(testfiles::PathPresent(target));
}

TEST_F(CopyFileTest, FifoTargetIsRefusedWithoutWaiting)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "data"));
    ASSERT_EQ(::mkfifo(testfiles::Bytes(target).constData(), 0644), 0);
    const Result<> copied = Copy();
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, EINVAL);
}

TEST_F(CopyFileTest, DirectorySourceFails)
{
    const Result<> copied = CopyFileWithProgress(dir.path(), target, {}, nullptr);
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, EISDIR);
    EXPECT_FALSE(testfiles::PathPresent(target));
}

TEST_F(CopyFileTest, MissingSourceFails)
{
    const Result<> copied = Copy();
    ASSERT_FALSE(copied);
    EXPECT_EQ(copied.error().Code, ENOENT);
    EXPECT_FALSE(testfiles::PathPresent(target));
}

TEST_F(CopyFileTest, CopyOntoItselfKeepsTheFile)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "precious"));
    const QString hardLink = dir.path() + QStringLiteral("/hardlink");
    ASSERT_EQ(::link(testfiles::Bytes(source).constData(), testfiles::Bytes(hardLink).constData()), 0);
    // The same path and a hard link to it both name one file. The copy must refuse that with
    // EINVAL rather than empty the file.
    for (const QString &onto : {source, hardLink}) {
        const Result<> copied = CopyFileWithProgress(source, onto, {}, nullptr);
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().Code, EINVAL);
        EXPECT_EQ(testfiles::ReadFile(source), QByteArray("precious"));
    }
}

TEST_F(CopyFileTest, SymbolicLinkSourceCopiesTheFileItPointsTo)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "linked"));
    const QString link = dir.path() + QStringLiteral("/link");
    ASSERT_EQ(::symlink("source", testfiles::Bytes(link).constData()), 0);
    ASSERT_TRUE(CopyFileWithProgress(link, target, {}, nullptr));
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("linked"));
}

// /dev/shm is usually a different file system, where the kernel cannot copy between the
// two files and the read/write path takes over.
TEST_F(CopyFileTest, CopiesAcrossFileSystems)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/copytest-XXXXXX"));
    if (!other.isValid())
        SKIP_WITHOUT_CAPABILITY("no /dev/shm");
    const QByteArray content = testfiles::Pattern(2 * kChunk + 5);
    ASSERT_TRUE(testfiles::WriteFile(source, content, 0600));
    const QString away = other.path() + QStringLiteral("/copy");
    Progress progress;
    // Copying to the other file system and back tests both directions. The last progress report
    // equals the full size.
    ASSERT_TRUE(CopyFileWithProgress(source, away, progress.Callback(), nullptr, kChunk));
    EXPECT_EQ(testfiles::ReadFile(away), content);
    EXPECT_EQ(testfiles::Mode(away), 0600u);
    ASSERT_FALSE(progress.calls.empty());
    EXPECT_EQ(progress.calls.back().second, content.size());

    ASSERT_TRUE(CopyFileWithProgress(away, target, {}, nullptr, kChunk));
    EXPECT_EQ(testfiles::ReadFile(target), content);
}

} // namespace

namespace {

// A file held open as the program holds its temporary files, whose name is then taken over
// by `impostor` (a symbolic link to it where `asLink`, else a file of its own).
struct HeldFile {
    // Closes the descriptor on scope exit, so an assertion that returns early does not leak it.
    int fd = -1;
    ~HeldFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The original name is unlinked first, so the held descriptor keeps the old file alive while the
// name leads to the impostor.
void Usurp(const QString &name, const QString &impostor, bool asLink)
{
    ASSERT_EQ(::unlink(testfiles::Bytes(name).constData()), 0);
    if (asLink)
        ASSERT_EQ(::symlink(testfiles::Bytes(impostor).constData(), testfiles::Bytes(name).constData()), 0);
    else
        ASSERT_TRUE(testfiles::WriteFile(name, testfiles::ReadFile(impostor)));
}

} // namespace

// The temporary files of a job are used through their descriptors: what their names point
// to after they were made is neither read nor written.
TEST_F(CopyFileTest, HeldFilesAreUsedWhateverTheirNamesPointTo)
{
    const QString decoy = dir.path() + QStringLiteral("/decoy");
    const QByteArray archiveData = testfiles::Pattern(3 * kChunk + 5);
    for (const bool asLink : {true, false}) {
        ASSERT_TRUE(testfiles::WriteFile(decoy, "decoy"));
        ASSERT_TRUE(testfiles::WriteFile(source, archiveData, 0640));
        ASSERT_TRUE(testfiles::WriteFile(target, "held target with an older, longer content than the decoy"));
        HeldFile heldSource;
        HeldFile heldTarget;
        heldSource.fd = ::open(testfiles::Bytes(source).constData(), O_RDWR | O_CLOEXEC);
        heldTarget.fd = ::open(testfiles::Bytes(target).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(heldSource.fd, 0);
        ASSERT_GE(heldTarget.fd, 0);
        // The source's descriptor stands at its end, as after it was written.
        ASSERT_EQ(::lseek(heldSource.fd, 0, SEEK_END), off_t(archiveData.size()));
        Usurp(source, decoy, asLink);
        Usurp(target, decoy, asLink);

        // CopySource pairs the name with the held descriptor. Although the descriptor stands at
        // the file's end, the whole content arrives in the held target.
        ASSERT_TRUE(CopyFileIntoOpenFile(CopySource(source, heldSource.fd), heldTarget.fd, {}, nullptr, kChunk));

        EXPECT_EQ(testfiles::ReadFile(decoy), QByteArray("decoy")) << "asLink " << asLink;
        EXPECT_EQ(testfiles::ReadFile(target), QByteArray("decoy")) << "nothing written at the name";
        struct stat copied{};
        ASSERT_EQ(::fstat(heldTarget.fd, &copied), 0);
        // The held target was longer than the new content, so it must have been cut to the copied
        // size.
        EXPECT_EQ(copied.st_size, off_t(archiveData.size())) << "the older content is gone";
        // The mode is the held source's 0640, whatever the file at the name source now has.
        EXPECT_EQ(copied.st_mode & 0777, 0640u);
        QByteArray content(archiveData.size(), '\0');
        ASSERT_EQ(::pread(heldTarget.fd, content.data(), size_t(content.size()), 0), ssize_t(content.size()));
        EXPECT_EQ(content, archiveData);

        StagedFile staged;
        // The held source also feeds a staged copy under a new name, which is then published as
        // usual.
        ASSERT_TRUE(CopyFileToStaged(CopySource(source, heldSource.fd), dir.path() + QStringLiteral("/named"), staged,
                                     {}, nullptr, kChunk));
        ASSERT_TRUE(staged.Publish());
        EXPECT_EQ(testfiles::ReadFile(dir.path() + QStringLiteral("/named")), archiveData);
        ::unlink(testfiles::Bytes(source).constData());
        ::unlink(testfiles::Bytes(target).constData());
    }
}

// The held target is written again for every file: attributes of the previous copy go, and
// copying the file onto itself is refused before anything is emptied.
TEST_F(CopyFileTest, HeldTargetKeepsNothingOfThePreviousCopy)
{
    ASSERT_TRUE(testfiles::WriteFile(source, "new"));
    ASSERT_TRUE(testfiles::WriteFile(target, "previous copy"));
    HeldFile held;
    held.fd = ::open(testfiles::Bytes(target).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held.fd, 0);
    const bool xattrs = testfiles::SetXattr(target, "user.previous", "stale")
        && testfiles::SetXattr(source, "user.current", "kept");

    // Source and target are the same descriptor here. EINVAL comes before the target is emptied,
    // as its unchanged content shows.
    const Result<> onItself = CopyFileIntoOpenFile(CopySource(target, held.fd), held.fd, {}, nullptr, kChunk);
    ASSERT_FALSE(onItself);
    EXPECT_EQ(onItself.error().Code, EINVAL);
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("previous copy"));

    // A plain path is passed as the source here, which the call accepts as well.
    ASSERT_TRUE(CopyFileIntoOpenFile(source, held.fd, {}, nullptr, kChunk));
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("new"));
    if (xattrs) {
        EXPECT_TRUE(testfiles::Xattr(target, "user.previous").isEmpty());
        EXPECT_EQ(testfiles::Xattr(target, "user.current"), QByteArray("kept"));
    }
}

// A held target takes the same faults a staged copy does, and reports them as its result.
TEST_F(CopyFileTest, HeldTargetReportsFaultsAsItsResult)
{
    ASSERT_TRUE(testfiles::WriteFile(source, testfiles::Pattern(3 * kChunk)));
    ASSERT_TRUE(testfiles::WriteFile(target, ""));
    HeldFile held;
    held.fd = ::open(testfiles::Bytes(target).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held.fd, 0);
    // Each fault is armed for the first call of its kind and disarmed right after the copy, so it
    // cannot strike the next one.
    const std::tuple<fault::Operation, int> faults[] = {
        {fault::Operation::Open, EACCES},
        {fault::Operation::CopyData, ENOSPC},
        {fault::Operation::SetFileTime, EIO},
    };
    for (const auto &[operation, error] : faults) {
        fault::Arm(operation, 1, error);
        const Result<> copied = CopyFileIntoOpenFile(source, held.fd, {}, nullptr, kChunk);
        fault::Disarm();
        ASSERT_FALSE(copied);
        EXPECT_EQ(copied.error().Code, error);
    }
    // A flag that is already set before the copy starts still ends it with ECANCELED.
    std::atomic<bool> cancel{true};
    const Result<> cancelled = CopyFileIntoOpenFile(source, held.fd, {}, &cancel, kChunk);
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error().Code, ECANCELED);
}
