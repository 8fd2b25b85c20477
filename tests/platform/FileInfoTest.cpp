/*
 * Checks that GetFileInfo reports the right FileType for each kind of directory entry, both with
 * and without following links. It also checks that GetFileInfo fills in size, write time, mode,
 * attributes, inode and device for a regular file, and that Exists and GetFileInfo fail with the
 * system's errno for dangling, missing and blocked paths. Before each test, the fixture builds a
 * file, a directory, a symlink, a dangling symlink, a FIFO and a bound Unix socket in a fresh
 * temporary directory. The socket descriptor stays open until TearDown.
 */
#include "platform/FileInfo.h"

#include "platform/Attributes.h"
#include "platform/FileTime.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>

using platform::FileType;
using platform::LinkMode;

namespace {

class FileInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testfiles::WriteFile(Path("file"), "hello"));
        ASSERT_EQ(::mkdir(testfiles::Bytes(Path("dir")).constData(), 0755), 0);
        // Both link targets are relative, so they resolve inside the temporary directory;
        // "nowhere" is never created, which leaves "dangling" without a target.
        ASSERT_EQ(::symlink("file", testfiles::Bytes(Path("link")).constData()), 0);
        ASSERT_EQ(::symlink("nowhere", testfiles::Bytes(Path("dangling")).constData()), 0);
        ASSERT_EQ(::mkfifo(testfiles::Bytes(Path("fifo")).constData(), 0644), 0);
        MakeSocket(Path("sock"));
    }

    void TearDown() override
    {
        // socketFd stays -1 when socket() itself failed, so nothing is closed then.
        if (socketFd >= 0)
            ::close(socketFd);
    }

    QString Path(const char *name) const { return dir.path() + u'/' + QString::fromUtf8(name); }

    void MakeSocket(const QString &path)
    {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(socketFd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = testfiles::Bytes(path);
        // The address was value-initialised to zeros, and the strict less-than keeps at least one
        // zero byte after the copied path as its terminator.
        ASSERT_LT(size_t(bytes.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
        // Binding creates the socket entry on disk at the path, and that entry is what GetFileInfo
        // later examines.
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    }

    QTemporaryDir dir;
    int socketFd = -1;
};

struct TypeRow {
    const char *name;
    LinkMode linkMode;
    FileType expected;
};

TEST_F(FileInfoTest, ReportsTheKindOfEveryEntry)
{
    // "link" appears twice: unfollowed it is the link itself, followed it is the regular file it
    // points to. A dangling link still yields Symlink when not followed.
    const TypeRow rows[] = {
        {"file", LinkMode::DoNotFollow, FileType::Regular},
        {"dir", LinkMode::DoNotFollow, FileType::Directory},
        {"link", LinkMode::DoNotFollow, FileType::Symlink},
        {"link", LinkMode::Follow, FileType::Regular},
        {"dangling", LinkMode::DoNotFollow, FileType::Symlink},
        {"fifo", LinkMode::DoNotFollow, FileType::Fifo},
        {"sock", LinkMode::DoNotFollow, FileType::Socket},
    };
    for (const TypeRow &row : rows) {
        const platform::Result<platform::FileInfo> info = platform::GetFileInfo(Path(row.name), row.linkMode);
        // The row name is streamed into failure messages so that a failing row can be told apart
        // from the others.
        ASSERT_TRUE(info) << row.name;
        EXPECT_EQ(info->type, row.expected) << row.name;
    }
}

TEST_F(FileInfoTest, DevicesAreRecognised)
{
    // /dev/null is a character device on Linux and needs no setup in the fixture.
    const platform::Result<platform::FileInfo> info = platform::GetFileInfo(QStringLiteral("/dev/null"), LinkMode::DoNotFollow);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type, FileType::CharacterDevice);
}

TEST_F(FileInfoTest, RegularFileDetails)
{
    // This file-time value has a non-zero sub-second part, so the check below also shows that
    // precision below a second survives both the set and the read.
    const qint64 stamp = 133485408001234567LL;
    ASSERT_TRUE(platform::SetModificationTime(Path("file"), stamp));
    ASSERT_EQ(::chmod(testfiles::Bytes(Path("file")).constData(), 0640), 0);
    const platform::Result<platform::FileInfo> info = platform::GetFileInfo(Path("file"), LinkMode::DoNotFollow);
    ASSERT_TRUE(info);
    // 5 is the length of "hello", the content written in SetUp.
    EXPECT_EQ(info->size, 5);
    EXPECT_EQ(info->lastWriteTime, stamp);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits that
    // mode also carries.
    EXPECT_EQ(info->mode & 07777, 0640u);
    EXPECT_EQ(info->attributes, platform::kAttributeArchive);
    struct stat st{};
    ASSERT_EQ(::stat(testfiles::Bytes(Path("file")).constData(), &st), 0);
    // Inode and device must match what plain stat reports for the same path.
    EXPECT_EQ(info->inode, quint64(st.st_ino));
    EXPECT_EQ(info->device, quint64(st.st_dev));
}

TEST_F(FileInfoTest, DanglingLinkExistsOnlyWithoutFollowing)
{
    EXPECT_TRUE(platform::Exists(Path("dangling"), LinkMode::DoNotFollow));
    // Following the dangling link reaches nothing, so both calls report ENOENT instead of a result
    // for the link itself.
    EXPECT_EQ(testfiles::ErrorOf(platform::Exists(Path("dangling"), LinkMode::Follow)), ENOENT);
    EXPECT_EQ(testfiles::ErrorOf(platform::GetFileInfo(Path("dangling"), LinkMode::Follow)), ENOENT);
}

TEST_F(FileInfoTest, MissingPathFails)
{
    EXPECT_EQ(testfiles::ErrorOf(platform::GetFileInfo(Path("missing"), LinkMode::DoNotFollow)), ENOENT);
    EXPECT_EQ(testfiles::ErrorOf(platform::Exists(Path("missing/below"), LinkMode::DoNotFollow)), ENOENT);
    // A regular file used as a directory component yields ENOTDIR, not ENOENT.
    EXPECT_EQ(testfiles::ErrorOf(platform::Exists(Path("file/below"), LinkMode::DoNotFollow)), ENOTDIR);
}

TEST_F(FileInfoTest, InjectedStatFailure)
{
    testfiles::FaultGuard guard;
    // This arms a single Stat failure: the first GetFileInfo fails with the injected EACCES, and
    // the very next call succeeds again.
    platform::fault::Arm(platform::fault::Operation::Stat, 1, EACCES);
    EXPECT_EQ(testfiles::ErrorOf(platform::GetFileInfo(Path("file"), LinkMode::DoNotFollow)), EACCES);
    EXPECT_TRUE(platform::GetFileInfo(Path("file"), LinkMode::DoNotFollow));
}

} // namespace
