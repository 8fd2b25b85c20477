/*
 * Tests how the platform layer maps POSIX file state onto an attribute word. Read-only follows the
 * owner's write bit, and the directory bit follows the file type. The archive bit is emulated with
 * a marker in a user extended attribute, which records the modification time and size at the
 * moment the bit was cleared. Tests that need the marker first probe whether the file system
 * stores user extended attributes, and skip or expect ENOTSUP where it does not. The fixture gives
 * each test a fresh four-byte file with mode 0644.
 */
#include "platform/Attributes.h"

#include "platform/FileTime.h"
#include "TestFiles.h"
#include "support/Capability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>

using namespace platform;

namespace {

class AttributesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.path() + QStringLiteral("/file");
        ASSERT_TRUE(testfiles::WriteFile(file, "data", 0644));
    }

    quint32 Attributes(const QString &path)
    {
        const Result<quint32> attributes = GetAttributes(path);
        EXPECT_TRUE(attributes);
        // Returns all bits set on failure, so a failed read also fails every check that expects a
        // bit to be clear, besides the EXPECT_TRUE above.
        return attributes.value_or(0xFFFFFFFF);
    }

    // Whether the temporary directory's file system stores user extended attributes.
    bool XattrsSupported()
    {
        // A successful probe attribute is removed again. A failed probe counts as unsupported only
        // for ENOTSUP, so any other error still lets the marker tests run.
        if (testfiles::SetXattr(file, "user.probe", "1"))
            return ::removexattr(testfiles::Bytes(file).constData(), "user.probe") == 0;
        return errno != ENOTSUP;
    }

    QTemporaryDir dir;
    QString file;
};

TEST_F(AttributesTest, ReadOnlyIsTheOwnerWriteBit)
{
    EXPECT_FALSE(Attributes(file) & kAttributeReadOnly);

    ASSERT_TRUE(SetAttributes(file, Attributes(file) | kAttributeReadOnly));
    // Only the owner's write bit is touched: 0644 becomes 0444, and clearing read-only restores
    // 0644.
    EXPECT_EQ(testfiles::Mode(file), 0444u);
    EXPECT_TRUE(Attributes(file) & kAttributeReadOnly);

    ASSERT_TRUE(SetAttributes(file, Attributes(file) & ~kAttributeReadOnly));
    EXPECT_EQ(testfiles::Mode(file), 0644u);
    EXPECT_FALSE(Attributes(file) & kAttributeReadOnly);
}

TEST_F(AttributesTest, OnlyTheOwnerBitDecides)
{
    // 0466 leaves group and others writable but not the owner, which still counts as read-only.
    // 0200 grants only the owner's write and does not.
    ASSERT_EQ(::chmod(testfiles::Bytes(file).constData(), 0466), 0);
    EXPECT_TRUE(Attributes(file) & kAttributeReadOnly);
    ASSERT_EQ(::chmod(testfiles::Bytes(file).constData(), 0200), 0);
    EXPECT_FALSE(Attributes(file) & kAttributeReadOnly);
}

TEST_F(AttributesTest, DirectoryBit)
{
    EXPECT_TRUE(Attributes(dir.path()) & kAttributeDirectory);
    EXPECT_FALSE(Attributes(file) & kAttributeDirectory);
    // The directory bit of the word is not something SetAttributes can change.
    ASSERT_TRUE(SetAttributes(file, Attributes(file) | kAttributeDirectory));
    EXPECT_FALSE(Attributes(file) & kAttributeDirectory);
}

TEST_F(AttributesTest, ArchiveEmulationCycle)
{
    if (!XattrsSupported()) {
        EXPECT_EQ(testfiles::ErrorOf(SetAttributes(file, Attributes(file) & ~kAttributeArchive)), ENOTSUP);
        EXPECT_TRUE(Attributes(file) & kAttributeArchive);
        return;
    }
    EXPECT_TRUE(Attributes(file) & kAttributeArchive);

    ASSERT_TRUE(SetAttributes(file, Attributes(file) & ~kAttributeArchive));
    EXPECT_FALSE(Attributes(file) & kAttributeArchive);

    // Clearing the bit stored the marker. Rewriting the file changes the time or size it recorded,
    // so the bit reads as set again.
    ASSERT_TRUE(testfiles::WriteFile(file, "changed content", 0644));
    EXPECT_TRUE(Attributes(file) & kAttributeArchive);

    ASSERT_TRUE(SetAttributes(file, Attributes(file) & ~kAttributeArchive));
    EXPECT_FALSE(Attributes(file) & kAttributeArchive);

    // Setting the attribute again removes the marker.
    ASSERT_TRUE(SetAttributes(file, Attributes(file) | kAttributeArchive));
    EXPECT_TRUE(Attributes(file) & kAttributeArchive);
    EXPECT_TRUE(testfiles::Xattr(file, kArchivedMarkerName).isEmpty());
}

TEST_F(AttributesTest, MarkerHoldsNanosecondTimeAndSize)
{
    if (!XattrsSupported())
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    ASSERT_TRUE(SetFileTimes(file, std::nullopt, FileTimeFromUnix(1700000000, 123456700)));
    ASSERT_TRUE(SetAttributes(file, Attributes(file) & ~kAttributeArchive));
    // The marker text is the modification time in nanoseconds since the Unix epoch, a space, and
    // the file size, here 4 for the fixture's data.
    EXPECT_EQ(testfiles::Xattr(file, kArchivedMarkerName), QByteArray("1700000000123456700 4"));
}

TEST_F(AttributesTest, ModificationTimeChangeAloneSetsTheArchiveAgain)
{
    if (!XattrsSupported())
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    ASSERT_TRUE(SetAttributes(file, Attributes(file) & ~kAttributeArchive));
    const Result<qint64> lastWrite = GetModificationTime(file);
    ASSERT_TRUE(lastWrite);
    // One unit more on the modification time, with size and content unchanged, is enough to make
    // the marker stale.
    ASSERT_TRUE(SetModificationTime(file, *lastWrite + 1));
    EXPECT_TRUE(Attributes(file) & kAttributeArchive);
}

TEST_F(AttributesTest, ClearingReadOnlyAndArchiveTogether)
{
    if (!XattrsSupported())
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    ASSERT_EQ(::chmod(testfiles::Bytes(file).constData(), 0444), 0);
    // Both bits change in one call: the owner's write access comes back, so 0444 ends as 0644, and
    // the archive bit is cleared, so the word reads 0.
    ASSERT_TRUE(SetAttributes(file, 0));
    EXPECT_EQ(Attributes(file), 0u);
    EXPECT_EQ(testfiles::Mode(file), 0644u);
}

TEST_F(AttributesTest, ArchiveOfAReadOnlyFileClearsForItsNonRootOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand the file to another user";
    if (!XattrsSupported())
        SKIP_WITHOUT_CAPABILITY("no user extended attributes on this file system");
    const uid_t nobody = 65534;
    // The other user has to be able to search the directory to reach the file.
    ASSERT_EQ(::chmod(testfiles::Bytes(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(testfiles::Bytes(file).constData(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(testfiles::Bytes(file).constData(), 0444), 0);

    // The child gives up root for uid and gid 65534 before calling SetAttributes, so the update
    // runs as the file's non-root owner. Exit code 2 marks a failed drop of privileges, and 1
    // marks a refused update.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        ::_exit(SetAttributes(file, kAttributeReadOnly).has_value() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Only read-only remains, so the archive bit was cleared while the file stayed 0444.
    EXPECT_EQ(Attributes(file), kAttributeReadOnly);
    EXPECT_EQ(testfiles::Mode(file), 0444u);
}

TEST_F(AttributesTest, SymbolicLinkItselfAlwaysShowsArchive)
{
    const QString link = dir.path() + QStringLiteral("/link");
    ASSERT_EQ(::symlink("file", testfiles::Bytes(link).constData()), 0);
    const Result<FileInfo> info = GetFileInfo(link, LinkMode::DoNotFollow);
    ASSERT_TRUE(info);
    // The link itself reports the archive bit and nothing else, neither read-only nor directory.
    EXPECT_EQ(info->attributes, kAttributeArchive);
}

TEST_F(AttributesTest, InjectedUnsupportedFileSystemIsReported)
{
    testfiles::FaultGuard guard;
    // Makes the first SetAttributes fail with ENOTSUP. The archive bit must still read as set
    // afterwards.
    fault::Arm(fault::Operation::SetAttributes, 1, ENOTSUP);
    EXPECT_EQ(testfiles::ErrorOf(SetAttributes(file, Attributes(file) & ~kAttributeArchive)), ENOTSUP);
    EXPECT_TRUE(Attributes(file) & kAttributeArchive);
}

TEST_F(AttributesTest, MissingFileFails)
{
    EXPECT_EQ(testfiles::ErrorOf(GetAttributes(file + QStringLiteral(".missing"))), ENOENT);
    EXPECT_EQ(testfiles::ErrorOf(SetAttributes(file + QStringLiteral(".missing"), 0)), ENOENT);
}

} // namespace
