/*
 * Checks that MakeTargetsDurable makes one flush per file system that holds an active job's
 * target, skips a target root that does not exist, and fails when a flush fails. The fixture puts
 * every job inside one temporary directory. Fault injection makes the n-th sync call fail with
 * EIO, so the result shows how many flushes were made.
 */
#include "engine/TargetDurability.h"

#include "model/CListData.h"
#include "model/CViewData.h"
#include "platform/FaultInjection.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Disarms on scope exit, so an armed fault cannot leak into later tests when an assertion ends a
// test early.
struct FaultGuard {
    ~FaultGuard() { platform::fault::Disarm(); }
};

class TargetDurability : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // The source is the temporary directory and the target is a name inside it, so every target
    // lies on one file system.
    void addJob(const QString &target, bool active = true)
    {
        auto job = std::make_unique<CListData>();
        job->Active = active ? 1 : 0;
        job->SourceDir = m_dir.path();
        job->TargetDir = m_dir.filePath(target);
        m_params.Jobs.push_back(std::move(job));
    }
    void makeFolder(const QString &name) const { ASSERT_TRUE(QDir(m_dir.path()).mkpath(name)); }

    CViewData m_params;

private:
    QTemporaryDir m_dir;
};

// Arming the n-th flush shows how many flushes the call made: the first one failing is seen,
// a later one never happens.
TEST_F(TargetDurability, OneFlushPerFileSystemOfTheActiveJobs)
{
    makeFolder(QStringLiteral("ziel1"));
    makeFolder(QStringLiteral("ziel2"));
    addJob(QStringLiteral("ziel1"));
    addJob(QStringLiteral("ziel2"));
    addJob(QStringLiteral("ziel1"), false);
    FaultGuard guard;
    platform::fault::Arm(platform::fault::Operation::Sync, 1, EIO);
    EXPECT_FALSE(MakeTargetsDurable(m_params)) << "a failed flush keeps the check file from being saved";
    // Failing only the second sync still succeeds, so ziel1 and ziel2 together took exactly one
    // flush.
    platform::fault::Arm(platform::fault::Operation::Sync, 2, EIO);
    EXPECT_TRUE(MakeTargetsDurable(m_params)) << "both targets lie on one file system";
    platform::fault::Disarm();
    EXPECT_TRUE(MakeTargetsDurable(m_params));
}

TEST_F(TargetDurability, MissingTargetRootReceivedNothingAndNeedsNoFlush)
{
    // "fehlt" is never created, so with the first sync armed a true result means no flush was
    // attempted.
    addJob(QStringLiteral("fehlt"));
    FaultGuard guard;
    platform::fault::Arm(platform::fault::Operation::Sync, 1, EIO);
    EXPECT_TRUE(MakeTargetsDurable(m_params));
}

} // namespace
