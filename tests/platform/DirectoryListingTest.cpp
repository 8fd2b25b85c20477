/*
 * Tests ListDirectory, which returns one DirectoryEntry per name with type, size, attributes,
 * times and inode, describing symbolic links themselves rather than what they point to. The
 * fixture's List helper lists the temporary directory and keys the entries by name, so tests do
 * not depend on the file system's order; it also checks that no name appeared twice. Further tests
 * compare listed entries with GetFileInfo, clear the archive attribute to show the effect of
 * ArchiveMarker, and check error codes for missing paths, non-directories and an injected listing
 * failure.
 */
#include "platform/DirectoryListing.h"

#include "platform/Attributes.h"
#include "platform/LastError.h"
#include "TestFiles.h"
#include "support/Capability.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

namespace {

class DirectoryListingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const char *name) const { return dir.path() + u'/' + QString::fromUtf8(name); }

    QMap<QString, DirectoryEntry> List()
    {
        const Result<QList<DirectoryEntry>> listed = ListDirectory(dir.path());
        EXPECT_TRUE(listed);
        const QList<DirectoryEntry> entries = listed.value_or(QList<DirectoryEntry>());
        QMap<QString, DirectoryEntry> byName;
        for (const DirectoryEntry &entry : entries)
            byName.insert(entry.name, entry);
        // A QMap keeps one value per key, so equal sizes prove the listing held no duplicate
        // names.
        EXPECT_EQ(byName.size(), entries.size());
        return byName;
    }

    QTemporaryDir dir;
};

TEST_F(DirectoryListingTest, ListsEveryKindWithoutFollowingLinks)
{
    // Mode 0444 makes the file read-only; with nothing cleared, a regular file reports ReadOnly
    // plus Archive and no other attribute.
    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "abc", 0444));
    ASSERT_EQ(::mkdir(testfiles::Bytes(Path("sub")).constData(), 0755), 0);
    ASSERT_TRUE(testfiles::WriteFile(Path("sub/inner"), "x"));
    // The link points at the directory "sub", yet it must be listed as Symlink, which shows
    // entries are described without following links.
    ASSERT_EQ(::symlink("sub", testfiles::Bytes(Path("link")).constData()), 0);
    ASSERT_EQ(::mkfifo(testfiles::Bytes(Path("fifo")).constData(), 0644), 0);

    const QMap<QString, DirectoryEntry> entries = List();
    // QMap keys come out sorted, so this compares the exact set of names, with no extra entries
    // allowed.
    ASSERT_EQ(entries.keys(), (QStringList{QStringLiteral("fifo"), QStringLiteral("file"), QStringLiteral("link"),
                                           QStringLiteral("sub")}));
    const FileInfo &file = entries[QStringLiteral("file")].info;
    EXPECT_EQ(file.type, FileType::Regular);
    EXPECT_EQ(file.size, 3);
    EXPECT_EQ(file.attributes, kAttributeReadOnly | kAttributeArchive);
    EXPECT_EQ(entries[QStringLiteral("sub")].info.type, FileType::Directory);
    EXPECT_TRUE(entries[QStringLiteral("sub")].info.attributes & kAttributeDirectory);
    EXPECT_EQ(entries[QStringLiteral("link")].info.type, FileType::Symlink);
    EXPECT_EQ(entries[QStringLiteral("fifo")].info.type, FileType::Fifo);
}

TEST_F(DirectoryListingTest, EntryTimesComeFromTheFiles)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "abc"));
    // The listing and a direct DoNotFollow query on the same file must agree on write time and
    // inode.
    const Result<FileInfo> direct = GetFileInfo(Path("file"), LinkMode::DoNotFollow);
    ASSERT_TRUE(direct);
    const DirectoryEntry listed = List().value(QStringLiteral("file"));
    EXPECT_EQ(listed.info.lastWriteTime, direct->lastWriteTime);
    EXPECT_EQ(listed.info.inode, direct->inode);
}

// The marker is only read when asked for; an ignored marker leaves the archive attribute set.
TEST_F(DirectoryListingTest, ArchiveMarkerIsReadOnlyWhenAskedFor)
{
    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "abc"));
    const Result<quint32> attributes = GetAttributes(Path("file"));
    ASSERT_TRUE(attributes);
    // Clearing the archive bit needs user extended attributes; where the temporary directory's
    // file system refuses them, the test is skipped instead of failed.
    if (!SetAttributes(Path("file"), *attributes & ~kAttributeArchive))
        SKIP_WITHOUT_CAPABILITY("no user extended attributes in the temporary directory");
    const struct {
        ArchiveMarker marker;
        quint32 attributes;
    } rows[] = {
        {ArchiveMarker::Read, 0},
        {ArchiveMarker::Ignore, kAttributeArchive},
    };
    // With Read, the cleared marker is seen and the attributes are 0; with Ignore, the default
    // archive attribute remains set. The size is 3 either way.
    for (const auto &row : rows) {
        const Result<QList<DirectoryEntry>> entries = ListDirectory(dir.path(), row.marker);
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1);
        EXPECT_EQ((*entries)[0].info.attributes, row.attributes) << int(row.marker);
        EXPECT_EQ((*entries)[0].info.size, 3);
    }
}

TEST_F(DirectoryListingTest, EmptyDirectoryHasNoEntries)
{
    EXPECT_TRUE(List().isEmpty());
}

TEST_F(DirectoryListingTest, MissingOrWrongPathFails)
{
    // A nonexistent path gives ENOENT and a regular file gives ENOTDIR, both as the Result's error
    // rather than as an empty list.
    const Result<QList<DirectoryEntry>> missing = ListDirectory(Path("missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ENOENT);
    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "abc"));
    const Result<QList<DirectoryEntry>> file = ListDirectory(Path("file"));
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().Code, ENOTDIR);
}

TEST_F(DirectoryListingTest, InjectedFailure)
{
    // Declared first in the test, so the armed fault is disarmed however the test ends.
    testfiles::FaultGuard guard;
    ASSERT_TRUE(testfiles::WriteFile(Path("file"), "abc"));
    // Arms the first listing call to fail with EACCES, which must reach the caller as the Result's
    // error code.
    fault::Arm(fault::Operation::ListDirectory, 1, EACCES);
    const Result<QList<DirectoryEntry>> entries = ListDirectory(dir.path());
    ASSERT_FALSE(entries);
    EXPECT_EQ(entries.error().Code, EACCES);
}

} // namespace
