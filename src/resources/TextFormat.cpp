/*
 * Expands printf-style string-table texts with typed arguments, and renders file sizes. FormatText
 * scans the format and hands each '%' to parseConversion. formatArgument then picks a formatter by
 * conversion letter and argument kind, taking the arguments strictly in order. FormatStr and
 * FormatFileSize load a string-table text first. File sizes are rendered by FormatNumber, which
 * formats in the C locale.
 */
#include "resources/TextFormat.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace {

struct Conversion {
    QString flags;     // flags, width and precision as written, e.g. "02" or "0.2"
    QChar type;        // d, u, s, f, x, c ...
    qsizetype length;  // characters consumed from the format, '%' included
};

bool isLengthModifier(QChar c)
{
    return c == u'l' || c == u'h' || c == u'I' || c == u'6' || c == u'4' || c == u'3' || c == u'2'
        || c == u'L' || c == u'z' || c == u'j' || c == u't' || c == u'q';
}

// Reads one conversion starting at format[pos] == '%'.
bool parseConversion(const QString &format, qsizetype pos, Conversion &out)
{
    // Flags, width and precision are collected before the length modifiers. For example, "%I64d"
    // gives empty flags, skips I, 6 and 4, and ends at type d with length 5.
    qsizetype i = pos + 1;
    QString flags;
    while (i < format.size() && (format[i].isDigit() || format[i] == u'.' || format[i] == u'-'
                                 || format[i] == u'+' || format[i] == u' ' || format[i] == u'#')) {
        flags += format[i++];
    }
    while (i < format.size() && isLengthModifier(format[i]))
        ++i;
    // A '%' with no conversion letter before the end of the format is not a conversion.
    if (i >= format.size())
        return false;
    out.flags = flags;
    out.type = format[i];
    out.length = i - pos + 1;
    return true;
}

QString formatInteger(const Conversion &c, qint64 value)
{
    // Plain decimals are by far the most common conversion; they need no printf.
    if (c.flags.isEmpty() && (c.type == u'd' || c.type == u'i'))
        return QString::number(value);
    // The written length modifier is dropped and ll is put in to match the qint64 passed, so
    // "%02d" becomes "%02lld".
    const QByteArray spec = '%' + c.flags.toLatin1() + "ll" + char(c.type.toLatin1());
    return QString::asprintf(spec.constData(), static_cast<long long>(value));
}

QString formatDouble(const Conversion &c, double value)
{
    const QByteArray spec = '%' + c.flags.toLatin1() + char(c.type.toLatin1());
    return QString::asprintf(spec.constData(), value);
}

QString formatText(const Conversion &c, const QString &value)
{
    if (c.flags.isEmpty())
        return value;
    const QByteArray spec = '%' + c.flags.toLatin1() + 's';
    // QString::asprintf reads %s as UTF-8, so the text is converted to UTF-8 first.
    return QString::asprintf(spec.constData(), value.toUtf8().constData());
}

// Formats one argument; returns false when the argument does not fit the conversion.
bool formatArgument(const Conversion &c, const FormatArg &arg, QString &out)
{
    const char type = char(c.type.toLatin1());
    switch (type) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
        if (const auto *v = std::get_if<qint64>(&arg)) { out = formatInteger(c, *v); return true; }
        return false;
    case 'f': case 'e': case 'g': case 'E': case 'G':
        if (const auto *v = std::get_if<double>(&arg)) { out = formatDouble(c, *v); return true; }
        // Integers are accepted for floating-point conversions and are converted to double.
        if (const auto *v = std::get_if<qint64>(&arg)) { out = formatDouble(c, double(*v)); return true; }
        return false;
    case 's': case 'S':
        if (const auto *v = std::get_if<QString>(&arg)) { out = formatText(c, *v); return true; }
        return false;
    case 'c': case 'C':
        // The integer is taken as a single UTF-16 code unit.
        if (const auto *v = std::get_if<qint64>(&arg)) { out = QChar(char16_t(*v)); return true; }
        return false;
    default:
        return false;
    }
}

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;
constexpr qint64 kGiB = 1024 * kMiB;

// printf's rendering of one double in the "C" locale, whatever locale the program runs in.
QString FormatNumber(const QString &format, double value)
{
    // The locale is created once and kept. uselocale switches only the calling thread, so the
    // decimal point is '.' whatever the program's locale is, and the previous locale is restored
    // before returning.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(cLocale);
    char buffer[128];
    const int length = std::snprintf(buffer, sizeof buffer, format.toUtf8().constData(), value);
    uselocale(previous);
    // snprintf returns the full length even when it truncates, so the copy is capped at the
    // buffer's 127 characters.
    return length < 0 ? QString() : QString::fromUtf8(buffer, qMin<int>(length, sizeof buffer - 1));
}

} // namespace

QString FormatText(const QString &format, std::initializer_list<FormatArg> args)
{
    const FormatArg *values = args.begin();
    size_t next = 0;
    QString result;
    result.reserve(format.size() + 64);
    for (qsizetype pos = 0; pos < format.size();) {
        if (format[pos] != u'%') {
            result += format[pos++];
            continue;
        }
        // "%%" yields one percent sign and consumes no argument.
        if (pos + 1 < format.size() && format[pos + 1] == u'%') {
            result += u'%';
            pos += 2;
            continue;
        }
        Conversion c;
        QString piece;
        // On any failure only the '%' is copied and the scan moves on by one character. The rest
        // of the conversion then appears literally, and the argument stays for the next
        // conversion.
        if (!parseConversion(format, pos, c) || next >= args.size()
            || !formatArgument(c, values[next], piece)) {
            result += format[pos++];
            continue;
        }
        ++next;
        result += piece;
        pos += c.length;
    }
    return result;
}

QString FormatFileSize(qint64 size)
{
    // Each unit first divides by the next smaller unit in whole numbers, dropping the remainder.
    // For example, 1,610,612,736 bytes gives 1536 MiB, then 1.5 for the gigabyte text.
    if (size >= kGiB)
        return FormatNumber(LoadStr(TextId::SizeGigabytes), double(size / kMiB) / 1024.0);
    if (size >= kMiB)
        return FormatNumber(LoadStr(TextId::SizeMegabytes), double(size / kKiB) / 1024.0);
    // Below one MiB, zero included, the size is shown in kilobytes, so 512 bytes gives 0.5.
    return FormatNumber(LoadStr(TextId::SizeKilobytes), double(size) / 1024.0);
}

QString FormatStr(int id, std::initializer_list<FormatArg> args)
{
    return FormatText(LoadStr(id), args);
}
