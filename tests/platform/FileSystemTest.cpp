/*
 * Exercises rename, directory creation and removal, directory-tree creation and file removal
 * against a temporary directory. Each test checks the errno a failure carries and what is left on
 * disk afterwards. Failures are also forced through fault::Arm, with each arm covering one call,
 * while the FaultGuard member lives as long as each test.
 */
#include "platform/FileSystem.h"

#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const char *name) const { return dir.path() + u'/' + QString::fromUtf8(name); }

    QTemporaryDir dir;
    testfiles::FaultGuard guard;
};

TEST_F(FileSystemTest, RenameReplacesOrKeeps)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("a"), "A"));
    ASSERT_TRUE(testfiles::WriteFile(Path("b"), "B"));
    // With KeepExisting, an existing target makes the rename fail with EEXIST and leaves b's
    // content unchanged.
    EXPECT_EQ(testfiles::ErrorOf(RenameFile(Path("a"), Path("b"), RenameMode::KeepExisting)), EEXIST);
    EXPECT_EQ(testfiles::ReadFile(Path("b")), QByteArray("B"));

    // ReplaceExisting overwrites b's content and removes the source name a.
    ASSERT_TRUE(RenameFile(Path("a"), Path("b"), RenameMode::ReplaceExisting));
    EXPECT_EQ(testfiles::ReadFile(Path("b")), QByteArray("A"));
    EXPECT_FALSE(testfiles::PathPresent(Path("a")));

    // KeepExisting succeeds when the target name is free.
    ASSERT_TRUE(RenameFile(Path("b"), Path("c"), RenameMode::KeepExisting));
    EXPECT_EQ(testfiles::ReadFile(Path("c")), QByteArray("A"));
}

TEST_F(FileSystemTest, DirectoriesComeAndGo)
{
    ASSERT_TRUE(CreateDirectory(Path("d")));
    EXPECT_EQ(testfiles::ErrorOf(CreateDirectory(Path("d"))), EEXIST);
    // Only the last component is created, so a missing parent gives ENOENT.
    EXPECT_EQ(testfiles::ErrorOf(CreateDirectory(Path("x/y"))), ENOENT);

    ASSERT_TRUE(testfiles::WriteFile(Path("d/f"), "f"));
    // A directory must be emptied before it can be removed; otherwise the call reports ENOTEMPTY.
    EXPECT_EQ(testfiles::ErrorOf(RemoveDirectory(Path("d"))), ENOTEMPTY);
    ASSERT_TRUE(RemoveFile(Path("d/f")));
    ASSERT_TRUE(RemoveDirectory(Path("d")));
    EXPECT_FALSE(testfiles::PathPresent(Path("d")));
}

// The rows of the engine's directory-creation tests run through this function as well.
TEST_F(FileSystemTest, DirectoryTreeCarriesItsFailureAsAValue)
{
    // A trailing slash is accepted, and every missing level of t/u/v is created.
    ASSERT_TRUE(CreateDirectoryTree(Path("t/u/v/")).has_value());
    struct stat st{};
    ASSERT_EQ(::stat(testfiles::Bytes(Path("t/u/v")).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "x"));
    // A regular file inside the path makes the tree fail with ENOTDIR, and that failure is carried
    // in the returned error value.
    const Result<> blocked = CreateDirectoryTree(Path("file/sub"));
    ASSERT_FALSE(blocked.has_value());
    EXPECT_EQ(blocked.error().Code, ENOTDIR);

    // Because t already exists, only t/new has to be created, so the single armed failure hits
    // exactly that step and nothing appears.
    fault::Arm(fault::Operation::CreateDirectory, 1, EACCES);
    const Result<> refused = CreateDirectoryTree(Path("t/new"));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().Code, EACCES);
    EXPECT_FALSE(testfiles::PathPresent(Path("t/new")));
}

TEST_F(FileSystemTest, RemoveFileTakesTheLinkNotItsTarget)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("target"), "t"));
    ASSERT_EQ(::symlink("target", testfiles::Bytes(Path("link")).constData()), 0);
    // The link is removed, not followed: the target file stays, and a second removal of the link
    // reports ENOENT.
    ASSERT_TRUE(RemoveFile(Path("link")));
    EXPECT_FALSE(testfiles::PathPresent(Path("link")));
    EXPECT_TRUE(testfiles::PathPresent(Path("target")));
    EXPECT_EQ(testfiles::ErrorOf(RemoveFile(Path("link"))), ENOENT);
}

TEST_F(FileSystemTest, InjectedFailuresLeaveEverythingInPlace)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("f"), "f"));
    ASSERT_TRUE(CreateDirectory(Path("d")));

    // Each arm covers one call. The checks at the end show that none of the failed calls changed
    // anything on disk.
    fault::Arm(fault::Operation::RemoveFile, 1, EROFS);
    EXPECT_EQ(testfiles::ErrorOf(RemoveFile(Path("f"))), EROFS);
    fault::Arm(fault::Operation::Rename, 1, EXDEV);
    EXPECT_EQ(testfiles::ErrorOf(RenameFile(Path("f"), Path("g"), RenameMode::ReplaceExisting)), EXDEV);
    fault::Arm(fault::Operation::RemoveDirectory, 1, EBUSY);
    EXPECT_EQ(testfiles::ErrorOf(RemoveDirectory(Path("d"))), EBUSY);
    fault::Arm(fault::Operation::CreateDirectory, 1, ENOSPC);
    EXPECT_EQ(testfiles::ErrorOf(CreateDirectory(Path("e"))), ENOSPC);

    EXPECT_TRUE(testfiles::PathPresent(Path("f")));
    EXPECT_TRUE(testfiles::PathPresent(Path("d")));
    EXPECT_FALSE(testfiles::PathPresent(Path("g")));
    EXPECT_FALSE(testfiles::PathPresent(Path("e")));
}

} // namespace
