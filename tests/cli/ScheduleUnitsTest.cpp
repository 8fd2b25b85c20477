/*
 * Checks the helpers for scheduled-run timer units: which texts may go on one line of a unit file,
 * that a unit text from TimerUnitText parses back to the same run, and that unit names are stable,
 * depend on the whole path and use few characters.
 */
#include "cli/ScheduleUnits.h"
#include "platform/FileName.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ScheduleUnits, OnlyTextsThatStayOneLineFitInAUnitFile)
{
    // Each row pairs a text with whether it fits a unit file. Spaces, percent signs, quotes, a
    // dollar sign, an emoji and umlauts are accepted, and so is an inner backslash. A line break,
    // carriage return, tab or trailing backslash is refused, as is the name DecodeFileName gives
    // for these raw bytes.
    const struct {
        QString text;
        bool fits;
    } rows[] = {
        {u"Mon..Fri 02:00"_s, true},
        {u"/home/jürgen/Sicherung 100% $HOME \"x\".zelv"_s, true},
        {u"/home/a/\U0001F600.zelv"_s, true},
        {u"daily\nExecStartPre=/bin/false"_s, false},
        {u"daily\r"_s, false},
        {u"a\tb"_s, false},
        {u"daily \\"_s, false},
        {u"/a\\b.zelv"_s, true},
        {platform::DecodeFileName("/a/caf\xE9.zelv"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(cli::FitsInUnitFile(row.text), row.fits) << row.text.toStdString();
}

TEST(ScheduleUnits, TheTimerReadsBackAndOtherFilesDoNot)
{
    const cli::ScheduledRun run{u"zelvaron-run-p-0123456789"_s, u"/home/a/p 100%.zelv"_s, u"*-*-* 03:30"_s};
    const std::optional<cli::ScheduledRun> read = cli::ReadTimerUnit(run.UnitName, cli::TimerUnitText(run));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Project, run.Project);
    EXPECT_EQ(read->When, run.When);
    EXPECT_EQ(read->UnitName, run.UnitName);
    // A timer file that holds only an OnCalendar line, and was not written by TimerUnitText, must
    // not be taken for a scheduled run.
    EXPECT_FALSE(cli::ReadTimerUnit(run.UnitName, "[Timer]\nOnCalendar=daily\n").has_value());
}

TEST(ScheduleUnits, TheUnitNameDependsOnTheWholePath)
{
    const QString a = cli::ScheduleUnitName(u"/a/Sicherung.zelv"_s);
    EXPECT_TRUE(a.startsWith(u"zelvaron-run-Sicherung-"_s)) << a.toStdString();
    EXPECT_EQ(a, cli::ScheduleUnitName(u"/a/Sicherung.zelv"_s));
    EXPECT_NE(a, cli::ScheduleUnitName(u"/b/Sicherung.zelv"_s));
    // The space, the ü and the semicolon in this file name must not reach the unit name; each
    // character left is an ASCII letter or digit, '-' or '_'.
    for (const QChar c : cli::ScheduleUnitName(u"/a/Bü ro;x.zelv"_s))
        EXPECT_TRUE((c.isLetterOrNumber() && c.unicode() < 0x80) || c == u'-' || c == u'_') << int(c.unicode());
}

} // namespace
