/*
 * Tests the reader that turns a UTF-16LE file into parallel lists of source and target paths.
 * ParseRetryList splits text into lines and keeps a pair only where a line has a bar.
 * DecodeUtf16Le turns raw bytes into text. ReadRetryList combines both for a file path and returns
 * an error holding the path and an errno-style code. On error the passed list stays as it was; on
 * success its old contents are replaced.
 */
#include "model/RetryListReader.h"

#include "support/Utf16Le.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Returns the path even when opening fails, so a later read reports that error itself. WriteOnly
// truncates, so writing the same name again replaces the earlier bytes.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

} // namespace

TEST(RetryListReader, ParsesPairsAndSkipsWhatIsNoPair)
{
    struct Row {
        const char16_t *text;
        QStringList sources;
        QStringList targets;
    };
    // The first bar splits a line and anything from a second bar on is dropped, so "a|b|c" gives a
    // and b. In "a\r|b\n" the cut at CR leaves just "a", which has no bar and yields no pair.
    const Row rows[] = {
        {u"a|b\r\n", {u"a"_s}, {u"b"_s}},
        {u"a|b|c\r\n", {u"a"_s}, {u"b"_s}},
        // An empty target still counts as present.
        {u"a|\r\n", {u"a"_s}, {u""_s}},
        {u"|b\r\n", {u""_s}, {u"b"_s}},
        {u"\r\n\r\nohne Strich\r\nx|y\r\n", {u"x"_s}, {u"y"_s}},
        // A line ends at LF and is cut at its first CR.
        {u"a|b\rrest|c\n", {u"a"_s}, {u"b"_s}},
        {u"a\r|b\n", {}, {}},
        {u"a|b", {u"a"_s}, {u"b"_s}},
        {u"a|b\nc|d\n", {u"a"_s, u"c"_s}, {u"b"_s, u"d"_s}},
        {u"", {}, {}},
        {u"/ü/ä ö|/ß/Ä\r\n", {u"/ü/ä ö"_s}, {u"/ß/Ä"_s}},
    };
    for (const Row &row : rows) {
        const model::RetryList list = model::ParseRetryList(QString::fromUtf16(row.text));
        // The input text is printed with each failure so the failing row can be identified.
        EXPECT_EQ(list.Sources, row.sources) << QString::fromUtf16(row.text).toStdString();
        EXPECT_EQ(list.Targets, row.targets) << QString::fromUtf16(row.text).toStdString();
    }
}

TEST(RetryListReader, DecodesUtf16LeWithOrWithoutByteOrderMark)
{
    EXPECT_EQ(model::DecodeUtf16Le(testsupport::Utf16Le(u"a|ü"_s)), u"a|ü"_s);
    EXPECT_EQ(model::DecodeUtf16Le(QByteArray("\xFF\xFE", 2) + testsupport::Utf16Le(u"a|b"_s)), u"a|b"_s);
    // A mark counts only at the very start.
    EXPECT_EQ(model::DecodeUtf16Le(testsupport::Utf16Le(u"a"_s) + QByteArray("\xFF\xFE", 2)), QString::fromUtf16(u"a\uFEFF"));
    // A trailing odd byte cannot form a code unit and is dropped.
    EXPECT_EQ(model::DecodeUtf16Le(testsupport::Utf16Le(u"ab"_s) + QByteArray("x", 1)), u"ab"_s);
    // Text holding only the mark decodes to a null string.
    EXPECT_EQ(model::DecodeUtf16Le(QByteArray("\xFF\xFE", 2)), QString());
    // A lone surrogate is kept as it is stored.
    const QString decoded = model::DecodeUtf16Le(QByteArray("\x00\xD8", 2));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded.at(0).unicode(), 0xD800);
}

TEST(RetryListReader, ReadsTheFileWithMarkEmptyLinesAndLinesWithoutBar)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The leading blank line and "kein Paar" are skipped, and "/q/b|" keeps an empty target.
    const QString path = writeFile(dir, u"kopierdatei.txt"_s,
                                   QByteArray("\xFF\xFE", 2)
                                       + testsupport::Utf16Le(u"\r\n/q/a.txt|/z/a.txt\r\nkein Paar\r\n/q/b|\r\na|b|c\r\n"_s));
    model::RetryList list;
    // Seeding "alt" shows that a successful read replaces the list rather than appending to it.
    list.Sources = {u"alt"_s};
    EXPECT_FALSE(model::ReadRetryList(path, list).has_value());
    EXPECT_EQ(list.Sources, (QStringList{u"/q/a.txt"_s, u"/q/b"_s, u"a"_s}));
    EXPECT_EQ(list.Targets, (QStringList{u"/z/a.txt"_s, u""_s, u"b"_s}));
}

TEST(RetryListReader, UnreadableFilesAreErrorsAndLeaveTheListAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Row {
        QString path;
        int error;
    };
    // An empty path is reported like a missing file, with ENOENT, and a directory with EISDIR.
    const Row rows[] = {
        {dir.filePath(u"fehlt.txt"_s), ENOENT},
        {QString(), ENOENT},
        {dir.path(), EISDIR},
    };
    for (const Row &row : rows) {
        model::RetryList list;
        list.Sources = {u"alt"_s};
        const auto error = model::ReadRetryList(row.path, list);
        ASSERT_TRUE(error.has_value()) << row.path.toStdString();
        EXPECT_EQ(error->Path, row.path);
        EXPECT_EQ(error->ErrorCode, row.error) << row.path.toStdString();
        EXPECT_EQ(list.Sources, QStringList{u"alt"_s});
    }
}

TEST(RetryListReader, APipeIsRefusedInsteadOfWaitedOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"fifo"_s);
    // A blocking open of a FIFO waits for a writer, so the reader has to reject it with EINVAL
    // rather than hang.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    model::RetryList list;
    const auto error = model::ReadRetryList(path, list);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode, EINVAL);
}

TEST(RetryListReader, TextThatIsNoUtf16KopierdateiIsRefusedNamingTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pairs = u"/q/Bücher ä.txt|/z/Bücher ä.txt\r\n/q/b|/z/b\r\n"_s;
    // Every row is refused with EILSEQ. That includes UTF-8 or single-byte text, and well-formed
    // UTF-16LE with a NUL inside a path.
    const struct {
        const char *what;
        QByteArray bytes;
    } rows[] = {
        {"UTF-8", pairs.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + pairs.toUtf8()},
        {"single-byte", pairs.toLatin1()},
        {"UTF-8 of odd length", u"/q/a|/z/a\n"_s.toUtf8()},
        {"NUL in a source", testsupport::Utf16Le(u"/q/a\0b|/z/a\r\n"_s)},
        {"NUL in a target", testsupport::Utf16Le(u"/q/a|/z/\0a\r\n"_s)},
    };
    for (const auto &row : rows) {
        const QString path = writeFile(dir, u"kopierdatei.txt"_s, row.bytes);
        model::RetryList list;
        list.Sources = {u"alt"_s};
        const auto error = model::ReadRetryList(path, list);
        ASSERT_TRUE(error.has_value()) << row.what;
        EXPECT_EQ(error->Path, path) << row.what;
        EXPECT_EQ(error->ErrorCode, EILSEQ) << row.what;
        EXPECT_EQ(list.Sources, QStringList{u"alt"_s}) << row.what;
    }
}

TEST(RetryListReader, AnEmptyOrBlankKopierdateiHasNoPairsAndIsNoError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // These are zero bytes, only the mark, and only blank lines. Each reads without error and
    // clears the seeded list.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\xFF\xFE", 2), testsupport::Utf16Le(u"\r\n\r\n"_s)}) {
        model::RetryList list;
        list.Sources = {u"alt"_s};
        // The same name is rewritten on each pass, so each read sees only the current bytes.
        EXPECT_FALSE(model::ReadRetryList(writeFile(dir, u"leer.txt"_s, bytes), list).has_value());
        EXPECT_TRUE(list.Sources.isEmpty());
    }
}
