/*
 * Tests the fault-injection seam. Arm makes the nth call of one operation fail with a chosen
 * errno, Disarm forgets all armed faults, counts are kept per operation and shared by all threads,
 * and the last error is per thread and untouched by success. Each test's FaultGuard disarms on
 * exit.
 */
#include "platform/FaultInjection.h"

#include "platform/FileInfo.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

using platform::fault::Operation;

namespace {

class FaultInjectionTest : public ::testing::Test {
protected:
    QString MakeFile(const QString &name)
    {
        const QString path = dir.path() + u'/' + name;
        EXPECT_TRUE(testfiles::WriteFile(path, "x"));
        return path;
    }

    QTemporaryDir dir;
    testfiles::FaultGuard guard;
};

TEST_F(FaultInjectionTest, OnlyTheNthCallFails)
{
    const QString a = MakeFile(QStringLiteral("a"));
    const QString b = MakeFile(QStringLiteral("b"));
    const QString c = MakeFile(QStringLiteral("c"));
    // Only the second RemoveFile fails. b stays in place, c is removed, and retrying b then
    // succeeds because the fault fired once.
    platform::fault::Arm(Operation::RemoveFile, 2, EIO);

    EXPECT_TRUE(platform::RemoveFile(a));
    EXPECT_EQ(testfiles::ErrorOf(platform::RemoveFile(b)), EIO);
    EXPECT_TRUE(testfiles::PathPresent(b));
    EXPECT_TRUE(platform::RemoveFile(c));
    EXPECT_TRUE(platform::RemoveFile(b));
}

TEST_F(FaultInjectionTest, DisarmForgetsArmedFailures)
{
    const QString a = MakeFile(QStringLiteral("a"));
    platform::fault::Arm(Operation::RemoveFile, 1, EIO);
    platform::fault::Disarm();
    EXPECT_TRUE(platform::RemoveFile(a));
}

TEST_F(FaultInjectionTest, OperationsAreCountedSeparately)
{
    // Counts are per operation: the first CreateDirectory fails with ENOSPC, the first
    // RemoveDirectory succeeds, and only the second RemoveDirectory fails with EBUSY.
    platform::fault::Arm(Operation::CreateDirectory, 1, ENOSPC);
    platform::fault::Arm(Operation::RemoveDirectory, 2, EBUSY);
    const QString sub = dir.path() + QStringLiteral("/sub");

    EXPECT_EQ(testfiles::ErrorOf(platform::CreateDirectory(sub)), ENOSPC);
    ASSERT_TRUE(platform::CreateDirectory(sub));
    ASSERT_TRUE(platform::RemoveDirectory(sub));
    ASSERT_TRUE(platform::CreateDirectory(sub));
    EXPECT_EQ(testfiles::ErrorOf(platform::RemoveDirectory(sub)), EBUSY);
}

TEST_F(FaultInjectionTest, SuccessLeavesTheLastErrorAlone)
{
    const QString a = MakeFile(QStringLiteral("a"));
    // A successful call must not reset the last error; EXDEV set beforehand is still there
    // afterwards.
    platform::SetLastError(EXDEV);
    EXPECT_TRUE(platform::Exists(a, platform::LinkMode::Follow));
    EXPECT_EQ(platform::LastError(), EXDEV);
}

TEST_F(FaultInjectionTest, LastErrorIsPerThread)
{
    platform::SetLastError(EPERM);
    int seenInOtherThread = -1;
    std::thread other([&] {
        platform::SetLastError(ENOENT);
        seenInOtherThread = platform::LastError();
    });
    other.join();
    EXPECT_EQ(seenInOtherThread, ENOENT);
    EXPECT_EQ(platform::LastError(), EPERM);
}

TEST_F(FaultInjectionTest, ExactlyOneCallFailsAcrossThreads)
{
    const QString a = MakeFile(QStringLiteral("a"));
    // Four threads each call Exists 100 times, 400 Stat calls in all. The count is shared, so
    // exactly one call, the 150th overall, fails with EIO.
    platform::fault::Arm(Operation::Stat, 150, EIO);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                if (const platform::Result<> exists = platform::Exists(a, platform::LinkMode::Follow); !exists) {
                    ++failures;
                    EXPECT_EQ(exists.error().Code, EIO);
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 1);
}

} // namespace
