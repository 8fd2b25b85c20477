/*
 * Formats times as text. FormatDateTime expands a small set of % conversions, FormatDuration and
 * RoundedSpanMs work on millisecond spans, and TimeStamp wraps the current time for log lines.
 */
#include "engine/TimeFormat.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

namespace {

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

QString expand(QChar conversion, const QDateTime &when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    switch (conversion.unicode()) {
    // The year is padded to four digits; year 987 becomes "0987".
    case u'Y': return QString::number(date.year()).rightJustified(4, u'0');
    case u'y': return twoDigits(date.year() % 100);
    case u'm': return twoDigits(date.month());
    case u'd': return twoDigits(date.day());
    case u'H': return twoDigits(time.hour());
    case u'M': return twoDigits(time.minute());
    case u'S': return twoDigits(time.second());
    case u'%': return QStringLiteral("%");
    // An unknown conversion is kept as written, so "%q" stays "%q".
    default: return QString(u'%') + conversion;
    }
}

} // namespace

QString FormatDateTime(const QString &pattern, const QDateTime &when)
{
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A lone '%' at the end fails the i + 1 check and is copied literally.
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            result += expand(pattern[++i], when);
        } else {
            result += pattern[i];
        }
    }
    return result;
}

QString FormatDuration(qint64 milliseconds, HourWrap wrap)
{
    // Milliseconds are truncated, not rounded: 3 599 999 ms gives 00:59:59. With Wrap24, 90 000
    // 000 ms is 25 h and shows as 01:00:00.
    const qint64 totalSeconds = milliseconds / 1000;
    qint64 hours = totalSeconds / 3600;
    if (wrap == HourWrap::Wrap24)
        hours %= 24;
    return FormatText(QStringLiteral("%02d:%02d:%02d"),
                      {hours, (totalSeconds / 60) % 60, totalSeconds % 60});
}

qint64 RoundedSpanMs(const QDateTime &from, const QDateTime &to)
{
    const qint64 ms = from.msecsTo(to);
    // For non-negative spans this rounds half up: 1499 ms gives 1000, and 1500 ms gives 2000.
    return ((ms + 500) / 1000) * 1000;
}

QString TimeStamp()
{
    // The result is the time in brackets followed by a comma.
    return QStringLiteral("[") + FormatDateTime(LoadStr(TextId::TimeFormat), QDateTime::currentDateTime())
        + QStringLiteral("],");
}
