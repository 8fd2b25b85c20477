/*
 * Tests WriteFileAtomically, which puts new content at a path by writing a separate file and
 * renaming it over the old name, and SyncFileSystemOf. The fixture lists plain and hidden files,
 * so a temporary file left in the directory fails the comparison; its FaultGuard disarms injected
 * faults. UmaskGuard sets the process umask for one scope. The tests cover permissions of new and
 * replaced files, a symbolic link at the path, a read-only file, failure at each step, and a
 * failed directory flush after the rename.
 */
#include "platform/DurableFile.h"

#include "platform/LastError.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace platform;
using namespace Qt::StringLiterals;

namespace {

class DurableFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char *name) const { return dir.path() + u'/' + QString::fromUtf8(name); }
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }

    QTemporaryDir dir;
    testfiles::FaultGuard guard;
};

// Sets the umask for one test and puts the previous one back.
class UmaskGuard {
public:
    // umask returns the previous mask, which is kept so the destructor can restore it; the mask is
    // process-wide.
    explicit UmaskGuard(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskGuard() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

TEST_F(DurableFileTest, NewFileGetsTheContentAndTheUsualPermissions)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        SCOPED_TRACE(mask);
        const UmaskGuard umask(mask);
        const QString path = Path("neu.txt");
        ::unlink(testfiles::Bytes(path).constData());
        EXPECT_TRUE(WriteFileAtomically(path, "Inhalt"));
        EXPECT_EQ(testfiles::ReadFile(path), "Inhalt");
        // A new file gets 0666 minus the umask: with 022 that is 0644, with 077 it is 0600, with
        // 002 it is 0664.
        EXPECT_EQ(testfiles::Mode(path), 0666 & ~mask);
        EXPECT_EQ(Entries(), QStringList{u"neu.txt"_s});
    }
}

TEST_F(DurableFileTest, ReplacesTheOldFileInsteadOfRewritingIt)
{
    const QString path = Path("alt.txt");
    ASSERT_TRUE(testfiles::WriteFile(path, "alter Inhalt", 0640));
    // A second name for the old file keeps the old content only if a new file took the name.
    ASSERT_EQ(::link(testfiles::Bytes(path).constData(), testfiles::Bytes(Path("zweitname")).constData()), 0);
    EXPECT_TRUE(WriteFileAtomically(path, "neu"));
    EXPECT_EQ(testfiles::ReadFile(path), "neu");
    EXPECT_EQ(testfiles::ReadFile(Path("zweitname")), "alter Inhalt");
    EXPECT_EQ(testfiles::Mode(path), 0640u) << "the permissions of the old file carry over";
}

TEST_F(DurableFileTest, LinkStaysAndTheFileItLeadsToIsReplaced)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"ablage"_s));
    const QString real = Path("ablage/echt.ini");
    ASSERT_TRUE(testfiles::WriteFile(real, "alt"));
    const QString link = Path("verweis.ini");
    ASSERT_EQ(::symlink("ablage/echt.ini", testfiles::Bytes(link).constData()), 0);
    // Writing through the link replaces the file it leads to, and the name itself remains a
    // symbolic link.
    EXPECT_TRUE(WriteFileAtomically(link, "neu"));
    struct stat st{};
    ASSERT_EQ(::lstat(testfiles::Bytes(link).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testfiles::ReadFile(real), "neu");
    // Only echt.ini remains in the real file's directory, so no temporary file was left there.
    EXPECT_EQ(QDir(Path("ablage")).entryList(QDir::Files | QDir::Hidden), QStringList{u"echt.ini"_s});
}

TEST_F(DurableFileTest, ReadOnlyFileStaysEvenForRoot)
{
    const QString path = Path("schreibgeschuetzt.txt");
    ASSERT_TRUE(testfiles::WriteFile(path, "alt", 0444));
    const Result<> failure = WriteFileAtomically(path, "neu");
    ASSERT_FALSE(failure);
    EXPECT_EQ(failure.error().Code, EACCES);
    EXPECT_EQ(testfiles::ReadFile(path), "alt");
}

TEST_F(DurableFileTest, FailureOnTheWayKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const struct {
        const char *what;
        fault::Operation operation;
        int nthCall;
    } rows[] = {
        {"making the new file", fault::Operation::Open, 1},
        {"writing", fault::Operation::Write, 1},
        {"flushing the new file", fault::Operation::Sync, 1},
        {"closing", fault::Operation::Close, 1},
        {"renaming over the old file", fault::Operation::Rename, 1},
    };
    const QString path = Path("pruef.txt");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(testfiles::WriteFile(path, "alt"));
        // Each row fails the first call of one step with EIO. Whatever the step, the old content
        // must stay and the directory must hold only the original name, so the temporary file is
        // removed on every failure path.
        fault::Arm(row.operation, row.nthCall, EIO);
        const Result<> failure = WriteFileAtomically(path, "neu");
        fault::Disarm();
        ASSERT_FALSE(failure);
        EXPECT_EQ(failure.error().Code, EIO);
        EXPECT_EQ(testfiles::ReadFile(path), "alt");
        EXPECT_EQ(Entries(), QStringList{u"pruef.txt"_s});
    }
}

TEST_F(DurableFileTest, FailedDirectoryFlushIsReportedAfterTheRename)
{
    const QString path = Path("projekt.zelv");
    ASSERT_TRUE(testfiles::WriteFile(path, "alt"));
    // The first Sync flushes the new file, as the table above shows, so failing the second one
    // hits the flush after the rename. The new content is therefore already in place even though
    // the call reports EIO.
    fault::Arm(fault::Operation::Sync, 2, EIO);
    const Result<> failure = WriteFileAtomically(path, "neu");
    fault::Disarm();
    ASSERT_FALSE(failure) << "the new name may not survive a power loss";
    EXPECT_EQ(failure.error().Code, EIO);
    EXPECT_EQ(testfiles::ReadFile(path), "neu");
}

TEST_F(DurableFileTest, MissingFolderFails)
{
    // The folder does not exist, so the write fails with ENOENT before anything is created.
    const Result<> failure = WriteFileAtomically(Path("fehlt/datei"), "x");
    ASSERT_FALSE(failure);
    EXPECT_EQ(failure.error().Code, ENOENT);
}

TEST_F(DurableFileTest, SyncFileSystemOfAFolderOrAFile)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("datei"), "x"));
    EXPECT_TRUE(SyncFileSystemOf(dir.path()));
    EXPECT_TRUE(SyncFileSystemOf(Path("datei")));
    const Result<> missing = SyncFileSystemOf(Path("fehlt"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ENOENT);
    // Arming the first Sync shows that SyncFileSystemOf goes through the Sync fault seam and
    // reports its EIO.
    fault::Arm(fault::Operation::Sync, 1, EIO);
    const Result<> failed = SyncFileSystemOf(dir.path());
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().Code, EIO);
}

} // namespace
