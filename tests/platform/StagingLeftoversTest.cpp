/*
 * Checks FindStagingLeftovers and StagedFile. The parameterised test creates one entry of a given
 * kind, either under the staging name StagingNameFor gives for a.txt or, for PlainFile, under
 * a.txt itself. The rows show what gets listed: unlocked regular files whatever the cut-off and
 * symbolic links only when the cut-off lies after them, but no locked file, directory or entry
 * outside the staging name. NamedStaging forces the named staging path and follows StagedFile
 * through Create, writing to Descriptor, and then either Publish or destruction.
 */
#include "platform/StagedFile.h"
#include "platform/FaultInjection.h"
#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/file.h>
#include <sys/stat.h>

using namespace platform;

namespace {

using Clock = std::chrono::system_clock;

enum class Entry { UnlockedFile, LockedFile, Link, Directory, PlainFile };

struct LeftoverCase {
    const char *label;
    Entry entry;
    bool linksCountAsOld; // the cut-off lies after the entry was made
    bool listed;
};

class StagingLeftovers : public ::testing::TestWithParam<LeftoverCase> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Staged(const char *name) const { return StagingNameFor(dir.path() + u'/' + QLatin1String(name)); }

    // Makes the entry; a locked file stays locked by `lockHolder` as a living writer's would.
    QString Make(Entry entry)
    {
        // Only PlainFile uses the ordinary target name; every other kind lies under the staging
        // name.
        const QString path = entry == Entry::PlainFile ? dir.path() + QStringLiteral("/a.txt") : Staged("a.txt");
        const QByteArray bytes = testfiles::Bytes(path);
        switch (entry) {
        case Entry::UnlockedFile:
        case Entry::PlainFile:
            EXPECT_TRUE(testfiles::WriteFile(path, "partial"));
            break;
        case Entry::LockedFile:
            EXPECT_TRUE(testfiles::WriteFile(path, "partial"));
            // The descriptor stays open in lockHolder until TearDown, so the exclusive flock holds
            // while FindStagingLeftovers runs.
            lockHolder = ::open(bytes.constData(), O_RDWR | O_CLOEXEC);
            EXPECT_EQ(::flock(lockHolder, LOCK_EX | LOCK_NB), 0);
            break;
        case Entry::Link:
            EXPECT_EQ(::symlink("target-text", bytes.constData()), 0);
            break;
        case Entry::Directory:
            EXPECT_EQ(::mkdir(bytes.constData(), 0755), 0);
            break;
        }
        return path;
    }

    void TearDown() override
    {
        if (lockHolder >= 0)
            ::close(lockHolder);
    }

    QTemporaryDir dir;
    int lockHolder = -1;
};

TEST_P(StagingLeftovers, OnlyWhatNoLivingWriterHoldsIsListed)
{
    const LeftoverCase &row = GetParam();
    const QString path = Make(row.entry);
    // Five seconds ahead puts the new entry before the cut-off, and an hour back puts it after.
    // The unlocked-file row uses the hour-back cut-off and is still listed, so files are judged by
    // their lock, not their age.
    const auto cutOff = row.linksCountAsOld ? Clock::now() + std::chrono::seconds(5) : Clock::now() - std::chrono::hours(1);

    const auto leftovers = FindStagingLeftovers(dir.path(), cutOff);

    ASSERT_TRUE(leftovers.has_value()) << leftovers.error().Code;
    EXPECT_EQ(leftovers->contains(path), row.listed);
    // The directory holds only the one entry, so a listed path must be the only result.
    EXPECT_EQ(leftovers->size(), row.listed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StagingLeftovers,
    ::testing::Values(LeftoverCase{"file_of_a_dead_writer", Entry::UnlockedFile, false, true},
                      LeftoverCase{"file_a_writer_still_holds", Entry::LockedFile, true, false},
                      LeftoverCase{"link_from_before_the_cut_off", Entry::Link, true, true},
                      LeftoverCase{"link_made_after_the_cut_off", Entry::Link, false, false},
                      LeftoverCase{"directory_under_a_staging_name", Entry::Directory, true, false},
                      LeftoverCase{"the_users_own_file", Entry::PlainFile, true, false}),
    [](const ::testing::TestParamInfo<LeftoverCase> &info) { return std::string(info.param.label); });

TEST(StagingLeftoversDirectory, AMissingDirectoryIsAFailure)
{
    QTemporaryDir dir;
    // A directory that does not exist is reported as ENOENT, not as an empty list.
    const auto leftovers = FindStagingLeftovers(dir.path() + QStringLiteral("/missing"), Clock::now());
    ASSERT_FALSE(leftovers.has_value());
    EXPECT_EQ(leftovers.error().Code, ENOENT);
}

// Where a file system has no unnamed files, a copy lies under its staging name while it is
// written; a sweep (another run of the same job, say) must leave it to its living writer.
class NamedStaging : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The setting is global, so TearDown switches it back for the other tests.
        platform::fault::SetStagingAsOnNetworkFileSystem(true);
    }
    void TearDown() override { platform::fault::SetStagingAsOnNetworkFileSystem(false); }

    QStringList Leftovers() const
    {
        // A cut-off five seconds ahead counts every entry already present as old, so only a held
        // lock or the entry's kind can keep it off the list.
        const auto found = FindStagingLeftovers(dir.path(), Clock::now() + std::chrono::seconds(5));
        EXPECT_TRUE(found.has_value());
        return found.value_or(QStringList());
    }

    QTemporaryDir dir;
    // dir is declared before target, so it is constructed first and its path is ready here.
    QString target = dir.path() + QStringLiteral("/a.txt");
};

TEST_F(NamedStaging, AFileBeingWrittenIsNoLeftover)
{
    StagedFile staged;
    ASSERT_TRUE(staged.Create(target, 0644));
    // While staged is alive, its file lies under the staging name and yet is not reported.
    EXPECT_TRUE(testfiles::PathPresent(StagingNameFor(target)));
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(NamedStaging, PublishingReplacesTheTargetAndDiscardingLeavesNothing)
{
    ASSERT_TRUE(testfiles::WriteFile(target, "old"));
    {
        StagedFile published;
        ASSERT_TRUE(published.Create(target, 0644));
        ASSERT_EQ(::write(published.Descriptor(), "new", 3), 3);
        ASSERT_TRUE(published.Publish());
    }
    {
        // This StagedFile is dropped without Publish, so its destruction must remove the staging
        // file and leave the published "new" target alone.
        StagedFile discarded;
        ASSERT_TRUE(discarded.Create(target, 0644));
        ASSERT_EQ(::write(discarded.Descriptor(), "lost", 4), 4);
    }
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("new"));
    EXPECT_FALSE(testfiles::PathPresent(StagingNameFor(target)));
}

// A network file system may learn only when the data is flushed that the server is full.
TEST_F(NamedStaging, AFlushThatFailsLeavesThePreviousTarget)
{
    ASSERT_TRUE(testfiles::WriteFile(target, "old"));
    {
        StagedFile staged;
        ASSERT_TRUE(staged.Create(target, 0644));
        ASSERT_EQ(::write(staged.Descriptor(), "new", 3), 3);
        // The single armed Sync failure makes Publish fail with ENOSPC, and the target keeps
        // "old".
        platform::fault::Arm(platform::fault::Operation::Sync, 1, ENOSPC);
        const platform::Result<> published = staged.Publish();
        ASSERT_FALSE(published);
        EXPECT_EQ(published.error().Code, ENOSPC);
        // Disarm clears the fault before the StagedFile is destroyed at the end of this scope.
        platform::fault::Disarm();
    }
    EXPECT_EQ(testfiles::ReadFile(target), QByteArray("old"));
    EXPECT_FALSE(testfiles::PathPresent(StagingNameFor(target)));
}

} // namespace
