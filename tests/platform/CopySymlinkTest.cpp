/*
 * Tests that CopySymlink reproduces a symbolic link's text and the link's own timestamps at a
 * target name. It also checks that a failing copy leaves the target untouched, and how hidden
 * staging names are formed beside a target. The fixture gives each test a fresh temporary
 * directory with source path "link" and target path "copy", and its FaultGuard member disarms
 * injected faults when the test ends. Each test creates the source with MakeLink, may seed the
 * target, calls CopySymlink, then inspects the result through lstat, ReadLinkText and a full
 * directory listing, so any staging file left behind shows up.
 */
#include "platform/CopySymlink.h"

#include "platform/LastError.h"
#include "platform/StagedFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

using namespace platform;

namespace {

class CopySymlinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.path() + QStringLiteral("/link");
        target = dir.path() + QStringLiteral("/copy");
    }

    // Creates a link holding the text verbatim; symlink does not require the text to name
    // anything, so dangling and self-referring links can be made.
    void MakeLink(const char *text, const QString &path) const
    {
        ASSERT_EQ(::symlink(text, testfiles::Bytes(path).constData()), 0);
    }

    QByteArray TextOf(const QString &path) const
    {
        // On a failed read the expectation records a test failure and an empty array is returned,
        // so the caller's comparison still runs.
        const Result<QByteArray> text = ReadLinkText(path);
        EXPECT_TRUE(text);
        return text.value_or(QByteArray());
    }

    QStringList Entries() const
    {
        // Hidden and system entries are included so that a hidden staging file left beside the
        // target would make a comparison with the expected names fail.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QString source;
    QString target;
    testfiles::FaultGuard guard;
};

// The link's own text and times arrive; what it points to (a loop, nothing, a directory) is
// never looked at, and whatever stood at the target's name is replaced.
TEST_F(CopySymlinkTest, CopiesTheTextAndTheLinksOwnTimesAndReplacesTheTarget)
{
    const struct {
        const char *text;
        const char *previous; // content of a regular file at the target's name, or null
    } rows[] = {
        {"../elsewhere/file.txt", nullptr},
        {"link", "previous backup"}, // points at itself
        {"/", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        ::unlink(testfiles::Bytes(source).constData());
        ::unlink(testfiles::Bytes(target).constData());
        MakeLink(row.text, source);
        // utimensat takes the access time first and the modification time second, and
        // AT_SYMLINK_NOFOLLOW sets the link's own times. The check below for an mtime of
        // 1200000000 s and 7 ns therefore shows the link's own time was carried over.
        const struct timespec times[2] = {{1000000000, 5}, {1200000000, 7}};
        ASSERT_EQ(::utimensat(AT_FDCWD, testfiles::Bytes(source).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        if (row.previous) {
            ASSERT_TRUE(testfiles::WriteFile(target, row.previous));
        }
        ASSERT_EQ(CopySymlink(source, target, LinkCheck::CompareTargets), LinkCopyFailure::None);
        EXPECT_EQ(TextOf(target), QByteArray(row.text));
        struct stat st{};
        ASSERT_EQ(::lstat(testfiles::Bytes(target).constData(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
        EXPECT_EQ(st.st_mtim.tv_nsec, 7);
        // Only the source and the copy remain, so no staging file outlives a successful copy, even
        // when a regular file stood at the target's name.
        EXPECT_EQ(Entries(), QStringList({QStringLiteral("copy"), QStringLiteral("link")}));
    }
}

TEST_F(CopySymlinkTest, RefusalsLeaveTheTargetAsItWas)
{
    const struct {
        const char *name;
        fault::Operation operation;
        int error;
    } rows[] = {
        {"link unreadable", fault::Operation::Open, EACCES},
        {"times refused", fault::Operation::SetFileTime, EPERM},
        {"rename refused", fault::Operation::Rename, ENOSPC},
    };
    // The link and the old regular file at the target are made once; each row must leave both
    // exactly as they were for the next row.
    MakeLink("somewhere", source);
    ASSERT_TRUE(testfiles::WriteFile(target, "previous backup"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Arms the first call of the row's operation to fail with the row's error; CopySymlink
        // must report LinkCopyFailure::Copy and keep that error as the last error.
        fault::Arm(row.operation, 1, row.error);
        EXPECT_EQ(CopySymlink(source, target, LinkCheck::None), LinkCopyFailure::Copy);
        EXPECT_EQ(LastError(), row.error);
        fault::Disarm();
        // The old content still reads back, so the target was neither removed nor overwritten
        // before the failing step.
        EXPECT_EQ(testfiles::ReadFile(target), QByteArray("previous backup"));
        EXPECT_EQ(Entries(), QStringList({QStringLiteral("copy"), QStringLiteral("link")}));
    }
}

TEST_F(CopySymlinkTest, DirectoryAtTheTargetAndPlainSourceAreRefused)
{
    MakeLink("somewhere", source);
    // A directory at the target's name is refused with EISDIR instead of being replaced.
    ASSERT_EQ(::mkdir(testfiles::Bytes(target).constData(), 0755), 0);
    EXPECT_EQ(CopySymlink(source, target, LinkCheck::None), LinkCopyFailure::Copy);
    EXPECT_EQ(LastError(), EISDIR);
    const QString plain = dir.path() + QStringLiteral("/plain");
    ASSERT_TRUE(testfiles::WriteFile(plain, "not a link"));
    // A regular file as the source is refused with EINVAL, because it has no link text to copy.
    EXPECT_EQ(CopySymlink(plain, dir.path() + QStringLiteral("/other"), LinkCheck::None), LinkCopyFailure::Copy);
    EXPECT_EQ(LastError(), EINVAL);
}

// Staging names stay within the file system's name limit and differ for long names that
// share their beginning.
TEST(StagingName, IsHiddenBesideTheTargetAndFitsLongNames)
{
    // The staged name stays in the target's directory and starts with a dot, so it is hidden.
    EXPECT_EQ(StagingNameFor(QStringLiteral("/t/a.txt")), QStringLiteral("/t/.~zelvaron-a.txt.part"));
    EXPECT_TRUE(IsStagingName(QStringLiteral(".~zelvaron-a.txt.part")));
    EXPECT_FALSE(IsStagingName(QStringLiteral("a.txt")));
    // The two 251-character names share their first 250 characters. After stripping the "/t/"
    // prefix with mid(3), each staged name must fit in 255 UTF-8 bytes, and the two must still
    // differ.
    const QString longA = QStringLiteral("/t/") + QString(250, u'a') + u'1';
    const QString longB = QStringLiteral("/t/") + QString(250, u'a') + u'2';
    const QString stagedA = StagingNameFor(longA);
    EXPECT_LE(stagedA.mid(3).toUtf8().size(), 255);
    EXPECT_NE(stagedA, StagingNameFor(longB));
    EXPECT_TRUE(IsStagingName(stagedA.mid(3)));
}

} // namespace
