/*
 * Tests the check-file store: Load reads a UTF-16LE file of lines key|time|size|checksum into a
 * map, IsUnchanged and FindEntry look entries up, SetEntry and RemoveEntry change the map, and
 * Save writes it back through a temporary file renamed over the old one. Keys given to SetEntry
 * and to lookups have their ASCII letters folded to lower case, while keys read from the file are
 * kept as written. The tests cover parsing, byte-exact output, concurrent use from threads, error
 * codes under injected faults and Save skipping the write when nothing would change.
 * ComputeFileChecksum, a chunked MD5 with an optional stop callback, is tested last.
 */
#include "model/CPruefdatei.h"

#include "model/CheckFileFormat.h"
#include "platform/FaultInjection.h"
#include "platform/TestFiles.h"
#include "support/Utf16Le.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// UTF-16LE bytes written independently of the code under test.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    // An ASSERT inside this void helper ends only the helper; the calling test goes on after it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// The lines of a saved check file, sorted, because the file keeps no particular order.
QStringList savedLines(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    QString text;
    // Byte pairs are joined low byte first into UTF-16 code units; an odd last byte is dropped and
    // no byte-order mark is skipped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(bytes[i]) | (uchar(bytes[i + 1]) << 8))));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A file ending in CR LF leaves an empty last piece; an empty file gives a single empty piece
    // and so no lines.
    EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with CR LF";
    lines.removeLast();
    lines.sort();
    return lines;
}

struct FaultGuard {
    // Disarming in the destructor ends an injected fault with the scope, also when an ASSERT
    // returns early.
    ~FaultGuard() { platform::fault::Disarm(); }
};

class CPruefdateiTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QString checkPath() const { return path(QStringLiteral("pruef.txt")); }

    QTemporaryDir dir;
};

// 32 hex digits, the length of the MD5 text that ComputeFileChecksum returns.
const QString kChecksum = QStringLiteral("0123456789abcdef0123456789abcdef");

} // namespace

TEST_F(CPruefdateiTest, LoadedLinesDecideWhetherAFileIsUnchanged)
{
    // The asked key is folded to lower case, so upperKey finds the stored lower-case key, while a
    // key stored in capitals is never found; checksums compare without case, an empty asked
    // checksum is not compared, and an asked one against none stored counts as changed.
    const QString specLine = QStringLiteral("c:\\t\\a.txt|1234|5|0123456789abcdef0123456789abcdef\r\n");
    const QString noChecksum = QStringLiteral("c:\\t\\a.txt|1234|5\r\n");
    const QString upperKey = QStringLiteral("C:\\T\\A.TXT");
    const QString upperSum = kChecksum.toUpper();
    // content is written as UTF-16LE, after an FF FE mark when bom is set; key, time, size and
    // checksum are asked of IsUnchanged, unchanged is its expected answer and entries the number
    // of lines Load kept.
    const struct Row {
        const char *what;
        QString content;
        bool bom;
        QString key;
        qint64 time;
        qint64 size;
        QString checksum;
        bool unchanged;
        qsizetype entries;
    } rows[] = {
        {"same state, checksum in capitals", specLine, false, upperKey, 1234, 5, upperSum, true, 1},
        {"other size", specLine, false, upperKey, 1234, 6, upperSum, false, 1},
        {"other time", specLine, false, upperKey, 1235, 5, QString(), false, 1},
        {"other checksum", specLine, false, upperKey, 1234, 5, QString(32, u'f'), false, 1},
        {"no checksum asked", specLine, false, upperKey, 1234, 5, QString(), true, 1},
        {"stored without checksum, one asked", noChecksum, false, upperKey, 1234, 5, upperSum, false, 1},
        {"stored without checksum, none asked", noChecksum, false, upperKey, 1234, 5, QString(), true, 1},
        {"trailing bar, empty checksum", QStringLiteral("c:\\t\\a.txt|1234|5|\r\n"), false, upperKey, 1234, 5,
         QString(), true, 1},
        {"line with one bar is ignored", QStringLiteral("c:\\t\\a.txt|1234\r\n"), false, upperKey, 1234, 0,
         QString(), false, 0},
        {"key stored in capitals never matches", QStringLiteral("C:\\T\\A.TXT|1234|5|\r\n"), false, upperKey,
         1234, 5, QString(), false, 1},
        {"byte-order mark is skipped", specLine, true, upperKey, 1234, 5, kChecksum, true, 1},
        {"malformed lines around a good one",
         QStringLiteral("\r\nno bars\r\n|\r\n/a|1|2|\r\n\r\nonly|one\r\n"), false, QStringLiteral("/A"), 1, 2,
         QString(), true, 1},
        {"numbers: blanks, sign, trailing junk", QStringLiteral("/a|  12abc|-7|x\r\n"), false,
         QStringLiteral("/a"), 12, -7, QStringLiteral("X"), true, 1},
        {"a time that is no number becomes 0", QStringLiteral("/a|abc|5|\r\n"), false, QStringLiteral("/a"),
         0, 5, QString(), true, 1},
        {"a fifth field is ignored", QStringLiteral("/a|1|2|cs|more\r\n"), false, QStringLiteral("/a"), 1, 2,
         QStringLiteral("cs"), true, 1},
        {"a bare LF ends a line too", QStringLiteral("/a|1|2|cs\n/b|3|4|\n"), false, QStringLiteral("/b"), 3, 4,
         QString(), true, 2},
        {"a line is cut at its first CR", QStringLiteral("/a|1|2|cs\rjunk\r\n"), false, QStringLiteral("/a"), 1,
         2, QStringLiteral("cs"), true, 1},
        {"a later line replaces an earlier one", QStringLiteral("/a|1|2|\r\n/a|3|4|\r\n"), false,
         QStringLiteral("/a"), 3, 4, QString(), true, 1},
        {"the last line needs no line break", QStringLiteral("/a|1|2|cs"), false, QStringLiteral("/a"), 1, 2,
         QStringLiteral("cs"), true, 1},
    };
    // As the rows show, a line needs at least two bars, numbers skip leading blanks, take an
    // optional sign and stop at the first non-digit, no digits gives 0, fields past the fourth are
    // ignored, and a later line for a key replaces an earlier one.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray bytes = row.bom ? QByteArray("\xff\xfe", 2) : QByteArray();
        writeBytes(checkPath(), bytes + testsupport::Utf16Le(row.content));
        // Each row loads into a new CPruefdatei, so no entry carries over; Load succeeds on a
        // readable file however many lines it drops.
        CPruefdatei check;
        ASSERT_TRUE(check.Load(checkPath()));
        EXPECT_EQ(check.EntryCount(), row.entries);
        EXPECT_EQ(check.IsUnchanged(row.key, row.time, row.size, row.checksum), row.unchanged);
    }
}

TEST_F(CPruefdateiTest, LoadedEntryHoldsTheFieldsOfItsLine)
{
    writeBytes(checkPath(), testsupport::Utf16Le(QStringLiteral("c:\\t\\a.txt|1234|5|0123456789abcdef0123456789abcdef\r\n")));
    CPruefdatei check;
    ASSERT_TRUE(check.Load(checkPath()));
    // FindEntry takes the stored lower-case key as written; GetPath gives back the path passed to
    // Load.
    const auto entry = check.FindEntry(QStringLiteral("c:\\t\\a.txt"));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Time, 1234);
    EXPECT_EQ(entry->Size, 5);
    EXPECT_TRUE(entry->Valid);
    EXPECT_EQ(entry->Checksum, kChecksum);
    EXPECT_EQ(check.GetPath(), checkPath());
}

TEST_F(CPruefdateiTest, KeyStoredInCapitalsIsWrittenBackUnchanged)
{
    const QString line = QStringLiteral("C:\\T\\A.TXT|1234|5|ABC\r\n");
    writeBytes(checkPath(), testsupport::Utf16Le(line));
    CPruefdatei check;
    ASSERT_TRUE(check.Load(checkPath()));
    // Even the exact capitalised key misses because the lookup folds it, yet after Save the file
    // still holds the line byte for byte.
    EXPECT_FALSE(check.FindEntry(QStringLiteral("C:\\T\\A.TXT")).has_value());
    ASSERT_TRUE(check.Save());
    EXPECT_EQ(readBytes(checkPath()), testsupport::Utf16Le(line));
}

TEST_F(CPruefdateiTest, NewEntriesAreSavedUnderLowerCaseKeys)
{
    CPruefdatei check;
    // Loading a file that does not exist fails but turns the check file on, so the entries below
    // are taken.
    EXPECT_FALSE(check.Load(checkPath())) << "the file does not exist yet";
    ASSERT_TRUE(check.IsEnabled());
    check.SetEntry(QStringLiteral("/Ziel/Ä/Brief.TXT"), 133, 10, QStringLiteral("AbC"));
    // /ziel/NEG folds to the same key as /ziel/neg and replaces it; /ZIEL/GONE removes /ziel/gone.
    check.SetEntry(QStringLiteral("/ziel/neg"), -5, -1, QString());
    check.SetEntry(QStringLiteral("/ziel/gone"), 1, 1, QString());
    check.SetEntry(QStringLiteral("/ziel/NEG"), -6, -2, QString());
    check.RemoveEntry(QStringLiteral("/ZIEL/GONE"));
    ASSERT_TRUE(check.Save());
    // Only ASCII letters are folded; the umlaut stays as it was.
    EXPECT_EQ(savedLines(checkPath()),
              QStringList({QStringLiteral("/ziel/neg|-6|-2|"), QStringLiteral("/ziel/Ä/brief.txt|133|10|AbC")}));

    CPruefdatei again;
    ASSERT_TRUE(again.Load(checkPath()));
    // The reloaded file answers the same: BRIEF.txt folds to the saved key and abc matches AbC,
    // while ä does not meet the stored Ä.
    EXPECT_TRUE(again.IsUnchanged(QStringLiteral("/ZIEL/Ä/BRIEF.txt"), 133, 10, QStringLiteral("abc")));
    EXPECT_FALSE(again.IsUnchanged(QStringLiteral("/ziel/ä/brief.txt"), 133, 10, QString()));
    EXPECT_TRUE(again.IsUnchanged(QStringLiteral("/ziel/neg"), -6, -2, QString()));
}

TEST_F(CPruefdateiTest, SavedLineHasTheExactBytesOfTheRecordFormat)
{
    CPruefdatei check;
    (void)check.Load(checkPath());
    // The ignored Load still turns the check file on with the file absent; the 18-digit time shows
    // numbers are written in full decimal.
    check.SetEntry(QStringLiteral("/z/a"), 132000000000000000, 4096, kChecksum);
    ASSERT_TRUE(check.Save());
    QByteArray expected;
    // Each ASCII character followed by a zero byte is its UTF-16LE form, with no byte-order mark
    // in front.
    for (char c : QByteArray("/z/a|132000000000000000|4096|0123456789abcdef0123456789abcdef\r\n"))
        expected.append(c).append('\0');
    EXPECT_EQ(readBytes(checkPath()), expected);
}

TEST_F(CPruefdateiTest, OffCheckFileTakesNoEntriesAndSavesNothing)
{
    CPruefdatei check;
    // Never loaded, or loaded from an empty path, the check file is off: SetEntry is ignored,
    // lookups report changed and Save fails.
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_FALSE(check.Load(QString()));
    EXPECT_FALSE(check.IsEnabled());
    check.SetEntry(QStringLiteral("/a"), 1, 2, QString());
    EXPECT_EQ(check.EntryCount(), 0);
    EXPECT_FALSE(check.IsUnchanged(QStringLiteral("/a"), 1, 2, QString()));
    EXPECT_FALSE(check.Save());
}

TEST_F(CPruefdateiTest, ClearForgetsEntriesAndPath)
{
    writeBytes(checkPath(), testsupport::Utf16Le(QStringLiteral("/a|1|2|\r\n")));
    CPruefdatei check;
    ASSERT_TRUE(check.Load(checkPath()));
    // Clear forgets the path as well, so the check file stays off until the next Load.
    check.Clear();
    EXPECT_FALSE(check.IsEnabled());
    EXPECT_EQ(check.EntryCount(), 0);
    EXPECT_FALSE(check.IsUnchanged(QStringLiteral("/a"), 1, 2, QString()));

    writeBytes(path(QStringLiteral("other.txt")), testsupport::Utf16Le(QStringLiteral("/b|1|2|\r\n")));
    ASSERT_TRUE(check.Load(checkPath()));
    ASSERT_TRUE(check.Load(path(QStringLiteral("other.txt"))));
    EXPECT_FALSE(check.FindEntry(QStringLiteral("/a")).has_value()) << "a new load starts empty";
    EXPECT_TRUE(check.FindEntry(QStringLiteral("/b")).has_value());
}

TEST_F(CPruefdateiTest, EntriesThatCannotBeOneLineAreNotKept)
{
    const struct {
        const char *what;
        QString key;
        QString checksum;
    } rows[] = {
        {"bar in the name", QStringLiteral("/z/a|1|2|b"), QString()},
        {"CR in the name", QStringLiteral("/z/a\rb"), QString()},
        {"LF in the name", QStringLiteral("/z/a\n/z/b|1|2|"), QString()},
        {"bar in the checksum", QStringLiteral("/z/c"), QStringLiteral("ab|cd")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CPruefdatei check;
        (void)check.Load(checkPath());
        // When only the checksum is at fault, the first call stores an entry with x; the second,
        // unwritable one must remove it again, while the unrelated /z/plain survives.
        check.SetEntry(row.key, 1, 2, QStringLiteral("x"));
        check.SetEntry(row.key, 1, 2, row.checksum);
        check.SetEntry(QStringLiteral("/z/plain"), 3, 4, QString());
        EXPECT_FALSE(check.FindEntry(row.key).has_value()) << "an earlier entry of the key is dropped too";
        EXPECT_FALSE(check.IsUnchanged(row.key, 1, 2, QString()));
        ASSERT_TRUE(check.Save());
        EXPECT_EQ(savedLines(checkPath()), QStringList({QStringLiteral("/z/plain|3|4|")}));
    }
}

TEST_F(CPruefdateiTest, NameThatIsNotUtf8SurvivesSaveAndLoad)
{
    // A listed name with the byte 0xFF carries the unpaired surrogate U+DCFF.
    const QString key = QStringLiteral("/z/a") + QChar(char16_t(0xDCFF)) + QStringLiteral(".txt");
    CPruefdatei check;
    (void)check.Load(checkPath());
    // The lone surrogate must come back from the file unchanged, so that the same key matches
    // after reloading.
    check.SetEntry(key, 7, 8, QString());
    ASSERT_TRUE(check.Save());
    CPruefdatei again;
    ASSERT_TRUE(again.Load(checkPath()));
    EXPECT_TRUE(again.IsUnchanged(key, 7, 8, QString()));
}

TEST_F(CPruefdateiTest, ConcurrentChangesFromThreeWorkersKeepTheMapConsistent)
{
    constexpr int kPerWorker = 20000;
    CPruefdatei check;
    (void)check.Load(checkPath());
    auto key = [](int worker, int i) { return QStringLiteral("/Z/W%1/F%2").arg(worker).arg(i); };
    std::vector<std::thread> workers;
    // Each of three workers sets its own 20000 keys, asks about its neighbour's keys, sets and
    // removes a shared key, and removes its own odd-numbered keys; the IsUnchanged answers are
    // ignored and only mix reads into the writes.
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < kPerWorker; ++i) {
                check.SetEntry(key(w, i), i, w, QString());
                check.IsUnchanged(key((w + 1) % 3, i), i, (w + 1) % 3, QString());
                check.SetEntry(QStringLiteral("/z/shared"), w, i, QString());
                if (i % 2 == 1)
                    check.RemoveEntry(key(w, i));
                check.RemoveEntry(QStringLiteral("/z/shared"));
            }
        });
    }
    for (auto &t : workers)
        t.join();
    // The even i survive: 3 workers times 10000 gives 30000 entries, each with time i and size w.
    EXPECT_EQ(check.EntryCount(), 3 * kPerWorker / 2);
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < kPerWorker; ++i) {
            const bool kept = i % 2 == 0;
            ASSERT_EQ(check.IsUnchanged(key(w, i), i, w, QString()), kept) << w << " " << i;
        }
    }
    // Each worker removes the shared key right after setting it, so the last change to it, by
    // whichever worker, is a removal.
    EXPECT_FALSE(check.FindEntry(QStringLiteral("/z/shared")).has_value());
}

TEST_F(CPruefdateiTest, FailedSaveKeepsThePreviousFile)
{
    const QByteArray previous = testsupport::Utf16Le(QStringLiteral("/alt|1|2|\r\n"));
    const struct {
        const char *what;
        platform::fault::Operation operation;
        int nthCall;
    } rows[] = {
        {"temporary name", platform::fault::Operation::Open, 1},
        {"writing", platform::fault::Operation::Write, 1},
        {"closing", platform::fault::Operation::Close, 1},
        {"renaming over the old file", platform::fault::Operation::Rename, 1},
    };
    // Arm makes the first Open, Write, Close or Rename after it fail with ENOSPC, a different step
    // of the save per row, and Save must report that code.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The old file is written afresh for each row, since the retry at the end of the row
        // replaces it.
        writeBytes(checkPath(), previous);
        CPruefdatei check;
        ASSERT_TRUE(check.Load(checkPath()));
        check.SetEntry(QStringLiteral("/neu"), 3, 4, QString());
        {
            // The guard's scope ends before the retry, so the retry runs without the fault.
            FaultGuard guard;
            platform::fault::Arm(row.operation, row.nthCall, ENOSPC);
            const platform::Result<> saved = check.Save();
            ASSERT_FALSE(saved);
            EXPECT_EQ(saved.error().Code, ENOSPC);
        }
        // After any failed step the old bytes are intact and no temporary file remains next to
        // pruef.txt.
        EXPECT_EQ(readBytes(checkPath()), previous);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("pruef.txt")}))
            << "no temporary file is left behind";
        ASSERT_TRUE(check.Save()) << "the entries are still there for another try";
        // The retry writes both the loaded entry and the new one.
        EXPECT_EQ(savedLines(checkPath()), QStringList({QStringLiteral("/alt|1|2|"), QStringLiteral("/neu|3|4|")}));
    }
}

// What cannot be loaded or saved says why, where the bare failure told nothing.
TEST_F(CPruefdateiTest, LoadAndSaveSayWhyTheyFail)
{
    writeBytes(checkPath(), testsupport::Utf16Le(QStringLiteral("/a|1|2|\r\n")));
    CPruefdatei check;
    // Each failure carries its errno: ENOENT for no path, for a check file that is off and for a
    // missing file, EISDIR for a folder and EIO for an injected read fault.
    EXPECT_EQ(testfiles::ErrorOf(check.Load(QString())), ENOENT) << "no path";
    EXPECT_EQ(testfiles::ErrorOf(check.Save()), ENOENT) << "the check file is off";
    EXPECT_EQ(testfiles::ErrorOf(check.Load(path(QStringLiteral("fehlt.txt")))), ENOENT);
    EXPECT_EQ(testfiles::ErrorOf(check.Load(dir.path())), EISDIR);
    FaultGuard guard;
    platform::fault::Arm(platform::fault::Operation::Read, 1, EIO);
    EXPECT_EQ(testfiles::ErrorOf(check.Load(checkPath())), EIO);
}

TEST_F(CPruefdateiTest, ReadOnlyCheckFileIsNotReplaced)
{
    const QByteArray previous = testsupport::Utf16Le(QStringLiteral("/alt|1|2|\r\n"));
    writeBytes(checkPath(), previous);
    // The file becomes readable only, 0440; Save fails with EACCES and the old bytes stay.
    ASSERT_TRUE(QFile::setPermissions(checkPath(), QFile::ReadOwner | QFile::ReadGroup));
    CPruefdatei check;
    ASSERT_TRUE(check.Load(checkPath()));
    check.SetEntry(QStringLiteral("/neu"), 3, 4, QString());
    const platform::Result<> saved = check.Save();
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().Code, EACCES);
    EXPECT_EQ(readBytes(checkPath()), previous);
}

TEST_F(CPruefdateiTest, SavedFileKeepsThePermissionsOfTheOldOne)
{
    writeBytes(checkPath(), testsupport::Utf16Le(QStringLiteral("/alt|1|2|\r\n")));
    const QByteArray name = QFile::encodeName(checkPath());
    // 0644 is set explicitly, so the mode expected afterwards does not depend on the umask.
    ASSERT_EQ(::chmod(name.constData(), 0644), 0);
    CPruefdatei check;
    ASSERT_TRUE(check.Load(checkPath()));
    ASSERT_TRUE(check.Save());
    struct stat st{};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(CPruefdateiTest, ReadErrorKeepsOnlyCompleteLines)
{
    // Load reads 64 KiB at a time. The first line is long enough that the first read ends
    // inside the size field of the second line; the second read fails.
    const QString second = QStringLiteral("/z/b|100|123456|\r\n");
    const qsizetype firstReadChars = 65536 / 2;
    const qsizetype cutInSecond = second.indexOf(QStringLiteral("456"));
    const QString firstLineFrame = QStringLiteral("/|1|1|\r\n");
    // The first read takes 65536 / 2 = 32768 UTF-16 characters; cutInSecond is 12, the offset of
    // 456, so the first line is 1 + 32748 + 7 = 32756 characters and that read stops after
    // /z/b|100|123.
    QString content = QStringLiteral("/") + QString(firstReadChars - cutInSecond - firstLineFrame.size(), u'p')
        + QStringLiteral("|1|1|\r\n");
    ASSERT_EQ(content.size() + cutInSecond, firstReadChars);
    // A hundred lines after the second leave more to read when the second read fails.
    content += second + QStringLiteral("/z/c|1|2|\r\n").repeated(100);
    writeBytes(checkPath(), testsupport::Utf16Le(content));
    CPruefdatei check;
    {
        FaultGuard guard;
        // The second read fails with EIO: Load returns false but keeps the check file on and only
        // the complete first line, so /z/b is not taken with size 123 and no /z/c line is read.
        platform::fault::Arm(platform::fault::Operation::Read, 2, EIO);
        EXPECT_FALSE(check.Load(checkPath()));
    }
    EXPECT_TRUE(check.IsEnabled());
    EXPECT_EQ(check.EntryCount(), 1);
    EXPECT_FALSE(check.FindEntry(QStringLiteral("/z/b")).has_value()) << "a line cut short is not taken";
}

// A save that would only write back what the file says leaves the file alone, so a run that
// copied nothing does not rewrite a check file of many megabytes.
TEST_F(CPruefdateiTest, SaveRewritesTheFileOnlyWhenItWouldSayAnythingNew)
{
    // Each row starts from these two lines, loads them, applies its change and saves, then reloads
    // the file and compares it with the map for four keys.
    const QByteArray previous = testsupport::Utf16Le(QStringLiteral("/a|1|2|x\r\n/b|3|4|\r\n"));
    const struct {
        const char *what;
        std::function<void(CPruefdatei &, const QString &)> change;
        bool rewritten;
    } rows[] = {
        {"nothing", [](CPruefdatei &, const QString &) {}, false},
        {"an entry set to what it was", [](CPruefdatei &c, const QString &) {
             // /A folds to /a with the same time, size and checksum, so nothing would change.
             c.SetEntry(QStringLiteral("/A"), 1, 2, QStringLiteral("x"));
         }, false},
        {"removing a key that is not there", [](CPruefdatei &c, const QString &) {
             c.RemoveEntry(QStringLiteral("/c"));
         }, false},
        {"a new entry", [](CPruefdatei &c, const QString &) { c.SetEntry(QStringLiteral("/c"), 5, 6, QString()); }, true},
        {"another time", [](CPruefdatei &c, const QString &) { c.SetEntry(QStringLiteral("/a"), 9, 2, QStringLiteral("x")); }, true},
        {"another checksum", [](CPruefdatei &c, const QString &) { c.SetEntry(QStringLiteral("/b"), 3, 4, QStringLiteral("y")); }, true},
        {"a removed entry", [](CPruefdatei &c, const QString &) { c.RemoveEntry(QStringLiteral("/B")); }, true},
        {"an entry that cannot be written", [](CPruefdatei &c, const QString &) {
             // A checksum with a bar drops /a, so the file must lose that line.
             c.SetEntry(QStringLiteral("/a"), 1, 2, QStringLiteral("x|y"));
         }, true},
        {"the file replaced by another program", [](CPruefdatei &, const QString &file) {
             // Another program swaps the file through rename; Save must see that the file is no
             // longer the one loaded and write the map, so /fremd is gone afterwards.
             writeBytes(file + QStringLiteral(".neu"), testsupport::Utf16Le(QStringLiteral("/fremd|7|7|\r\n")));
             ASSERT_EQ(::rename(QFile::encodeName(file + QStringLiteral(".neu")).constData(),
                                QFile::encodeName(file).constData()), 0);
         }, true},
        {"the file deleted", [](CPruefdatei &, const QString &file) { ASSERT_TRUE(QFile::remove(file)); }, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        writeBytes(checkPath(), previous);
        CPruefdatei check;
        ASSERT_TRUE(check.Load(checkPath()));
        struct stat before{};
        ASSERT_EQ(::stat(QFile::encodeName(checkPath()).constData(), &before), 0);
        row.change(check, checkPath());
        ASSERT_TRUE(check.Save());
        struct stat after{};
        ASSERT_EQ(::stat(QFile::encodeName(checkPath()).constData(), &after), 0);
        // Inode numbers are reused, so only an untouched file can be told by its inode.
        if (!row.rewritten) {
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(readBytes(checkPath()), previous);
        }
        CPruefdatei reloaded;
        ASSERT_TRUE(reloaded.Load(checkPath()));
        EXPECT_EQ(reloaded.EntryCount(), check.EntryCount()) << "the file holds what memory holds";
        // /fremd is checked too, so content left over from a replaced file would be caught.
        for (const char *key : {"/a", "/b", "/c", "/fremd"}) {
            const auto saved = reloaded.FindEntry(QString::fromLatin1(key));
            const auto held = check.FindEntry(QString::fromLatin1(key));
            ASSERT_EQ(saved.has_value(), held.has_value()) << key;
            if (held) {
                EXPECT_EQ(saved->Time, held->Time) << key;
                EXPECT_EQ(saved->Size, held->Size) << key;
                EXPECT_EQ(saved->Checksum, held->Checksum) << key;
            }
        }
    }
}

TEST_F(CPruefdateiTest, CheckFileThatDidNotExistIsCreatedEvenWithoutEntries)
{
    // Saving after a failed load of a missing file creates it with zero bytes and no byte-order
    // mark, and a second save keeps it that way.
    CPruefdatei check;
    EXPECT_FALSE(check.Load(checkPath()));
    ASSERT_TRUE(check.Save());
    EXPECT_EQ(readBytes(checkPath()), QByteArray());
    ASSERT_TRUE(check.Save()) << "a second save of the same entries";
    EXPECT_EQ(readBytes(checkPath()), QByteArray());
}

TEST_F(CPruefdateiTest, ChecksumOfKnownContents)
{
    const struct {
        const char *what;
        QByteArray content;
        QString md5;
    } rows[] = {
        {"empty file", QByteArray(), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e")},
        {"abc", QByteArray("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72")},
        {"sentence", QByteArray("The quick brown fox jumps over the lazy dog"),
         QStringLiteral("9e107d9d372bb6826bd81d3542a419d6")},
        {"a million a, many chunks", QByteArray(1000000, 'a'), QStringLiteral("7707d6ae4e027c70eea2a935c2296f21")},
    };
    // Each content goes to the same file f; the result is lower-case hex MD5, and a million bytes
    // span many read chunks.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        writeBytes(path(QStringLiteral("f")), row.content);
        EXPECT_EQ(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("f"))), row.md5);
    }
}

TEST_F(CPruefdateiTest, ChecksumAroundTheChunkSize)
{
    // Sizes around 64000, the chunk size the stop test below shows: one below, exactly one, one
    // over, two chunks, an odd size, 16 chunks with and without one more byte, and 21 chunks plus
    // 5.
    for (qsizetype size : {qsizetype(63999), qsizetype(64000), qsizetype(64001), qsizetype(128000), qsizetype(200003),
                           qsizetype(16 * 64000), qsizetype(16 * 64000 + 1), qsizetype(21 * 64000 + 5)}) {
        QByteArray content(size, Qt::Uninitialized);
        // The pattern shifts every 251 bytes, so chunks differ, and a chunk read twice or out of
        // order would change the hash.
        for (qsizetype i = 0; i < size; ++i)
            content[i] = char((i * 7 + i / 251) & 0xff);
        writeBytes(path(QStringLiteral("f")), content);
        const QString whole = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        EXPECT_EQ(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("f"))), whole) << size;
    }
}

TEST_F(CPruefdateiTest, ChecksumIsEmptyWhenTheFileCannotBeRead)
{
    writeBytes(path(QStringLiteral("f")), QByteArray(150000, 'x'));
    // Opening a FIFO with no writer for reading blocks, so the checksum must come back empty
    // without waiting for one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);
    EXPECT_TRUE(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(CPruefdatei::ComputeFileChecksum(dir.path()).isEmpty());
    EXPECT_TRUE(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("fifo"))).isEmpty()) << "and no hang";
    writeBytes(path(QStringLiteral("large")), QByteArray(30 * 64000, 'y'));
    // f has 150000 bytes, three chunks, so its second read fails midway; the 30-chunk file fails
    // at its 17th or 25th read, and any failed read gives an empty checksum.
    for (int nthRead : {2, 17, 25}) {
        SCOPED_TRACE(nthRead);
        FaultGuard guard;
        platform::fault::Arm(platform::fault::Operation::Read, nthRead, EIO);
        const QString file = nthRead == 2 ? QStringLiteral("f") : QStringLiteral("large");
        EXPECT_TRUE(CPruefdatei::ComputeFileChecksum(path(file)).isEmpty());
    }
}

// The stop is asked once per chunk and heeded at once: a cancel takes effect within one chunk.
TEST_F(CPruefdateiTest, ChecksumGivesUpWithinOneChunkOnceStopped)
{
    writeBytes(path(QStringLiteral("f")), QByteArray(10 * 64000, 'z'));
    // Stopping at the first, second or fifth question leaves the result empty and asks no further
    // question; ten chunks of 64000 bytes without a stop cost exactly ten questions and give 32
    // hex digits.
    for (int stopAt : {1, 2, 5}) {
        int questions = 0;
        EXPECT_TRUE(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("f")), [&] { return ++questions == stopAt; })
                        .isEmpty());
        EXPECT_EQ(questions, stopAt) << "nothing is read after the stop";
    }
    int questions = 0;
    EXPECT_EQ(CPruefdatei::ComputeFileChecksum(path(QStringLiteral("f")), [&] { return ++questions < 0; }).size(), 32);
    EXPECT_EQ(questions, 10);
}
