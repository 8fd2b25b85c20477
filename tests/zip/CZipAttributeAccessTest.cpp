/*
 * Checks CZipAttributeAccess, which maps between POSIX modes and a DOS attribute word. It covers
 * reading a mode as a word, applying a word back through the owner's write bit, and clearing
 * read-only without following links. It also checks that CCompressZip uses an injected access
 * object both when compressing and when decompressing. modeOf and setMode call lstat and chmod
 * directly, so results are checked outside the class under test. RecordingAccess forwards to the
 * default implementation, masks one bit on reads and logs every Apply.
 */
#include "ZipTestSupport.h"
#include "platform/StagedFile.h"

#include "zip/CCompressZip.h"
#include "zip/CZipAttributeAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace ZipTest;

namespace {

// lstat reports a symbolic link's own mode rather than its target's; only the permission and
// special bits are kept.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
    return status.st_mode & 07777;
}

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Stands in for the platform layer: reports a fixed archive attribute and records what is
// applied.
class RecordingAccess : public CZipAttributeAccess
{
public:
    // Clears 0x20 from the default result, so a read-only file yields 0x01 instead of 0x21.
    platform::Result<uint32_t> Read(const QString &path) const override
    {
        platform::Result<uint32_t> read = CZipAttributeAccess::Read(path);
        if (read)
            *read &= ~uint32_t(0x20);
        return read;
    }
    platform::Result<> Apply(const QString &path, uint32_t attributes) const override
    {
        Applied.emplace_back(path, attributes);
        return CZipAttributeAccess::Apply(path, attributes);
    }
    // Mutable because Apply is const; holds each applied path and word in call order.
    mutable std::vector<std::pair<QString, uint32_t>> Applied;
};

} // namespace

TEST(CZipAttributeAccess, ReadsTheDosWordFromTheMode)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    WriteAll(file, "x");
    struct Row {
        QString path;
        mode_t mode;
        uint32_t attributes;
    };
    // Files read as 0x20 and directories as 0x30. 0x01 is added whenever the owner lacks write
    // permission, even when group and others have it, as the 0466 row shows.
    const Row rows[] = {
        {file, 0644, 0x20},
        {file, 0444, 0x21},
        {file, 0466, 0x21},
        {dir.path(), 0755, 0x30},
        {dir.path(), 0555, 0x31},
    };
    for (const Row &row : rows) {
        setMode(row.path, row.mode);
        const platform::Result<uint32_t> read = CZipAttributeAccess::Default().Read(row.path);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, row.attributes) << std::oct << row.mode;
    }
    setMode(dir.path(), 0700);
    const platform::Result<uint32_t> missing = CZipAttributeAccess::Default().Read(dir.filePath(QStringLiteral("missing")));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Code, ENOENT);
}

TEST(CZipAttributeAccess, ApplyingReadOnlyTogglesTheOwnersWriteBit)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f"));
    WriteAll(file, "x");
    // Only the owner's write bit follows the 0x01 bit. With 0x01 set, 0664 loses it to become 0464
    // and keeps group write. Without 0x01, 0444 gains it to become 0644. 0644 with 0x20 stays
    // unchanged.
    const std::tuple<mode_t, uint32_t, mode_t> rows[] = {
        {0664, 0x21, 0464}, {0644, 0x01, 0444}, {0444, 0x20, 0644}, {0400, 0x00, 0600}, {0644, 0x20, 0644},
    };
    for (const auto &[before, attributes, after] : rows) {
        setMode(file, before);
        EXPECT_TRUE(CZipAttributeAccess::Default().Apply(file, attributes).has_value());
        EXPECT_EQ(modeOf(file), after) << std::oct << before << " with " << attributes;
    }
    EXPECT_EQ(CZipAttributeAccess::Default().Apply(dir.filePath(QStringLiteral("missing")), 0x20).error().Code, ENOENT);
}

TEST(CZipAttributeAccess, ClearingReadOnlyLeavesLinkTargetsAlone)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    WriteAll(target, "x");
    setMode(target, 0444);
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    // Called through the link, the target keeps 0444; only the call on the target itself restores
    // owner write, giving 0644.
    EXPECT_TRUE(CZipAttributeAccess::Default().ClearReadOnly(link).has_value());
    EXPECT_EQ(modeOf(target), 0444u);
    EXPECT_TRUE(CZipAttributeAccess::Default().ClearReadOnly(target).has_value());
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_EQ(CZipAttributeAccess::Default().ClearReadOnly(dir.filePath(QStringLiteral("missing"))).error().Code, ENOENT);
}

TEST(CZipAttributeAccess, CompressZipUsesTheAccessItIsGiven)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("s.txt"));
    WriteAll(source, "inhalt");
    setMode(source, 0444);
    // The source is 0444, so the default read gives 0x21, which RecordingAccess turns into 0x01
    // for the central header.
    RecordingAccess access;
    CCompressZip zip;
    zip.SetAttributeAccess(access);
    CompressionRequest pack;
    pack.FilePath = source;
    pack.EntryName = QStringLiteral("s.txt");
    pack.ArchivePath = dir.filePath(QStringLiteral("a.zip"));
    ASSERT_TRUE(zip.Compress(pack));
    EXPECT_EQ(ReadArchive(pack.ArchivePath).Headers.at(0).ExternalAttributes, 0x01u);

    CompressionRequest unpack;
    unpack.ArchivePath = pack.ArchivePath;
    unpack.DestinationDir = dir.filePath(QStringLiteral("d"));
    ASSERT_TRUE(zip.Decompress(unpack));
    const QString output = dir.filePath(QStringLiteral("d/s.txt"));
    ASSERT_EQ(access.Applied.size(), 1u);
    // The attributes are in place before the file takes its name.
    EXPECT_EQ(access.Applied[0].first, platform::StagingNameFor(output));
    EXPECT_EQ(access.Applied[0].second, 0x01u);
    // Applying 0x01 removed the owner's write bit, and the final file still lacks it after taking
    // its name.
    EXPECT_EQ(modeOf(output) & S_IWUSR, 0u);
}
