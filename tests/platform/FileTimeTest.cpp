/*
 * Checks conversion in both directions between Unix seconds plus nanoseconds and file-time tick
 * counts, then sets and reads modification and access times on real files. The rows show that one
 * tick is 100 ns, one second is 10,000,000 ticks, and the Unix epoch lies at kFileTimeOfUnixEpoch.
 * The file tests check which of the two stored times each setter changes and that the stored times
 * can be read back.
 */
#include "platform/FileTime.h"

#include "platform/LastError.h"
#include "TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>

namespace {

// One conversion case: a Unix time split into whole seconds and nanoseconds, together with the
// file-time tick count it must map to.
struct ConversionRow {
    qint64 seconds;
    qint64 nanoseconds;
    qint64 fileTime;
};

// Lets gtest print a failing parameter as readable seconds and nanoseconds instead of raw bytes.
void PrintTo(const ConversionRow &row, std::ostream *os)
{
    *os << row.seconds << "s " << row.nanoseconds << "ns";
}

class FileTimeConversion : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(FileTimeConversion, BothDirections)
{
    const ConversionRow &row = GetParam();
    EXPECT_EQ(platform::FileTimeFromUnix(row.seconds, row.nanoseconds), row.fileTime);
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    // The reverse conversion must reproduce the exact seconds and nanoseconds, so every row uses
    // nanoseconds that are whole ticks.
    platform::UnixFromFileTime(row.fileTime, &seconds, &nanoseconds);
    EXPECT_EQ(seconds, row.seconds);
    EXPECT_EQ(nanoseconds, row.nanoseconds);
}

// 1 s plus 500 ns after the epoch adds 10,000,000 + 5 ticks. -1 s plus 999,999,900 ns lands one
// tick before the epoch, which keeps nanoseconds within 0..999,999,999 even for negative seconds.
// -11644473600 s maps to tick 0.
INSTANTIATE_TEST_SUITE_P(Rows, FileTimeConversion,
                         ::testing::Values(ConversionRow{0, 0, 116444736000000000LL},
                                           ConversionRow{1, 500, 116444736010000005LL},
                                           ConversionRow{-1, 999999900, 116444735999999999LL},
                                           ConversionRow{-11644473600LL, 0, 0},
                                           // 2024-01-01 00:00:00 UTC
                                           ConversionRow{1704067200, 123456700, 133485408001234567LL}));

TEST(FileTimeConversionTruncates, NanosecondsBelowATick)
{
    // 199 ns is one whole tick plus 99 ns, and the remainder is dropped rather than rounded.
    EXPECT_EQ(platform::FileTimeFromUnix(0, 199), platform::kFileTimeOfUnixEpoch + 1);
}

TEST(FileTime, SetModificationTimeKeepsTheAccessTime)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f");
    ASSERT_TRUE(testfiles::WriteFile(path, "abc"));
    // The access and write values are distinct and have non-zero low digits, so a swapped or
    // rounded time would show.
    const qint64 access = 130000000000000000LL + 1234567;
    const qint64 write1 = 131000000000000000LL + 7654321;
    ASSERT_TRUE(platform::SetFileTimes(path, access, write1));

    const qint64 write2 = 132000000000000000LL + 1;
    ASSERT_TRUE(platform::SetModificationTime(path, write2));

    const platform::Result<platform::FileTimes> times = platform::GetFileTimes(path);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->lastWrite, write2);
    EXPECT_EQ(times->lastAccess, access);
    // GetModificationTime must agree with the lastWrite field returned by GetFileTimes.
    const platform::Result<qint64> lastWrite = platform::GetModificationTime(path);
    ASSERT_TRUE(lastWrite);
    EXPECT_EQ(*lastWrite, write2);
}

TEST(FileTime, SetModificationTimeAccessedNowMovesTheAccessTimeToThePresent)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f");
    ASSERT_TRUE(testfiles::WriteFile(path, "abc"));
    const qint64 oldAccess = 130000000000000000LL;
    ASSERT_TRUE(platform::SetFileTimes(path, oldAccess, oldAccess));
    const qint64 write = 132000000000000000LL + 1;

    ASSERT_TRUE(platform::SetModificationTimeAccessedNow(path, write).has_value());

    const platform::Result<platform::FileTimes> times = platform::GetFileTimes(path);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->lastWrite, write);
    // The access time moves to the current time, which the test expects to be later than the fixed
    // write value.
    EXPECT_GT(times->lastAccess, write);
    const platform::Result<> missing =
        platform::SetModificationTimeAccessedNow(dir.path() + QStringLiteral("/missing"), write);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().Code, ENOENT);
}

TEST(FileTime, MissingFileFails)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/missing");
    const platform::Result<qint64> lastWrite = platform::GetModificationTime(path);
    ASSERT_FALSE(lastWrite);
    EXPECT_EQ(lastWrite.error().Code, ENOENT);
    const platform::Result<> set = platform::SetModificationTime(path, platform::kFileTimeOfUnixEpoch);
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().Code, ENOENT);
}

TEST(FileTime, InjectedFailureChangesNothing)
{
    testfiles::FaultGuard guard;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f");
    ASSERT_TRUE(testfiles::WriteFile(path, "abc"));
    const platform::Result<qint64> before = platform::GetModificationTime(path);
    ASSERT_TRUE(before);
    // The armed SetFileTime failure must leave the stored modification time exactly as it was read
    // before.
    platform::fault::Arm(platform::fault::Operation::SetFileTime, 1, EROFS);
    const platform::Result<> set = platform::SetModificationTime(path, platform::kFileTimeOfUnixEpoch);
    ASSERT_FALSE(set);
    EXPECT_EQ(set.error().Code, EROFS);
    EXPECT_EQ(platform::GetModificationTime(path), before);
}

} // namespace
