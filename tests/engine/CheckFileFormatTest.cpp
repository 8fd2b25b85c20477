/*
 * Checks the check-file text format, where an entry is written as key, time, size and checksum
 * separated by bars and ended by CRLF. Number parsing skips leading blanks, takes an optional
 * sign, stops at the first non-digit and clamps to the qint64 bounds. FormatCheckLine and
 * AppendCheckLine must give the same text, and ParseCheckLine must read it back unchanged. The
 * UTF-16LE encoder and decoder keep unpaired surrogates, and the whole-file walk must give the
 * same entries whether its buffer starts on an even or an odd address.
 */
#include "model/CheckFileFormat.h"

#include <QList>

#include <gtest/gtest.h>

#include <limits>

// Each row shows one rule: leading spaces and tabs are skipped, a sign is optional, and digits are
// read up to the first other character ("1 2" gives 1, "-7x" gives -7). No digits give 0, and
// values past the range clamp to the nearest bound instead of wrapping.
TEST(CheckFileFormat, NumbersReadLikeSignedDecimals)
{
    const struct {
        QString text;
        qint64 value;
    } rows[] = {
        {QStringLiteral("1234"), 1234},
        {QStringLiteral("   42"), 42},
        {QStringLiteral("\t-7x"), -7},
        {QStringLiteral("+3"), 3},
        {QStringLiteral("1 2"), 1},
        {QStringLiteral("abc"), 0},
        {QStringLiteral(""), 0},
        {QStringLiteral("-"), 0},
        {QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("99999999999999999999"), std::numeric_limits<qint64>::max()},
        {QStringLiteral("-99999999999999999999"), std::numeric_limits<qint64>::min()},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ParseCheckNumber(row.text), row.value) << row.text.toStdString();
}

TEST(CheckFileFormat, LineFormatReadsBackAsTheSameEntry)
{
    // The rows cover a key with a space, a negative time with an empty checksum, and an entry
    // whose fields are all empty or zero; each must survive formatting and parsing unchanged.
    const CheckLine lines[] = {
        {QStringLiteral("/z/a b.txt"), 132000000000000000, 4096, QStringLiteral("0123456789abcdef0123456789abcdef")},
        {QStringLiteral("/z/leer"), -1, 0, QString()},
        {QString(), 0, 0, QString()},
    };
    for (const CheckLine &line : lines) {
        const QString text = FormatCheckLine(line);
        ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        // The parser takes a line without its terminator, so the two CRLF characters are chopped
        // off before reading.
        const auto parsed = ParseCheckLine(QStringView(text).chopped(2));
        ASSERT_TRUE(parsed.has_value()) << text.toStdString();
        EXPECT_EQ(parsed->Key, line.Key);
        EXPECT_EQ(parsed->Time, line.Time);
        EXPECT_EQ(parsed->Size, line.Size);
        EXPECT_EQ(parsed->Checksum, line.Checksum);
    }
    // Pins the exact layout: the fields in the order key, time, size, checksum, joined by bars,
    // with a negative number written with its minus sign.
    EXPECT_EQ(FormatCheckLine({QStringLiteral("/z/x"), -5, 7, QStringLiteral("ab")}), QStringLiteral("/z/x|-5|7|ab\r\n"));
}

TEST(CheckFileFormat, AppendedLineIsTheFormattedLine)
{
    // The rows hold a non-ASCII key, both qint64 extremes and a negative size, so the appending
    // path must write numbers exactly as FormatCheckLine does.
    const CheckLine lines[] = {
        {QStringLiteral("/z/Größe 1.txt"), 133000000000000000, 4096, QStringLiteral("0123456789abcdef0123456789abcdef")},
        {QStringLiteral("/z/leer"), 0, 0, QString()},
        {QStringLiteral("/z/x"), -9223372036854775807 - 1, 9223372036854775807, QStringLiteral("ab")},
        {QStringLiteral("/z/y"), -10, 9, QString()},
        {QString(), 1, -1, QString()},
    };
    // Starting from existing text shows that AppendCheckLine adds at the end and keeps what was
    // already there.
    QString all = QStringLiteral("vorher\r\n");
    QString expected = all;
    for (const CheckLine &line : lines) {
        QString one;
        AppendCheckLine(one, line.Key, line.Time, line.Size, line.Checksum);
        EXPECT_EQ(one, FormatCheckLine(line));
        AppendCheckLine(all, line.Key, line.Time, line.Size, line.Checksum);
        expected += FormatCheckLine(line);
    }
    EXPECT_EQ(all, expected);
}

TEST(CheckFileFormat, OnlyTextsWithoutBarsAndLineBreaksFitInALine)
{
    // A bar would split a field and CR or LF would end the line early, so any of the three makes a
    // text unfit; the empty text fits.
    const struct {
        QString text;
        bool fits;
    } rows[] = {
        {QStringLiteral("/z/ä ö.txt"), true},
        {QString(), true},
        {QStringLiteral("/z/a|b"), false},
        {QStringLiteral("/z/a\rb"), false},
        {QStringLiteral("/z/a\nb"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FitsInCheckLine(row.text), row.fits) << row.text.toStdString();
}

TEST(CheckFileFormat, Utf16KeepsUnpairedSurrogates)
{
    // 0xDC80 is a low surrogate with no high surrogate before it, so a validating UTF conversion
    // would replace it; the round trip shows the code units pass through as they are.
    const QString text = QStringLiteral("a") + QChar(char16_t(0xDC80)) + QStringLiteral("ß\r\n");
    const QByteArray bytes = EncodeUtf16Le(text);
    // Ten bytes: each of the five code units becomes two bytes, low byte first.
    EXPECT_EQ(bytes, QByteArray("a\0\x80\xdc\xdf\0\r\0\n\0", 10));
    EXPECT_EQ(DecodeUtf16Le(bytes), text);
    // One extra byte makes the length odd; the half code unit at the end is dropped, not decoded.
    EXPECT_EQ(DecodeUtf16Le(bytes + QByteArray("x")), text) << "an odd last byte is ignored";
}

// Bytes that do not start on an even address are decoded instead of being read in place; both
// ways must give the same lines.
TEST(CheckFileFormat, WholeFileGivesTheSameLinesWhereverItsBytesLie)
{
    // The text opens with a byte order mark, has an unpaired surrogate in the second key, a line
    // without bars and a last line without CRLF. Only three entries come out, so the bar-less line
    // is not passed on, and the first key comes out without the mark.
    const QString text = QStringLiteral("\uFEFF/a|1|2|cs\r\n/b\u00DF") + QChar(char16_t(0xDCFF))
        + QStringLiteral("|-3|4|\r\nno bars\r\n/c|5|6");
    // The trailing byte makes the length odd, so the whole-file path also has to ignore a last
    // lone byte.
    const QByteArray bytes = EncodeUtf16Le(text) + QByteArray("x");
    // One spare byte lets the same bytes be placed at offset 0 or 1 in this buffer.
    QByteArray storage(bytes.size() + 1, '\0');
    for (qsizetype offset : {0, 1}) {
        SCOPED_TRACE(offset);
        std::copy(bytes.begin(), bytes.end(), storage.begin() + offset);
        // fromRawData wraps the bytes without copying them, so the data really starts at the
        // chosen offset.
        const QByteArray placed = QByteArray::fromRawData(storage.constData() + offset, bytes.size());
        QList<CheckLine> lines;
        EXPECT_EQ(ForEachCheckLine(placed, [&lines](CheckLine &&line) { lines.append(std::move(line)); }), 3);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[0].Key, QStringLiteral("/a"));
        EXPECT_EQ(lines[0].Checksum, QStringLiteral("cs"));
        EXPECT_EQ(lines[1].Key, QStringLiteral("/b\u00DF") + QChar(char16_t(0xDCFF)));
        EXPECT_EQ(lines[1].Time, -3);
        EXPECT_EQ(lines[2].Key, QStringLiteral("/c"));
        EXPECT_EQ(lines[2].Size, 6);
        // The line count only has to reach the number of entries; it may also count lines the walk
        // skips.
        EXPECT_GE(CountCheckFileLines(placed), lines.size());
    }
}
