/*
 * Produces the texts that explain the date filter. Typed bounds are parsed by the model and
 * reformatted with the page's date format; an unparsable bound yields an empty text.
 * ExplainDateFilter chooses a string id and its arguments from the mode and from the signs of the
 * relative amounts. DateFilterExplanation loads that string and fills in the arguments.
 */
#include "mainwindow/PageDatumTexts.h"

#include "engine/TimeFormat.h"
#include "mainwindow/PageTexts.h"
#include "model/CDateTime.h"
#include "model/CPageDatum.h"
#include "model/DateTimeText.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

namespace ui {

namespace {

QString formatted(const model::CDateTime &value)
{
    // An invalid value gives an empty text, which is how an unparsable bound shows up on the page.
    if (!value.IsValid())
        return QString();
    return FormatDateTime(LoadStr(PageText::DateTimeFormat), QDateTime(value.Date(), value.Time()));
}

Explanation absoluteExplanation(const model::CPageDatum &datum)
{
    const QString from = DateBoundText(datum.DateFromText);
    const QString to = DateBoundText(datum.DateToText);
    // Each bound that parses is named in the sentence; e.g. only From parses gives DateFromOnly.
    if (!from.isEmpty() && !to.isEmpty())
        return {PageText::DateRange, {from, to}};
    if (!from.isEmpty())
        return {PageText::DateFromOnly, {from}};
    if (!to.isEmpty())
        return {PageText::DateToOnly, {to}};
    // Neither bound parses: string 0, so no sentence.
    return {};
}

// With a negative amount the span is the sum of both, which may even put the bound after the
// run's start; the sentence then says what the filter really does.
Explanation mixedSignExplanation(qint64 days, qint64 hours)
{
    // E.g. days -1, hours 30 gives 6, hence LastHours {6, 6}; days 1, hours -30 gives -6, hence
    // BoundAfterStart {6}; days 1, hours -24 gives 0, which also goes to BoundAfterStart.
    const qint64 total = days * 24 + hours;
    if (total > 0)
        return {PageText::LastHours, {total, total}};
    return {PageText::BoundAfterStart, {-total}};
}

Explanation relativeExplanation(const model::CPageDatum &datum)
{
    const qint64 days = model::ParseLeadingInt(datum.RelativeDays);
    const qint64 hours = model::ParseLeadingInt(datum.RelativeHours);
    // No positive amount means no sentence, e.g. both 0.
    if (days <= 0 && hours <= 0)
        return {};
    if (days < 0 || hours < 0)
        return mixedSignExplanation(days, hours);
    // E.g. days 0, hours 5 gives LastHours {5, 5}; each amount is passed twice, as these strings
    // take it twice.
    if (days == 0)
        return {PageText::LastHours, {hours, hours}};
    if (hours == 0)
        return {PageText::LastDays, {days, days}};
    return {PageText::LastDaysAndHours, {days, hours, days, hours}};
}

} // namespace

QString DateBoundText(const QString &typed)
{
    return formatted(model::ParseDateTimeText(typed));
}

QString RelativeBoundText(const QString &days, const QString &hours, const QDateTime &today)
{
    const model::CDateTime from = model::RelativeDateFrom(model::ParseLeadingInt(days), model::ParseLeadingInt(hours),
                                                          model::CDateTime::FromDateTime(today));
    return formatted(from);
}

Explanation ExplainDateFilter(const model::CPageDatum &datum)
{
    // Any other mode, including NoDateFilter and unknown values, explains nothing.
    switch (datum.DateFilterMode) {
    case model::CPageDatum::AbsoluteRange:
        return absoluteExplanation(datum);
    case model::CPageDatum::RelativeToStart:
        return relativeExplanation(datum);
    default:
        return {};
    }
}

QString DateFilterExplanation(const model::CPageDatum &datum)
{
    const Explanation explanation = ExplainDateFilter(datum);
    if (explanation.StringId == 0)
        return QString();
    const QString format = LoadStr(explanation.StringId);
    const std::vector<FormatArg> &a = explanation.Args;
    // FormatText takes a braced list, so each argument count needs its own call; the explanations
    // built above have one, two or four arguments, and any other count returns the string
    // unformatted.
    switch (a.size()) {
    case 1:
        return FormatText(format, {a[0]});
    case 2:
        return FormatText(format, {a[0], a[1]});
    case 4:
        return FormatText(format, {a[0], a[1], a[2], a[3]});
    default:
        return format;
    }
}

} // namespace ui
