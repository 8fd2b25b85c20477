/*
 * Tests ErrorText, which turns an errno value into the system's message without a trailing line
 * break, and ErrorTextWithCode, which appends the number and a CRLF to that text.
 */
#include "platform/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

TEST(ErrorText, SystemTextWithoutLineBreak)
{
    for (int err : {ENOENT, EACCES, ENOSPC, ECANCELED, EINVAL}) {
        const QString text = platform::ErrorText(err);
        EXPECT_FALSE(text.isEmpty()) << err;
        // Both LF and CR are checked, since either at the end would break callers that append
        // their own line ending.
        EXPECT_FALSE(text.endsWith(u'\n')) << err;
        EXPECT_FALSE(text.endsWith(u'\r')) << err;
    }
}

// The tests run with LC_ALL=C.UTF-8, where the user's language is the system's own.
TEST(ErrorText, MatchesTheSystemTextInTheTestLocale)
{
    EXPECT_EQ(platform::ErrorText(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_NE(platform::ErrorText(ENOENT), platform::ErrorText(EACCES));
}

TEST(ErrorText, UnknownCodeNamesTheNumber)
{
    // An unknown code still gives text, and that text contains the number.
    EXPECT_TRUE(platform::ErrorText(98765).contains(QStringLiteral("98765")));
}

TEST(ErrorText, WithCodeAppendsTheNumberAndALineBreak)
{
    for (int err : {ENOENT, 98765}) {
        EXPECT_EQ(platform::ErrorTextWithCode(err),
                  platform::ErrorText(err) + QStringLiteral("  (Fehlercode=%1)\r\n").arg(err));
    }
}

} // namespace
