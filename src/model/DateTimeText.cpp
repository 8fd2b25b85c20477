/*
 * Reads the texts of the date filter: a regular expression splits a date bound into day, month,
 * year and optional time, a digit scan reads a leading int with clamping, and two helpers check
 * relative amounts and move a given moment back. The current time always comes from the caller, so
 * equal inputs give equal results.
 */
#include "model/DateTimeText.h"

#include <QRegularExpression>

#include <algorithm>

#include <limits>

namespace model {

namespace {

// Two-digit years up to this value belong to the 2000s, the others to the 1900s.
constexpr int lastTwoDigitYearOf2000s = 29;

// The window depends on the digit count, not the value: "05" gives 2005 and "30" gives 1930, while
// "005" stays the year 5.
int expandYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year <= lastTwoDigitYearOf2000s ? 2000 + year : 1900 + year;
}

int fieldOrZero(const QRegularExpressionMatch &match, int group)
{
    return match.hasCaptured(group) ? match.captured(group).toInt() : 0;
}

} // namespace

CDateTime ParseDateTimeText(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{1,4})"
        "(?:\\s+([0-9]{1,2})[.:]([0-9]{1,2})(?:[.:]([0-9]{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return CDateTime::FromLocal(QDate(), QTime());
    // QDate and QTime come out invalid for impossible values such as 31.2.2024 or 25.00, and that
    // makes the result invalid without a check of its own.
    const QDate date(expandYear(match.captured(3)), match.captured(2).toInt(), match.captured(1).toInt());
    const QTime time(fieldOrZero(match, 4), fieldOrZero(match, 5), fieldOrZero(match, 6));
    return CDateTime::FromLocal(date, time);
}

int ParseLeadingInt(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text.at(pos) == u'+' || text.at(pos) == u'-'))
        negative = text.at(pos++) == u'-';
    // A negative value may reach one more than INT_MAX, so "-2147483648" keeps its value. Clamping
    // at every digit keeps value * 10 within qint64.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 value = 0;
    for (; pos < text.size() && text.at(pos) >= u'0' && text.at(pos) <= u'9'; ++pos)
        value = std::min(limit, value * 10 + (text.at(pos).unicode() - u'0'));
    return static_cast<int>(negative ? -value : value);
}

bool IsUsableDateText(const QString &text)
{
    return text.trimmed().isEmpty() || ParseDateTimeText(text).IsValid();
}

std::optional<int> ParseRelativeAmount(const QString &text, int maximum)
{
    const QString amount = text.trimmed();
    if (amount.isEmpty())
        return 0;
    // Only digits pass, so "-5" or "+5" is refused here, before toLongLong, which would take a
    // sign.
    if (!std::all_of(amount.begin(), amount.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = amount.toLongLong(&ok);
    if (!ok || value > maximum)
        return std::nullopt;
    return int(value);
}

CDateTime RelativeDateFrom(int days, int hours, const CDateTime &now)
{
    if (days <= 0 && hours <= 0)
        return CDateTime();
    // The sum is taken in qint64: days 1 and hours 2 move `now` back 26 hours.
    return now.AddHours(-(qint64(days) * 24 + hours));
}

} // namespace model
