/*
 * Checks that Result carries either a value or an error code with an optional message. It also
 * checks that Describe falls back to the system's ErrorText when no message was given.
 */
#include "platform/ErrorText.h"
#include "platform/Result.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

platform::Result<int> ParseDigit(QChar c)
{
    if (!c.isDigit())
        return platform::Fail(EINVAL, QStringLiteral("keine Ziffer"));
    return c.digitValue();
}

platform::Result<> OpenMissing()
{
    // FailWithErrno reads errno at the moment of the call, so errno is set just before it.
    errno = ENOENT;
    return platform::FailWithErrno();
}

TEST(Result, CarriesTheValueOrTheReason)
{
    EXPECT_EQ(ParseDigit(u'7').value(), 7);

    const auto failed = ParseDigit(u'x');
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().Code, EINVAL);
    EXPECT_EQ(platform::Describe(failed.error()), QStringLiteral("keine Ziffer"));
}

TEST(Result, WithoutItsOwnMessageTheSystemTextDescribesTheFailure)
{
    const auto failed = OpenMissing();
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().Code, ENOENT);
    EXPECT_EQ(platform::Describe(failed.error()), platform::ErrorText(ENOENT));
}

} // namespace
