/*
 * Tests the date filter page, which offers three modes and keeps model::CPageDatum in step with
 * its edits: no date, an absolute from/to range, or a span relative to the run start. The page
 * gets a clock lambda that returns the fixture's `now`, so a test can move today and see relative
 * bounds recomputed when the page is shown. The tests cover Reset defaults and the round trip of
 * ShowValues and TakeValues. They also cover how mode switches empty and disable fields, which
 * changes mark the project modified, and the explanation and reading labels computed by the free
 * functions of PageDatumTexts. Finally, they check that unusable texts are refused when a field is
 * left or values are taken.
 */
#include "PageTestSupport.h"

#include <QTest>

#include "mainwindow/PageDatum.h"
#include "mainwindow/PageDatumTexts.h"
#include "model/DateTimeText.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using Group = model::CPageDatum;

// Fixed clock values; relative bounds below are counted back from kToday, 10.03.2015 12:00:00.
const QDateTime kToday(QDate(2015, 3, 10), QTime(12, 0, 0));
const QDateTime kLater(QDate(2015, 3, 11), QTime(8, 30, 15));

constexpr int kNoDate = ControlId::NoDateFilter;
constexpr int kAbsolute = ControlId::AbsoluteRange;
constexpr int kRelative = ControlId::RelativeToStart;

class PageDatumTest : public PageTest {
protected:
    ui::CPageDatum &Page()
    {
        // The lambda reads `now` at each call, so changing the member later changes the page's
        // today.
        if (!m_page)
            m_page = std::make_unique<ui::CPageDatum>(Environment(), [this] { return now; });
        return *m_page;
    }
    QLineEdit &Edit(int id) { return Find<QLineEdit>(Page(), id); }
    QString Text(int id) { return Find<QLabel>(Page(), id).text(); }
    void ClickMode(int id) { Find<QRadioButton>(Page(), id).click(); }

    QDateTime now = kToday;

private:
    std::unique_ptr<ui::CPageDatum> m_page;
};

TEST_F(PageDatumTest, ResetShowsNoDateAndEmptyDisabledFields)
{
    project.Datum.DateFilterMode = Group::AbsoluteRange;
    project.Datum.DateFromText = QStringLiteral("01.01.2015");
    project.Reset();
    Page();
    EXPECT_TRUE(Find<QRadioButton>(Page(), kNoDate).isChecked());
    for (int id : {ControlId::DateFromText, ControlId::DateToText, ControlId::RelativeHours, ControlId::RelativeDays}) {
        EXPECT_TRUE(Edit(id).text().isEmpty()) << id;
        EXPECT_FALSE(Edit(id).isEnabled()) << id;
    }
    EXPECT_TRUE(Text(ControlId::Explanation).isEmpty());
}

TEST_F(PageDatumTest, EveryFieldGoesToItsControlAndBack)
{
    const Group absolute{Group::AbsoluteRange, QString(), QStringLiteral("01.03.2015"), QStringLiteral("31.03.2015"),
                         QString()};
    const Group relative{Group::RelativeToStart, QStringLiteral("6"), QString(), QString(), QStringLiteral("2")};
    for (const Group &loaded : {absolute, relative}) {
        project.Datum = loaded;
        Page().ShowValues();
        EXPECT_EQ(Edit(ControlId::DateFromText).text(), loaded.DateFromText);
        EXPECT_EQ(Edit(ControlId::DateToText).text(), loaded.DateToText);
        EXPECT_EQ(Edit(ControlId::RelativeDays).text(), loaded.RelativeDays);
        EXPECT_EQ(Edit(ControlId::RelativeHours).text(), loaded.RelativeHours);
        // The ternary presumes the absolute mode is stored as 1. Both rows check one radio button,
        // and TakeValues must return exactly the group that was loaded.
        EXPECT_TRUE(Find<QRadioButton>(Page(), loaded.DateFilterMode == 1 ? kAbsolute : kRelative).isChecked());
        project.Datum = Group{};
        ASSERT_TRUE(Page().TakeValues());
        EXPECT_EQ(project.Datum, loaded);
    }
}

TEST_F(PageDatumTest, ModeSwitchesEmptyTheTextsTheModeDoesNotUse)
{
    const struct {
        int mode;
        bool keepsDates;
        bool keepsAmounts;
    } rows[] = {{kNoDate, false, false}, {kAbsolute, true, false}, {kRelative, false, true}};
    for (const auto &row : rows) {
        Edit(ControlId::DateFromText).setText(QStringLiteral("01.03.2015"));
        Edit(ControlId::DateToText).setText(QStringLiteral("31.03.2015"));
        Edit(ControlId::RelativeDays).setText(QStringLiteral("1"));
        Edit(ControlId::RelativeHours).setText(QStringLiteral("3"));
        ClickMode(row.mode);
        EXPECT_EQ(!Edit(ControlId::DateFromText).text().isEmpty(), row.keepsDates) << row.mode;
        EXPECT_EQ(!Edit(ControlId::DateToText).text().isEmpty(), row.keepsDates) << row.mode;
        EXPECT_EQ(!project.Datum.DateFromText.isEmpty(), row.keepsDates) << row.mode;
        EXPECT_EQ(!project.Datum.RelativeDays.isEmpty(), row.keepsAmounts) << row.mode;
        EXPECT_EQ(Edit(ControlId::DateFromText).isEnabled(), row.mode == kAbsolute) << row.mode;
        EXPECT_EQ(Edit(ControlId::RelativeDays).isEnabled(), row.mode == kRelative) << row.mode;
        EXPECT_EQ(Edit(ControlId::RelativeHours).isEnabled(), row.mode == kRelative) << row.mode;
    }
}

TEST_F(PageDatumTest, SwitchingFromAbsoluteToRelativeEmptiesBothDates)
{
    ClickMode(kAbsolute);
    Edit(ControlId::DateFromText).setText(QStringLiteral("01.03.2015"));
    Edit(ControlId::DateToText).setText(QStringLiteral("31.03.2015"));
    ClickMode(kRelative);
    EXPECT_TRUE(Edit(ControlId::DateFromText).text().isEmpty());
    EXPECT_TRUE(Edit(ControlId::DateToText).text().isEmpty());
    EXPECT_TRUE(project.Datum.DateFromText.isEmpty());
    EXPECT_TRUE(project.Datum.DateToText.isEmpty());
    EXPECT_EQ(project.Datum.DateFilterMode, Group::RelativeToStart);
}

TEST_F(PageDatumTest, ModeClicksAndTypingMarkTheProjectModified)
{
    ClickMode(kRelative);
    EXPECT_TRUE(project.Modified);
    project.Modified = false;
    Edit(ControlId::RelativeDays).setText(QStringLiteral("3"));
    EXPECT_EQ(project.Datum.RelativeDays, QStringLiteral("3"));
    // setText does not count as a user edit here, but key clicks do; typing 4 after 3 gives 34.
    EXPECT_FALSE(project.Modified) << "showing a value is no change by the user";
    QTest::keyClicks(&Edit(ControlId::RelativeDays), QStringLiteral("4"));
    EXPECT_EQ(project.Datum.RelativeDays, QStringLiteral("34"));
    EXPECT_TRUE(project.Modified);
}

TEST_F(PageDatumTest, TheExplanationSaysWhichFilesAreCopied)
{
    using Args = std::vector<FormatArg>;
    // Expected explanations are a string id with its arguments. Relative amounts are summed into
    // hours. 1 day and -5 hours is 19 hours, shown with the same text as 5 hours. -1 day and 5
    // hours sums to -19 hours and gets a separate text with 19. 2 days and 3 hours keeps both
    // parts. 0 and 0, or an unreadable amount, gives no explanation. Absolute bounds are
    // normalised: 23.59.59 reads as 23:59:59, and 1.3.2015 8:05 reads as 01.03.2015 08:05:00.
    // 31.02.2015 gives none.
    const struct {
        int mode;
        const char16_t *from, *to, *days, *hours;
        ui::Explanation expected;
    } rows[] = {
        {kRelative, u"", u"", u"1", u"0", {384, Args{qint64(1), qint64(1)}}},
        {kRelative, u"", u"", u"1", u"", {384, Args{qint64(1), qint64(1)}}},
        {kRelative, u"", u"", u"0", u"5", {373, Args{qint64(5), qint64(5)}}},
        {kRelative, u"", u"", u"", u"12", {373, Args{qint64(12), qint64(12)}}},
        {kRelative, u"", u"", u"2", u"3", {385, Args{qint64(2), qint64(3), qint64(2), qint64(3)}}},
        {kRelative, u"", u"", u"0", u"0", {}},
        {kRelative, u"", u"", u"abc", u"", {}},
        {kRelative, u"", u"", u"1", u"-5", {373, Args{qint64(19), qint64(19)}}},
        {kRelative, u"", u"", u"-1", u"5", {5883, Args{qint64(19)}}},
        {kAbsolute, u"01.03.2015", u"31.03.2015 23.59.59", u"", u"",
         {372, Args{QStringLiteral("01.03.2015 00:00:00"), QStringLiteral("31.03.2015 23:59:59")}}},
        {kAbsolute, u"1.3.2015 8:05", u"", u"", u"", {370, Args{QStringLiteral("01.03.2015 08:05:00")}}},
        {kAbsolute, u"", u"31.03.2015", u"", u"", {371, Args{QStringLiteral("31.03.2015 00:00:00")}}},
        {kAbsolute, u"gestern", u"31.02.2015", u"", u"", {}},
        {kNoDate, u"", u"", u"", u"", {}},
    };
    // Clicking the mode first empties the other modes' texts; then all four edits are set, so each
    // row starts from its own values.
    for (const auto &row : rows) {
        ClickMode(row.mode);
        Edit(ControlId::DateFromText).setText(QString::fromUtf16(row.from));
        Edit(ControlId::DateToText).setText(QString::fromUtf16(row.to));
        Edit(ControlId::RelativeDays).setText(QString::fromUtf16(row.days));
        Edit(ControlId::RelativeHours).setText(QString::fromUtf16(row.hours));
        const std::string what = std::to_string(row.mode) + " " + QString::fromUtf16(row.days).toStdString() + " "
                               + QString::fromUtf16(row.hours).toStdString() + " "
                               + QString::fromUtf16(row.from).toStdString();
        EXPECT_EQ(ui::ExplainDateFilter(project.Datum), row.expected) << what;
        // The label must show exactly what DateFilterExplanation formats from the same group.
        EXPECT_EQ(Text(ControlId::Explanation), ui::DateFilterExplanation(project.Datum)) << what;
    }
}

TEST(PageDatumTexts, TheExplanationFillsItsStringWithTheArguments)
{
    const model::CPageDatum relative{model::CPageDatum::RelativeToStart, QStringLiteral("3"), QString(), QString(),
                                     QStringLiteral("2")};
    EXPECT_EQ(ui::DateFilterExplanation(relative), FormatStr(385, {qint64(2), qint64(3), qint64(2), qint64(3)}));
    // A default group has no filter, so its explanation is the null string.
    EXPECT_EQ(ui::DateFilterExplanation(model::CPageDatum{}), QString());
}

TEST_F(PageDatumTest, InterpretationsShowHowTheFieldsAreRead)
{
    ClickMode(kAbsolute);
    Edit(ControlId::DateFromText).setText(QStringLiteral("1.3.2015 8:05"));
    Edit(ControlId::DateToText).setText(QStringLiteral("kein Datum"));
    EXPECT_EQ(Text(ControlId::DateFromReading), QStringLiteral("01.03.2015 08:05:00"));
    EXPECT_EQ(Text(ControlId::DateToReading), QString());
    ClickMode(kRelative);
    Edit(ControlId::RelativeDays).setText(QStringLiteral("1"));
    Edit(ControlId::RelativeHours).setText(QStringLiteral("2"));
    // 1 day and 2 hours before 10.03.2015 12:00:00 gives 09.03.2015 10:00:00. The absolute reading
    // is emptied once the mode is relative, and 0 days with no hours gives no reading.
    EXPECT_EQ(Text(ControlId::RelativeReading), QStringLiteral("09.03.2015 10:00:00"));
    EXPECT_EQ(Text(ControlId::DateFromReading), QString());
    Edit(ControlId::RelativeDays).setText(QStringLiteral("0"));
    Edit(ControlId::RelativeHours).setText(QString());
    EXPECT_EQ(Text(ControlId::RelativeReading), QString());
}

TEST_F(PageDatumTest, ShowingThePageTakesTodayAnew)
{
    Page();
    now = kLater;
    // Showing the page reads the clock again: today becomes 11.03.2015 08:30:15, and one day
    // earlier gives 10.03.2015 08:30:15.
    Page().show();
    EXPECT_EQ(Page().Today(), kLater);
    EXPECT_EQ(Edit(ControlId::Today).text(), QStringLiteral("11.03.2015 08:30:15"));
    EXPECT_TRUE(Edit(ControlId::Today).isReadOnly());
    ClickMode(kRelative);
    Edit(ControlId::RelativeDays).setText(QStringLiteral("1"));
    EXPECT_EQ(Text(ControlId::RelativeReading), QStringLiteral("10.03.2015 08:30:15"));
}

TEST_F(PageDatumTest, AModeNoButtonStandsForChecksNone)
{
    // 7 matches no radio button, so none is checked, and TakeValues keeps the stored 7 instead of
    // replacing it.
    project.Datum.DateFilterMode = 7;
    project.Datum.DateFromText = QStringLiteral("01.03.2015");
    Page().ShowValues();
    for (int id : {kNoDate, kAbsolute, kRelative})
        EXPECT_FALSE(Find<QRadioButton>(Page(), id).isChecked()) << id;
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Datum.DateFilterMode, 7);
}

TEST(PageDatumTexts, BoundsAreReadAsARunReadsThem)
{
    // Dots between hours and minutes are accepted; a date that does not exist gives the null
    // string.
    EXPECT_EQ(ui::DateBoundText(QStringLiteral("24.12.2014 18.30")), QStringLiteral("24.12.2014 18:30:00"));
    EXPECT_EQ(ui::DateBoundText(QStringLiteral("31.02.2015")), QString());
    EXPECT_EQ(ui::DateBoundText(QString()), QString());
    // 2 days and 3 hours before 10.03.2015 12:00 gives 08.03.2015 09:00:00. A negative hour amount
    // with zero days gives no bound.
    EXPECT_EQ(ui::RelativeBoundText(QStringLiteral("2"), QStringLiteral("3"), kToday),
              QStringLiteral("08.03.2015 09:00:00"));
    EXPECT_EQ(ui::RelativeBoundText(QStringLiteral("0"), QStringLiteral("-3"), kToday), QString());
}

} // namespace

namespace {

// A text the date filter cannot use is refused in its field: when the user leaves it and when
// the page's values are taken (a run start, a save), with a message naming the field.
TEST_F(PageDatumTest, UnusableFilterTextsAreRefusedWhereTheyAreTyped)
{
    const QString daysLabel = ControlText(LabelId::Days);
    const QString hoursLabel = ControlText(LabelId::Hours);
    const QString fromLabel = ControlText(LabelId::DateFrom);
    const QString toLabel = ControlText(LabelId::DateTo);
    const auto dateRefused = [](const QString &label, const char16_t *text) {
        return FormatStr(TextId::DateNotUsable, {label, QString::fromUtf16(text)});
    };
    const auto amountRefused = [](const QString &label, const char16_t *text, int maximum) {
        return FormatStr(TextId::AmountNotUsable, {label, QString::fromUtf16(text), qint64(maximum)});
    };
    // Accepted rows include empty fields and an amount with surrounding spaces. Refused rows cover
    // impossible dates (31 February, 29 February 2025 in a year without 29 February, hour 25) and
    // words. They also cover negative or non-numeric amounts, a day amount of 36501 refused with
    // kMaxRelativeDays in the message, and a number too large for any 64-bit integer.
    const struct {
        int mode;
        int field;
        const char16_t *text;
        QString warning; // null: accepted
    } rows[] = {
        {kAbsolute, ControlId::DateFromText, u"01.03.2026", QString()},
        {kAbsolute, ControlId::DateFromText, u"", QString()},
        {kAbsolute, ControlId::DateToText, u"28.02.2026 23:59:59", QString()},
        {kAbsolute, ControlId::DateFromText, u"31.02.2026", dateRefused(fromLabel, u"31.02.2026")},
        {kAbsolute, ControlId::DateToText, u"29.02.2025", dateRefused(toLabel, u"29.02.2025")},
        {kAbsolute, ControlId::DateToText, u"01.01.2026 25:00", dateRefused(toLabel, u"01.01.2026 25:00")},
        {kAbsolute, ControlId::DateFromText, u"gestern", dateRefused(fromLabel, u"gestern")},
        {kRelative, ControlId::RelativeDays, u"5", QString()},
        {kRelative, ControlId::RelativeDays, u" 0 ", QString()},
        {kRelative, ControlId::RelativeHours, u"", QString()},
        {kRelative, ControlId::RelativeDays, u"-5", amountRefused(daysLabel, u"-5", model::kMaxRelativeDays)},
        {kRelative, ControlId::RelativeHours, u"abc99999",
         amountRefused(hoursLabel, u"abc99999", model::kMaxRelativeHours)},
        {kRelative, ControlId::RelativeHours, u"5 Stunden",
         amountRefused(hoursLabel, u"5 Stunden", model::kMaxRelativeHours)},
        {kRelative, ControlId::RelativeDays, u"36501", amountRefused(daysLabel, u"36501", model::kMaxRelativeDays)},
        {kRelative, ControlId::RelativeHours, u"99999999999999999999",
         amountRefused(hoursLabel, u"99999999999999999999", model::kMaxRelativeHours)},
    };
    for (const auto &row : rows) {
        ClickMode(row.mode);
        Edit(row.field).setText(QString::fromUtf16(row.text));
        const QString name = QString::fromUtf16(row.text);
        // A null warning means the text is accepted: no message is expected and TakeValues must
        // succeed.
        const QStringList expected = row.warning.isNull() ? QStringList() : QStringList{row.warning};

        prompts.warnings.clear();
        // Leaving the field runs the check. Warnings are cleared before each step, so the leave
        // and the take must each produce the message once.
        Leave(Edit(row.field));
        EXPECT_EQ(prompts.warnings, expected) << "leaving: " << name.toStdString();

        prompts.warnings.clear();
        EXPECT_EQ(Page().TakeValues(), row.warning.isNull()) << name.toStdString();
        EXPECT_EQ(prompts.warnings, expected) << "taking: " << name.toStdString();
        // Cleared so that the refused text does not make the next row's TakeValues fail.
        Edit(row.field).clear();
    }
}

TEST_F(PageDatumTest, SwitchingModesRefusesNothing)
{
    ClickMode(kAbsolute);
    Edit(ControlId::DateFromText).setText(QStringLiteral("31.02.2026"));
    ClickMode(kRelative);
    EXPECT_TRUE(prompts.warnings.isEmpty());
    // The switch empties the invalid from date without checking it, so taking values then
    // succeeds.
    EXPECT_TRUE(Edit(ControlId::DateFromText).text().isEmpty());
    EXPECT_TRUE(Page().TakeValues());
}

} // namespace
