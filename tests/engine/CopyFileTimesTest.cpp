/*
 * Tests that CopyFileTimes copies the source's access and modification times onto the target and,
 * on failure, records a message in job.Record naming the failing path and the errno text. Each
 * test writes its files under the fixture's Path, calls Describe to set up job with the source and
 * target names, then runs CopyFileTimes once. The parameterised tests force failures by arming
 * platform::fault with an operation and an errno.
 */
#include "CopyFixture.h"

#include "engine/CUtil.h"
#include "engine/CopyFileTimes.h"
#include "platform/FaultInjection.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>
#include <fcntl.h>

namespace {

using testfiles::Bytes;
using testfiles::WriteFile;

using CopyFileTimesTest = CopyFixture;

TEST_F(CopyFileTimesTest, CarriesAccessAndModificationTimeToTheNanosecondOntoAReadOnlyTarget)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    // Mode 0444 makes the target read-only, so the times must be set without write permission; the
    // last check confirms the mode is left unchanged.
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("abc"), 0444));
    // The first entry is the access time and the second the modification time, as utimensat takes
    // them; 222222229 is not a multiple of 1000, so any loss of precision below the microsecond
    // would show.
    const timespec stamps[2] = {{1400000000, 111111111}, {1300000000, 222222229}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Bytes(Path(QStringLiteral("src"))).constData(), stamps, 0), 0);
    Describe(QStringLiteral("src"), QStringLiteral("dst"));

    ASSERT_TRUE(CopyFileTimes(job));

    struct stat target{};
    ASSERT_EQ(::stat(Bytes(Path(QStringLiteral("dst"))).constData(), &target), 0);
    EXPECT_EQ(target.st_atim.tv_sec, 1400000000);
    EXPECT_EQ(target.st_atim.tv_nsec, 111111111);
    EXPECT_EQ(target.st_mtim.tv_sec, 1300000000);
    EXPECT_EQ(target.st_mtim.tv_nsec, 222222229);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
    // st_mode.
    EXPECT_EQ(target.st_mode & 07777, 0444u);
}

// One failure case: the operation to fail, the errno it yields, the text id expected in the
// message, and whether the message should name the source or the target.
struct TimesFailureRow {
    const char *label;
    platform::fault::Operation operation;
    int error;
    int expectedString;
    bool onSource;
};

class CopyFileTimesFailure : public CopyFixture, public ::testing::WithParamInterface<TimesFailureRow> {};

TEST_P(CopyFileTimesFailure, NamesTheFileAndTheReason)
{
    const TimesFailureRow row = GetParam();
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("dst")), QByteArray("abc")));
    Describe(QStringLiteral("src"), QStringLiteral("dst"));
    platform::fault::Arm(row.operation, 1, row.error);

    ASSERT_FALSE(CopyFileTimes(job));

    const QString path = Path(row.onSource ? QStringLiteral("src") : QStringLiteral("dst"));
    // WithoutTimeStamp strips the timestamp from the recorded message so it can be compared with
    // the formatted text.
    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(row.expectedString, {kT, path, CUtil::GetErrorText(row.error)}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CopyFileTimesFailure,
    ::testing::Values(TimesFailureRow{"sourceUnreadable", platform::fault::Operation::Stat, EIO, 316, true},
                      TimesFailureRow{"sourceGone", platform::fault::Operation::Stat, ENOENT, 317, true},
                      TimesFailureRow{"targetRefuses", platform::fault::Operation::SetFileTime, EPERM, 315, false},
                      TimesFailureRow{"targetGone", platform::fault::Operation::SetFileTime, ENOENT, 317, false}),
    [](const auto &info) { return std::string(info.param.label); });

TEST_F(CopyFileTimesTest, MissingTargetCannotBeOpened)
{
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("src")), QByteArray("abc")));
    // No dst is written, so opening the target fails with a real ENOENT and no fault needs arming.
    Describe(QStringLiteral("src"), QStringLiteral("dst"));

    ASSERT_FALSE(CopyFileTimes(job));

    EXPECT_EQ(WithoutTimeStamp(job.Record.MessageText),
              FormatStr(TextId::FileTimeOpenFailed, {kT, Path(QStringLiteral("dst")), CUtil::GetErrorText(ENOENT)}));
}

} // namespace
