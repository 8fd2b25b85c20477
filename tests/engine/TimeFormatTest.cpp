/*
 * Checks strftime-style patterns, durations with and without a 24-hour wrap, and the rounding of a
 * time span to whole seconds.
 */
#include "engine/TimeFormat.h"

#include <gtest/gtest.h>

TEST(TimeFormat, StrftimePatternsAndDurations)
{
    const QDateTime when(QDate(2015, 3, 1), QTime(7, 8, 9));
    EXPECT_EQ(FormatDateTime(QStringLiteral("%Y_%m_%d"), when), QStringLiteral("2015_03_01"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("%y%m%d%H%M%S"), when), QStringLiteral("150301070809"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("%d.%m.%Y %H:%M:%S"), when), QStringLiteral("01.03.2015 07:08:09"));
    // 25 h plus 61 s is 25:01:01; Wrap24 takes the hours modulo 24, giving 01:01:01.
    EXPECT_EQ(FormatDuration(25ll * 3600 * 1000 + 61000, HourWrap::Wrap24), QStringLiteral("01:01:01"));
    EXPECT_EQ(FormatDuration(25ll * 3600 * 1000, HourWrap::NoWrap), QStringLiteral("25:00:00"));
    // Spans round to the nearest second, with a half rounding up: 1499 ms gives 1000 and 1500 ms
    // gives 2000.
    EXPECT_EQ(RoundedSpanMs(when, when.addMSecs(1499)), 1000);
    EXPECT_EQ(RoundedSpanMs(when, when.addMSecs(1500)), 2000);
}
