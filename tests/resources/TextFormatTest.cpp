/*
 * Checks that FormatText fills printf-style formats from a list of arguments, with each table row
 * giving a format, its arguments and the exact text expected.
 */
#include "resources/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormat, FillsTheDesignsPrintfFormats)
{
    // The rows pin the edge cases: %I64d spans the whole 64-bit range, %u shows -1 as its unsigned
    // 64-bit value, a specifier left without an argument or given a string for %d stays as
    // written, and a trailing % is kept.
    const struct { const char16_t *format; std::initializer_list<FormatArg> args; const char16_t *expected; } rows[] = {
        {u"Starte Job %d\r\n", {qint64(3)}, u"Starte Job 3\r\n"},
        {u"%I64d %%", {qint64(5000000000)}, u"5000000000 %"},
        {u"%I64d|%d|%i", {qint64(-9223372036854775807 - 1), qint64(-7), qint64(9223372036854775807)},
         u"-9223372036854775808|-7|9223372036854775807"},
        {u"%5d|%-3d|%u|%x", {qint64(42), qint64(7), qint64(-1), qint64(255)}, u"   42|7  |18446744073709551615|ff"},
        {u"%0.2f MB/Sek", {10.24}, u"10.24 MB/Sek"},
        {u"%02d:%02d:%02d", {qint64(1), qint64(2), qint64(3)}, u"01:02:03"},
        {u"%s Datei: \"%s\"", {QStringLiteral("[x],"), QStringLiteral("/tmp/ä b")}, u"[x], Datei: \"/tmp/ä b\""},
        {u"%s und %s", {QStringLiteral("eins")}, u"eins und %s"},
        {u"%d", {QStringLiteral("kein int")}, u"%d"},
        {u"100%", {}, u"100%"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FormatText(QString::fromUtf16(row.format), row.args), QString::fromUtf16(row.expected));
}
