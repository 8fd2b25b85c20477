/*
 * Checks the temporary-file helpers against the real file system. MakeTempFile creates a fresh,
 * empty, owner-only file named like ~XXXXXX.tmp, and its open handle keeps writing to that file
 * after a rename. PreparePrivateDirectory accepts only an owner-only directory owned by the
 * effective user; it reports symbolic links, non-directories, group- or world-writable folders and
 * foreign owners apart, and passes a missing parent on as an error. UserTempFolder and
 * SystemTempPath derive folders from TMPDIR. ScopedTmpDir swaps TMPDIR for one test and then puts
 * back the previous value or its absence.
 */
#include "platform/TempFile.h"

#include "TestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// A null value unsets TMPDIR for the scope. hadOld_ lets the destructor tell "was unset" apart
// from "was set", so an unset variable stays unset afterwards.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const char *value)
    {
        const char *old = std::getenv("TMPDIR");
        hadOld_ = old != nullptr;
        // The value is copied, because the pointer from getenv may be overwritten by the setenv or
        // unsetenv that follows.
        if (hadOld_)
            old_ = old;
        if (value)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~ScopedTmpDir()
    {
        if (hadOld_)
            ::setenv("TMPDIR", old_.constData(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    bool hadOld_ = false;
    QByteArray old_;
};

TEST(TempFile, NewEmptyPrivateFileWithTheProgramsNameShape)
{
    QTemporaryDir dir;
    Result<TempFile> file = MakeTempFile(dir.path());
    ASSERT_TRUE(file);
    const QString path = file->Path;
    EXPECT_TRUE(file->Handle.IsOpen());
    ASSERT_TRUE(path.startsWith(dir.path() + u'/'));
    const QString name = path.mid(dir.path().size() + 1);
    // The name is a tilde, six letters or digits and ".tmp", for example "~a1B2c3.tmp".
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^~[A-Za-z0-9]{6}\\.tmp$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_TRUE(testfiles::PathPresent(path));
    EXPECT_TRUE(testfiles::ReadFile(path).isEmpty());
    // Mode keeps only the permission bits, so 0600 means read and write for the owner alone.
    EXPECT_EQ(testfiles::Mode(path), 0600u);
}

// What goes through the descriptor lands in the file that was created, even when its name
// has meanwhile been taken by another file.
TEST(TempFile, WritesGoThroughTheCreatedDescriptor)
{
    QTemporaryDir dir;
    Result<TempFile> file = MakeTempFile(dir.path());
    ASSERT_TRUE(file);
    const QString moved = dir.path() + QStringLiteral("/moved");
    // The created file is renamed to "moved" and a different file is planted under the old name.
    // The handle's write must land in "moved" while the planted file keeps its own content.
    ASSERT_EQ(::rename(testfiles::Bytes(file->Path).constData(), testfiles::Bytes(moved).constData()), 0);
    ASSERT_TRUE(testfiles::WriteFile(file->Path, "planted"));
    ASSERT_TRUE(file->Handle.Write("record"));
    ASSERT_TRUE(file->Handle.Close());
    EXPECT_EQ(testfiles::ReadFile(moved), QByteArray("record"));
    EXPECT_EQ(testfiles::ReadFile(file->Path), QByteArray("planted"));
}

TEST(TempFile, EveryCallMakesANewFile)
{
    QTemporaryDir dir;
    // The first directory has a trailing slash, and the check on the joined path below shows it is
    // not doubled.
    const Result<TempFile> first = MakeTempFile(dir.path() + u'/');
    const Result<TempFile> second = MakeTempFile(dir.path());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first->Path, second->Path);
    EXPECT_FALSE(first->Path.contains(QStringLiteral("//")));
}

TEST(TempFile, MissingDirectoryGivesNoFile)
{
    QTemporaryDir dir;
    const Result<TempFile> file = MakeTempFile(dir.path() + QStringLiteral("/missing"));
    ASSERT_FALSE(file);
    // A failure carries the errno of the failed creation.
    EXPECT_EQ(file.error().Code, ENOENT);
}

TEST(TempFile, UserTempFolderNamesTheEffectiveUser)
{
    ScopedTmpDir tmp("/var/tmp");
    // With an effective uid of 1000 the expected folder is "/var/tmp/Name-1000/", always with a
    // trailing slash.
    EXPECT_EQ(UserTempFolder(QStringLiteral("Name")),
              QStringLiteral("/var/tmp/Name-%1/").arg(::geteuid()));
}

TEST(TempFile, PrivateDirectoryIsMadeWithOwnerOnlyAccess)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/own/");
    // With a zero umask, a 0700 result shows the function asks for owner-only access itself. The
    // old mask is restored right after.
    const mode_t oldMask = ::umask(0);
    const Result<PrivateDirectory> made = PreparePrivateDirectory(path);
    ::umask(oldMask);
    ASSERT_EQ(made, PrivateDirectory::Ready);
    EXPECT_EQ(testfiles::Mode(path), 0700u);
    // An existing folder that already passes the checks is accepted again as Ready.
    EXPECT_EQ(PreparePrivateDirectory(path), PrivateDirectory::Ready) << "an existing own folder is used again";
}

// One refusal scenario. make builds the situation at path, and dir is the temporary root it may
// use for helper entries.
struct RefusedFolderCase {
    const char *name;
    Result<PrivateDirectory> expected;
    void (*make)(const QString &path, const QString &dir);
};

// The "missing parent" row expects an error value instead of a PrivateDirectory verdict, and its
// make does nothing.
const RefusedFolderCase kRefusedFolders[] = {
    {"symbolic link to an own folder", PrivateDirectory::SymbolicLink,
     [](const QString &path, const QString &dir) {
         ASSERT_EQ(::mkdir(testfiles::Bytes(dir + QStringLiteral("/real")).constData(), 0700), 0);
         ASSERT_EQ(::symlink(testfiles::Bytes(dir + QStringLiteral("/real")).constData(),
                             testfiles::Bytes(path).constData()), 0);
     }},
    {"regular file", PrivateDirectory::NotADirectory,
     [](const QString &path, const QString &) { ASSERT_TRUE(testfiles::WriteFile(path, "x")); }},
    {"writable by the group", PrivateDirectory::OpenToOthers,
     [](const QString &path, const QString &) {
         ASSERT_EQ(::mkdir(testfiles::Bytes(path).constData(), 0700), 0);
         ASSERT_EQ(::chmod(testfiles::Bytes(path).constData(), 0770), 0);
     }},
    {"writable by everyone, sticky", PrivateDirectory::OpenToOthers,
     [](const QString &path, const QString &) {
         ASSERT_EQ(::mkdir(testfiles::Bytes(path).constData(), 0700), 0);
         // A sticky, world-writable folder like the system temp folder is still open to others.
         ASSERT_EQ(::chmod(testfiles::Bytes(path).constData(), 01777), 0);
     }},
    {"missing parent", std::unexpected(Error{ENOENT, {}}), [](const QString &, const QString &) {}},
};

TEST(TempFile, UnsafeFoldersAreRefused)
{
    for (const RefusedFolderCase &row : kRefusedFolders) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        // Only the error row has no value, so only it gets a path under the nonexistent "missing"
        // folder.
        const QString path = !row.expected
            ? dir.path() + QStringLiteral("/missing/own")
            : dir.path() + QStringLiteral("/own");
        row.make(path, dir.path());
        // Both spellings, with and without a trailing slash, must give the same verdict.
        EXPECT_EQ(PreparePrivateDirectory(path + u'/'), row.expected);
        EXPECT_EQ(PreparePrivateDirectory(path), row.expected);
    }
}

// Root owns every folder it makes, so another owner needs a folder that is not root's.
TEST(TempFile, AnotherUsersFolderIsRefused)
{
    // Without root, "/" serves as a folder owned by someone else. Only root can hand a new folder
    // to another uid with chown.
    if (::geteuid() != 0) {
        EXPECT_EQ(PreparePrivateDirectory(QStringLiteral("/")), PrivateDirectory::ForeignOwner);
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/own");
    ASSERT_EQ(::mkdir(testfiles::Bytes(path).constData(), 0700), 0);
    ASSERT_EQ(::chown(testfiles::Bytes(path).constData(), 65534, 65534), 0);
    EXPECT_EQ(PreparePrivateDirectory(path), PrivateDirectory::ForeignOwner);
}

TEST(TempFile, SystemTempPathFollowsTmpdir)
{
    {
        ScopedTmpDir tmp("/var/tmp");
        EXPECT_EQ(SystemTempPath(), QStringLiteral("/var/tmp/"));
    }
    {
        ScopedTmpDir tmp("/var/tmp/");
        EXPECT_EQ(SystemTempPath(), QStringLiteral("/var/tmp/"));
    }
    {
        ScopedTmpDir tmp(nullptr);
        EXPECT_EQ(SystemTempPath(), QStringLiteral("/tmp/"));
    }
    {
        // An empty TMPDIR is treated like an unset one and falls back to "/tmp/".
        ScopedTmpDir tmp("");
        EXPECT_EQ(SystemTempPath(), QStringLiteral("/tmp/"));
    }
}

} // namespace
