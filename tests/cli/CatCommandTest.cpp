/*
 * Checks the cat command, which prints record files as UTF-8 lines ending in LF. The first test
 * calls cli::RecordTextOutput directly. The other tests start the program through RunCliProcess in
 * a QTemporaryDir. They use the record files of a real BackupScene run, hand-made UTF-16LE files,
 * and a file named by bytes that are not UTF-8.
 */
#include "BackupScene.h"
#include "CliProcess.h"

#include "cli/RecordTextOutput.h"
#include "platform/FileName.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Appends the low byte, then the high byte, of each UTF-16 code unit, with no byte order mark; 'A'
// (0x0041) becomes 0x41, 0x00.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TEST(RecordTextOutput, LinesBecomeUtf8WithLfAndNameBytesComeBack)
{
    const struct {
        const char *what;
        QString text;
        QByteArray bytes;
    } rows[] = {
        {"CR LF", u"eins\r\nzwei\r\n"_s, "eins\nzwei\n"},
        {"umlaut", u"Größe ü\r\n"_s, "Gr\xC3\xB6\xC3\x9F" "e \xC3\xBC\n"},
        {"lone CR inside a record", u"a\rb\r\n"_s, "a\xE2\x90\x8D" "b\n"},
        {"CR CR LF", u"a\r\r\n"_s, "a\xE2\x90\x8D\n"},
        {"LF alone", u"a\nb"_s, "a\nb"},
        {"NUL", QString(u"a\0b"_s), "a\xE2\x90\x80" "b"},
        {"name bytes", platform::DecodeFileName("/q/caf\xE9-\xFF.txt") + u"\r\n"_s, "/q/caf\xE9-\xFF.txt\n"},
        {"empty", QString(), QByteArray()},
    };
    // A CR that ends a record with LF is dropped, while a lone CR and a NUL are each replaced by a
    // three-byte UTF-8 sequence. CR CR LF therefore keeps one replaced CR before the LF. The name
    // row shows that text decoded from file-name bytes comes back as those exact bytes.
    for (const auto &row : rows)
        EXPECT_EQ(cli::RecordTextOutput(row.text), row.bytes) << row.what;
}

class CatCommand : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString home() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Every record kind of a real run: what grep and less see is one record per LF-ended line, in
// UTF-8, with the bytes of a name that is not UTF-8 as they are on disk.
TEST_F(CatCommand, EveryRecordKindOfARealRunPrintsAsUtf8Lines)
{
    const BackupScene scene(home());
    ASSERT_TRUE(scene.Prepare());
    const CliProcessResult run = RunCliProcess(home(), {u"run"_s, path(u"p.zelv"_s)});
    // Exit code 1 is expected because kaputt.txt cannot be copied; the run still writes every
    // record file.
    ASSERT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();

    // The copied-list line for the file with the raw name: the source folder's bytes followed by
    // kForeignName.
    const QByteArray foreignSource = QFile::encodeName(path(u"quelle/"_s)) + BackupScene::kForeignName;
    // Each expected piece is looked for with contains, so it only has to occur somewhere in the
    // printed file.
    const struct {
        QString file;
        QByteArray expected;
    } rows[] = {
        {u"protokoll.txt"_s, "kaputt.txt"},
        {u"kopiert.txt"_s, foreignSource + '\n'},
        {u"kopierdatei.txt"_s, QFile::encodeName(path(u"quelle/kaputt.txt|"_s) + path(u"ziel/kaputt.txt"_s)) + '\n'},
        {u"uebersprungen.txt"_s, "entwurf.tmp"},
        {u"pruefdatei.txt"_s, BackupScene::kForeignName + '|'},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file.toStdString());
        // An empty record file would make the endsWith check below pass for no reason, so each
        // must have content.
        ASSERT_GT(QFileInfo(path(row.file)).size(), 0);
        const CliProcessResult cat = RunCliProcess(home(), {u"cat"_s, path(row.file)});
        EXPECT_EQ(cat.exitCode, 0) << cat.err.toStdString();
        EXPECT_TRUE(cat.err.isEmpty()) << cat.err.toStdString();
        EXPECT_TRUE(cat.out.contains(row.expected)) << cat.out.toStdString();
        EXPECT_FALSE(cat.out.contains('\r'));
        EXPECT_FALSE(cat.out.contains('\0'));
        EXPECT_TRUE(cat.out.endsWith('\n'));
    }
}

TEST_F(CatCommand, SeveralFilesPrintInTurnAndAMissingOneIsNamed)
{
    // eins.txt starts with the FF FE byte order mark and zwei.txt has none; both must print the
    // same way, and the mark is not printed.
    ASSERT_TRUE(writeFile(path(u"eins.txt"_s), QByteArray("\xFF\xFE", 2) + utf16le(u"erste Zeile\r\n"_s)));
    ASSERT_TRUE(writeFile(path(u"zwei.txt"_s), utf16le(u"Fehler: \"a\rb\" (Fehlercode=2)\r\nzweite\r\n"_s)));
    const CliProcessResult cat =
        RunCliProcess(home(), {u"cat"_s, path(u"eins.txt"_s), path(u"fehlt.txt"_s), path(u"zwei.txt"_s)});
    // A missing file among others gives exit code 2, yet the files before and after it are still
    // printed, in order.
    EXPECT_EQ(cat.exitCode, 2);
    EXPECT_EQ(cat.out, QByteArray("erste Zeile\nFehler: \"a\xE2\x90\x8D" "b\" (Fehlercode=2)\nzweite\n"));
    EXPECT_TRUE(cat.err.contains(path(u"fehlt.txt"_s).toUtf8())) << cat.err.toStdString();
}

TEST_F(CatCommand, WithoutAFileItIsAUsageError)
{
    const CliProcessResult cat = RunCliProcess(home(), {u"cat"_s});
    EXPECT_EQ(cat.exitCode, 2);
    EXPECT_TRUE(cat.out.isEmpty());
    EXPECT_TRUE(cat.err.contains("Aufruf:"));
}

} // namespace

namespace {

// A file name that is not UTF-8 given on the command line still names its file.
TEST_F(CatCommand, AFileNamedByBytesThatAreNotUtf8IsFound)
{
    const QByteArray name = QFile::encodeName(path(u"caf"_s)) + "\xE9-\xFF.txt";
    {
        QFile file;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle));
        file.write(utf16le(u"gefunden\r\n"_s));
    }
    // QProcess takes its arguments as text; the shell makes the bytes.
    QProcess process;
    // The script turns the escapes into single bytes through printf %b, so the program receives
    // the raw name as its argument; $0 is the program path.
    process.start(u"/bin/sh"_s, {u"-c"_s, u"exec \"$0\" cat \"$(printf '%b' \"$1\")\""_s,
                                 QStringLiteral(ZELVARON_CLI_PATH), path(u"caf"_s) + u"\\0351-\\0377.txt"_s});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray out = process.readAllStandardOutput();
    ::unlink(name.constData());
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(out, QByteArray("gefunden\n"));
}

} // namespace
