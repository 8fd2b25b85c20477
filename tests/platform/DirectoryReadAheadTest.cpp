/*
 * Tests DirectoryReadAhead, which hands out directory listings through Take while a background
 * thread may list announced directories in advance. Walk calls Take for a directory, then
 * announces its subdirectories before recursing into them. WalkDirectly produces the same
 * transcript using plain ListDirectory, and the two transcripts must match. The fixture builds
 * four directories, each holding one file and three subdirectories that hold one file each, 17
 * directories in all. Further tests cover errors from a vanished directory or a file announced as
 * a directory, fault injection counted in the order of takes, and destroying a reader with work
 * still pending.
 */
#include "platform/DirectoryReadAhead.h"

#include "platform/FaultInjection.h"
#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using namespace platform;

namespace {

// What a listing says about each entry, independent of the order the file system returns.
QStringList Describe(const QList<DirectoryEntry> &entries)
{
    QStringList lines;
    for (const DirectoryEntry &entry : entries) {
        // The type, size, write time and inode are all included, so a read-ahead listing that
        // differed from a direct one in any of them would show in the comparison.
        lines.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(entry.name)
                         .arg(int(entry.info.type))
                         .arg(entry.info.size)
                         .arg(entry.info.lastWriteTime)
                         .arg(entry.info.inode));
    }
    lines.sort();
    return lines;
}

// Disarms any armed fault when the scope ends, so a fault left unfired in one round cannot trigger
// in the next.
struct FaultGuard {
    ~FaultGuard() { fault::Disarm(); }
};

class DirectoryReadAheadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Three levels, so that listings are made ahead while others are taken.
        for (int a = 0; a < 4; ++a) {
            MakeDir(Path(a));
            // The file in d<a> holds a bytes, so sizes 0 to 3 differ between directories. Each
            // e<b> holds a file named "g <b>" of b+10 bytes, a name containing a space.
            testfiles::WriteFile(Path(a) + QStringLiteral("/f"), QByteArray(a, 'x'));
            for (int b = 0; b < 3; ++b) {
                MakeDir(Path(a, b));
                testfiles::WriteFile(Path(a, b) + QStringLiteral("/g %1").arg(b), QByteArray(b + 10, 'y'));
            }
        }
    }

    QString Path(int a) const { return dir.path() + QStringLiteral("/d%1").arg(a); }
    QString Path(int a, int b) const { return Path(a) + QStringLiteral("/e%1").arg(b); }

    static void MakeDir(const QString &path) { ASSERT_EQ(::mkdir(testfiles::Bytes(path).constData(), 0755), 0); }

    static QStringList Subdirectories(const QString &directory, const QList<DirectoryEntry> &entries)
    {
        QStringList paths;
        for (const DirectoryEntry &entry : entries) {
            if (entry.info.type == FileType::Directory)
                paths.append(directory + u'/' + entry.name);
        }
        return paths;
    }

    // Walks the tree depth-first as the job walk does and gives every directory's listing.
    QStringList Walk(DirectoryReadAhead &reader, const QString &directory)
    {
        // The root is taken without a prior Announce, so Take must also list directories that were
        // never announced.
        const Result<QList<DirectoryEntry>> listed = reader.Take(directory);
        const QList<DirectoryEntry> entries = listed.value_or(QList<DirectoryEntry>());
        // The first line records success or the error code, so an error reaching one walk but not
        // the other shows up in the comparison.
        QStringList lines{directory + (listed ? QStringLiteral(": ok") : QStringLiteral(": %1").arg(listed.error().Code))};
        lines += Describe(entries);
        const QStringList subdirectories = Subdirectories(directory, entries);
        // All children are announced before descending, which lets the thread list later siblings
        // while the walk is still inside the first one.
        reader.Announce(subdirectories);
        for (const QString &subdirectory : subdirectories)
            lines += Walk(reader, subdirectory);
        return lines;
    }

    QStringList WalkDirectly(const QString &directory)
    {
        const Result<QList<DirectoryEntry>> listed = ListDirectory(directory);
        const QList<DirectoryEntry> entries = listed.value_or(QList<DirectoryEntry>());
        QStringList lines{directory + (listed ? QStringLiteral(": ok") : QStringLiteral(": %1").arg(listed.error().Code))};
        lines += Describe(entries);
        for (const QString &subdirectory : Subdirectories(directory, entries))
            lines += WalkDirectly(subdirectory);
        return lines;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(DirectoryReadAheadTest, WalkSeesWhatDirectListingsSee)
{
    const QStringList expected = WalkDirectly(dir.path());
    // 1 root + 4 + 12 = 17 directories listed without error, so the reference transcript covers
    // the whole tree.
    ASSERT_EQ(expected.filter(QStringLiteral(": ok")).size(), 1 + 4 + 12);
    for (ArchiveMarker marker : {ArchiveMarker::Read, ArchiveMarker::Ignore}) {
        // Several rounds, because how far the thread gets ahead differs from round to round.
        for (int round = 0; round < 20; ++round) {
            // A fresh reader each round, destroyed when the round ends.
            DirectoryReadAhead reader(marker);
            ASSERT_EQ(Walk(reader, dir.path()), expected) << "round " << round;
        }
    }
}

TEST_F(DirectoryReadAheadTest, ListingErrorReachesTheWalkWithItsReason)
{
    // A directory that vanishes after it was announced, and a file announced as a directory.
    testfiles::WriteFile(dir.path() + QStringLiteral("/plain"), "x");
    for (int round = 0; round < 10; ++round) {
        DirectoryReadAhead reader(ArchiveMarker::Ignore);
        const QString gone = dir.path() + QStringLiteral("/gone");
        MakeDir(gone);
        reader.Announce({gone, dir.path() + QStringLiteral("/plain"), Path(0)});
        ASSERT_EQ(::rmdir(testfiles::Bytes(gone).constData()), 0);
        // The walk takes "gone" next, so the thread never starts it: the walk lists it itself.
        const Result<QList<DirectoryEntry>> goneListing = reader.Take(gone);
        ASSERT_FALSE(goneListing);
        EXPECT_EQ(goneListing.error().Code, ENOENT);
        // A regular file announced as a directory must yield ENOTDIR through Take, not an empty
        // listing.
        const Result<QList<DirectoryEntry>> plainListing = reader.Take(dir.path() + QStringLiteral("/plain"));
        ASSERT_FALSE(plainListing);
        EXPECT_EQ(plainListing.error().Code, ENOTDIR);
        const Result<QList<DirectoryEntry>> listing = reader.Take(Path(0));
        ASSERT_TRUE(listing);
        // d0 holds its file f and three subdirectories: four entries.
        EXPECT_EQ(listing->size(), 1 + 3);
    }
}

TEST_F(DirectoryReadAheadTest, FaultSeamCountsTakesInTheWalksOrder)
{
    for (int nth = 1; nth <= 4; ++nth) {
        DirectoryReadAhead reader(ArchiveMarker::Ignore);
        // The four top directories are announced before the fault is armed, so the background
        // thread may already be listing them when the nth listing call is set to fail.
        reader.Announce({Path(0), Path(1), Path(2), Path(3)});
        FaultGuard guard;
        fault::Arm(fault::Operation::ListDirectory, nth, EIO);
        for (int a = 0; a < 4; ++a) {
            const Result<QList<DirectoryEntry>> listing = reader.Take(Path(a));
            // Only the nth take fails. For example, with nth 2, Take(d1) fails with EIO while d0,
            // d2 and d3 succeed, whatever the thread had already done.
            EXPECT_EQ(listing.has_value(), a + 1 != nth) << "take " << a + 1 << ", fault at " << nth;
            if (!listing) {
                EXPECT_EQ(listing.error().Code, EIO);
            }
        }
    }
}

TEST_F(DirectoryReadAheadTest, WithdrawnAndUntakenDirectoriesEndCleanly)
{
    for (int round = 0; round < 20; ++round) {
        DirectoryReadAhead reader(ArchiveMarker::Read);
        QStringList all;
        for (int a = 0; a < 4; ++a) {
            all.append(Path(a));
            for (int b = 0; b < 3; ++b)
                all.append(Path(a, b));
        }
        reader.Announce(all);
        // Withdrawing marks announced directories as no longer wanted, but Take on a withdrawn one
        // must still return its full listing.
        reader.Withdraw(Path(1));
        reader.Withdraw(Path(2, 2));
        const Result<QList<DirectoryEntry>> withdrawn = reader.Take(Path(1));
        ASSERT_TRUE(withdrawn) << "a withdrawn directory can still be listed";
        EXPECT_EQ(withdrawn->size(), 1 + 3);
        const Result<QList<DirectoryEntry>> leaf = reader.Take(Path(3, 1));
        ASSERT_TRUE(leaf);
        // e1 under d3 holds only its single "g 1" file.
        EXPECT_EQ(Describe(*leaf).size(), 1);
        // The reader goes out of scope with listings pending, under way and done.
    }
}
