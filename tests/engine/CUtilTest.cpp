/*
 * Unit tests for CUtil's helpers: wildcard matching, token extraction, path splitting, long-path
 * prefixes, size and error texts, attribute and deletion helpers, temporary-folder preparation,
 * byte-order-mark skipping and program launching. Table-driven tests pass each row through one
 * call and put the row into the failure message. File tests run inside a fresh QTemporaryDir owned
 * by the CUtilFiles fixture, which disarms platform fault injection after every test so an
 * unconsumed fault cannot hit a later one. Temporary-folder tests point the settings-path and
 * TMPDIR environment variables at fixture paths through ScopedEnv, which puts the old values back
 * when it goes out of scope.
 */
#include "engine/CUtil.h"

#include "platform/Attributes.h"
#include "platform/ErrorText.h"
#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/FileTime.h"
#include "platform/TempFile.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// Converts a path to the platform's byte encoding; every raw POSIX call in these tests goes
// through it so names reach the system the way CUtil encodes them.
QByteArray Bytes(const QString &path)
{
    return platform::EncodeFileName(path);
}

// Returns true only if open, a full write, close and chmod all succeed; a short write counts as
// failure. The final chmod is needed because open applies the umask to mode and ignores mode for a
// file that already exists.
bool WriteFile(const QString &path, const QByteArray &content, mode_t mode = 0644)
{
    const QByteArray name = Bytes(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    // close is evaluated first, so the descriptor is closed even when the write failed; chmod runs
    // only after a clean close and write.
    return ::close(fd) == 0 && ok && ::chmod(name.constData(), mode) == 0;
}

// Uses lstat, so a dangling symbolic link still counts as present; the deletion tests rely on this
// to see that the link itself is gone.
bool Present(const QString &path)
{
    struct stat st{};
    return ::lstat(Bytes(path).constData(), &st) == 0;
}

// Follows symbolic links and keeps the permission, setuid, setgid and sticky bits; a failed stat
// yields 0.
mode_t Mode(const QString &path)
{
    struct stat st{};
    return ::stat(Bytes(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    // Saves any previous value before changing it; an empty optional unsets the variable. Only the
    // pointer to name is kept, so it must outlive the object, as the string literals used here do.
    ScopedEnv(const char *name, std::optional<QByteArray> value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = QByteArray(old);
        if (value)
            ::setenv(name, value->constData(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->constData(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char *name_;
    // Empty when the variable was unset at construction, so the destructor unsets it again instead
    // of setting it to an empty value.
    std::optional<QByteArray> old_;
};

// ---- wildcards ----

struct PatternRow {
    const char16_t *name;
    const char16_t *pattern;
    bool matches;
};

// Found by gtest through argument-dependent lookup, so a failing row is labelled with its name and
// pattern instead of a byte dump.
void PrintTo(const PatternRow &row, std::ostream *os)
{
    *os << QString::fromUtf16(row.name).toStdString() << " against " << QString::fromUtf16(row.pattern).toStdString();
}

class MatchesPatternTest : public ::testing::TestWithParam<PatternRow> {};

TEST_P(MatchesPatternTest, Row)
{
    const PatternRow &row = GetParam();
    EXPECT_EQ(CUtil::MatchesPattern(QString::fromUtf16(row.name), QString::fromUtf16(row.pattern)), row.matches);
}

// The rows fix the rules: the whole name must match (a.txt.bak fails *.txt), '?' takes exactly one
// character, '*' may match nothing and repeated stars act as one, an empty pattern matches only an
// empty name, brackets are literal characters, and case folding covers ASCII letters only, so x
// matches X but the two forms of a-umlaut do not match each other.
INSTANTIATE_TEST_SUITE_P(Wildcards, MatchesPatternTest,
                         ::testing::Values(PatternRow{u"Readme.TXT", u"*.txt", true},
                                           PatternRow{u"a.txt.bak", u"*.txt", false},
                                           PatternRow{u"a.txt.txt", u"*.txt", true},
                                           PatternRow{u"abc", u"a?c", true},
                                           PatternRow{u"ac", u"a?c", false},
                                           PatternRow{u"\u00C4x", u"\u00E4x", false},
                                           PatternRow{u"\u00E4x", u"\u00E4X", true},
                                           PatternRow{u"", u"", true},
                                           PatternRow{u"a", u"", false},
                                           PatternRow{u"", u"*", true},
                                           PatternRow{u"anything at all", u"*", true},
                                           PatternRow{u"", u"?", false},
                                           PatternRow{u"abc", u"a**c", true},
                                           PatternRow{u"abc", u"abc*", true},
                                           PatternRow{u"abcd", u"abc", false},
                                           PatternRow{u"abc", u"abcd", false},
                                           PatternRow{u"abc", u"*b", false},
                                           PatternRow{u"abcbd", u"*b?", true},
                                           PatternRow{u"mississippi", u"m*iss*ppi", true},
                                           PatternRow{u"mississippi", u"m*iss*x", false},
                                           PatternRow{u"[x]", u"[X]", true},
                                           // A fold by masking bit 0x20 would wrongly pair these.
                                           PatternRow{u"@", u"`", false},
                                           PatternRow{u"[", u"{", false}));

// Ten thousand characters against many stars would take exponential time in a plain backtracking
// matcher; the test only checks the answers and relies on the run finishing.
TEST(MatchesPattern, PathologicalPatternEndsWithTheRightAnswer)
{
    const QString name(10000, u'a');
    EXPECT_FALSE(CUtil::MatchesPattern(name, QStringLiteral("*a*a*a*a*b")));
    EXPECT_TRUE(CUtil::MatchesPattern(name + u'b', QStringLiteral("*a*a*a*a*b")));
    // Ten '?' need at least ten characters, which are there, but the name never ends in b, so the
    // answer is false.
    EXPECT_FALSE(CUtil::MatchesPattern(name, QStringLiteral("*?*?*?*?*?*?*?*?*?*?*b")));
}

// ---- tokens ----

TEST(ExtractToken, Table)
{
    struct Row {
        const char16_t *text;
        int index;
        bool found;
        const char16_t *token;
    };
    // Indexes are 1-based, and any index of 1 or less, including 0 and -5, yields the first token.
    // An index past the last token returns false. Empty fields give empty tokens, and an empty
    // text has exactly one empty token.
    const Row rows[] = {
        {u"a|b|c", 3, true, u"c"},  {u"a|b|c", 4, false, u""}, {u"a|b|c", 0, true, u"a"},
        {u"a|b|c", -5, true, u"a"}, {u"a|b|c", 1, true, u"a"}, {u"a|b|c", 2, true, u"b"},
        {u"a||c", 2, true, u""},    {u"a|", 2, true, u""},      {u"", 1, true, u""},
        {u"", 2, false, u""},       {u"abc", 1, true, u"abc"},
    };
    for (const Row &row : rows) {
        // Prefilled with a stale value to prove the call overwrites the token in every case,
        // failure included, where it comes back empty.
        QString token = QStringLiteral("stale");
        EXPECT_EQ(CUtil::ExtractToken(token, QString::fromUtf16(row.text), row.index, u'|'), row.found)
            << QString::fromUtf16(row.text).toStdString() << " " << row.index;
        EXPECT_EQ(token, QString::fromUtf16(row.token)) << QString::fromUtf16(row.text).toStdString() << " " << row.index;
    }
}

// ---- paths ----

TEST(SplitPath, Table)
{
    struct Row {
        const char16_t *path;
        const char16_t *drive, *dir, *fname, *ext;
    };
    // The rows show that a drive is taken only from a leading letter and colon (not from
    // "/a:b/c"), that the directory ends at the last '/' with backslash not a separator, and that
    // the extension starts at the last '.' anywhere in the path, so "/dir.d/name" gives the
    // extension ".d/name" while the name part stays "name".
    const Row rows[] = {
        {u"C:/dir/name.ext", u"C:", u"/dir/", u"name", u".ext"},
        {u"/home/user/archive.tar.gz", u"", u"/home/user/", u"archive.tar", u".gz"},
        {u"name", u"", u"", u"name", u""},
        {u"name.txt", u"", u"", u"name", u".txt"},
        {u"/dir.d/name", u"", u"/dir.d/", u"name", u".d/name"},
        {u"/dir/", u"", u"/dir/", u"", u""},
        {u"C:name.x", u"C:", u"", u"name", u".x"},
        {u"a\\b.c", u"", u"", u"a\\b", u".c"},
        {u"/a:b/c", u"", u"/a:b/", u"c", u""},
        {u"", u"", u"", u"", u""},
    };
    for (const Row &row : rows) {
        // A new CUtil per row, so no field can carry over from the previous path.
        CUtil parts;
        parts.SplitPath(QString::fromUtf16(row.path));
        const std::string label = QString::fromUtf16(row.path).toStdString();
        EXPECT_EQ(parts.drive, QString::fromUtf16(row.drive)) << label;
        EXPECT_EQ(parts.dir, QString::fromUtf16(row.dir)) << label;
        EXPECT_EQ(parts.fname, QString::fromUtf16(row.fname)) << label;
        EXPECT_EQ(parts.ext, QString::fromUtf16(row.ext)) << label;
    }
}

TEST(SplitPath, DirectoryPartAndExtension)
{
    struct Row {
        const char16_t *path;
        const char16_t *directory;
        const char16_t *extension;
    };
    // GetDirectoryPart returns drive plus directory, and GetExtension follows the same last-dot
    // rule as SplitPath.
    const Row rows[] = {
        {u"/data/file.zip", u"/data/", u".zip"},
        {u"bare", u"", u""},
        {u"C:rel.txt", u"C:", u".txt"},
        {u"C:/dir.d/name", u"C:/dir.d/", u".d/name"},
        {u"/", u"/", u""},
    };
    for (const Row &row : rows) {
        const QString path = QString::fromUtf16(row.path);
        EXPECT_EQ(CUtil::GetDirectoryPart(path), QString::fromUtf16(row.directory)) << path.toStdString();
        EXPECT_EQ(CUtil::GetExtension(path), QString::fromUtf16(row.extension)) << path.toStdString();
    }
}

TEST(AddLongPathPrefix, WindowsFormsAreTransformedPosixPathsNot)
{
    // Stops the test if the prefix text differs, since every expected output below is built from
    // it.
    ASSERT_EQ(LoadStr(TextId::LongPathPrefix), QStringLiteral("\\\\?\\"));
    struct Row {
        const char16_t *in;
        const char16_t *out;
    };
    // Only drive-letter paths and backslash network paths change: "D:" forms gain the prefix, and
    // paths with two or three leading backslashes become the UNC form with those backslashes
    // dropped. POSIX paths, forward-slash network paths, relative paths, a single leading
    // backslash and a bare letter stay as they are.
    const Row rows[] = {
        {u"D:\\x", u"\\\\?\\D:\\x"},
        {u"D:", u"\\\\?\\D:"},
        {u"\\\\srv\\sh\\x", u"\\\\?\\UNC\\srv\\sh\\x"},
        {u"\\\\\\srv\\sh", u"\\\\?\\UNC\\srv\\sh"},
        {u"rel\\x", u"rel\\x"},
        {u"/home/user/data", u"/home/user/data"},
        {u"//server/share", u"//server/share"},
        {u"relative/path", u"relative/path"},
        {u"\\x", u"\\x"},
        {u"D", u"D"},
        {u"", u""},
    };
    for (const Row &row : rows) {
        QString path = QString::fromUtf16(row.in);
        CUtil::AddLongPathPrefix(path);
        EXPECT_EQ(path, QString::fromUtf16(row.out)) << QString::fromUtf16(row.in).toStdString();
    }
}

// ---- texts ----

QString Printf(const char *format, double value)
{
    char buffer[64];
    // snprintf truncates rather than overflows; the formatted sizes here stay far below 64
    // characters.
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromUtf8(buffer);
}

TEST(FormatFileSize, Boundaries)
{
    // The expected texts below are only valid for these formats, so a different resource ends the
    // test at once.
    ASSERT_EQ(LoadStr(TextId::SizeMegabytes), QStringLiteral("%0.2f MB"));
    ASSERT_EQ(LoadStr(TextId::SizeGigabytes), QStringLiteral("%0.2f GB"));
    ASSERT_EQ(LoadStr(TextId::SizeKilobytes), QStringLiteral("%0.2f KB"));
    struct Row {
        qint64 size;
        const char16_t *text;
    };
    // Below 1048576 the size is shown in KB as size divided by 1024, so 1023 gives 0.999 and
    // prints "1.00 KB", and 1048575 prints "1024.00 KB". Negative sizes are below every threshold
    // and stay in KB: -5000000 / 1024 = -4882.8125, printed "-4882.81 KB".
    const Row rows[] = {
        {0, u"0.00 KB"},
        {128, u"0.12 KB"}, // 0.125 is exact: printf rounds the tie to even
        {384, u"0.38 KB"},
        {1023, u"1.00 KB"},
        {1048575, u"1024.00 KB"},
        {1048576, u"1.00 MB"},
        {1073741823, u"1024.00 MB"},
        {1073741824, u"1.00 GB"},
        {5368709120LL + 1048575, u"5.00 GB"},
        {-512, u"-0.50 KB"},
        {-1, u"-0.00 KB"},
        {-5000000, u"-4882.81 KB"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CUtil::FormatFileSize(row.size), QString::fromUtf16(row.text)) << row.size;
}

TEST(FormatFileSize, SameAsPrintf)
{
    for (qint64 size : {qint64(1), qint64(640), qint64(999999), qint64(123456789), qint64(987654321987LL)}) {
        // Mirrors the expected rounding: integer division by 1048576 for GB or 1024 for MB, then a
        // floating division by 1024. Example: 123456789 / 1024 = 120563, and 120563 / 1024 =
        // 117.737, printed "117.74 MB"; 987654321987 / 1048576 = 941900, and / 1024 = 919.82 GB.
        const double value = size >= (1LL << 30) ? double(size / 1048576) / 1024.0
            : size >= (1LL << 20)                ? double(size / 1024) / 1024.0
                                                 : double(size) / 1024.0;
        const char *format = size >= (1LL << 30) ? "%0.2f GB" : size >= (1LL << 20) ? "%0.2f MB" : "%0.2f KB";
        EXPECT_EQ(CUtil::FormatFileSize(size), Printf(format, value)) << size;
    }
}

TEST(GetErrorText, SystemTextThenCodeThenLineBreak)
{
    // The text is the system message, two spaces, the code suffix in parentheses and CRLF; exactly
    // one line feed means the system message may not bring its own line break.
    const QString text = CUtil::GetErrorText(ENOENT);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("(Fehlercode=2)")));
    EXPECT_EQ(text, platform::ErrorText(ENOENT) + QStringLiteral("  (Fehlercode=2)\r\n"));
    EXPECT_EQ(text.count(u'\n'), 1);
}

TEST(GetErrorText, UnknownCode)
{
    // A code the system does not know still gets the same suffix; the message part before it is
    // not checked.
    const QString text = CUtil::GetErrorText(12345);
    EXPECT_TRUE(text.endsWith(QStringLiteral("  (Fehlercode=12345)\r\n")));
}

// ---- files ----

class CUtilFiles : public ::testing::Test {
protected:
    // Each test gets its own directory, removed when the fixture is destroyed.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { platform::fault::Disarm(); }
    QString Path(const char *name) const { return dir.path() + u'/' + QString::fromUtf8(name); }

    // Sets a user extended attribute on a scratch file to learn whether the test directory's file
    // system takes them; the scratch file is removed whatever the result.
    bool XattrsSupported()
    {
        const QString probe = Path("probe");
        if (!WriteFile(probe, "p"))
            return false;
        const bool ok = ::setxattr(Bytes(probe).constData(), "user.probe", "1", 1, 0) == 0;
        ::unlink(Bytes(probe).constData());
        return ok;
    }

    QTemporaryDir dir;
};

// A dangling link counts as existing, so the check does not follow links; a missing path leaves
// ENOENT in LastError.
TEST_F(CUtilFiles, PathExists)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    ASSERT_EQ(::symlink("nowhere", Bytes(Path("dangling")).constData()), 0);
    EXPECT_TRUE(CUtil::PathExists(Path("file")));
    EXPECT_TRUE(CUtil::PathExists(dir.path()));
    EXPECT_TRUE(CUtil::PathExists(Path("dangling")));
    EXPECT_FALSE(CUtil::PathExists(Path("missing")));
    EXPECT_EQ(CUtil::LastError(), ENOENT);
}

TEST_F(CUtilFiles, PathExistsForAFileHeldOpen)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    const int fd = ::open(Bytes(Path("file")).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(CUtil::PathExists(Path("file")));
    ::close(fd);
}

// Clearing the flag on a 0444 file leaves it at 0644, so read-only is judged by the write bits and
// only the owner write bit is added. The old-attributes output is optional, as the third call
// shows.
TEST_F(CUtilFiles, ClearReadOnlyAttribute)
{
    ASSERT_TRUE(WriteFile(Path("plain"), "x", 0644));
    ASSERT_TRUE(WriteFile(Path("locked"), "x", 0444));

    bool wasReadOnly = true;
    quint32 old = 0;
    EXPECT_TRUE(CUtil::ClearReadOnlyAttribute(Path("plain"), &wasReadOnly, &old));
    EXPECT_FALSE(wasReadOnly);
    EXPECT_FALSE(old & platform::kAttributeReadOnly);

    EXPECT_TRUE(CUtil::ClearReadOnlyAttribute(Path("locked"), &wasReadOnly, &old));
    EXPECT_TRUE(wasReadOnly);
    EXPECT_TRUE(old & platform::kAttributeReadOnly);
    EXPECT_EQ(Mode(Path("locked")), 0644u);

    // Preset to true to prove that a failed call resets the flag to false.
    wasReadOnly = true;
    EXPECT_FALSE(CUtil::ClearReadOnlyAttribute(Path("missing"), &wasReadOnly));
    EXPECT_FALSE(wasReadOnly);
    EXPECT_EQ(CUtil::LastError(), ENOENT);
}

// A new file reads as having the archive attribute, clearing it makes the next call report it
// unset, and rewriting the file makes it read as set again.
TEST_F(CUtilFiles, ClearArchiveAttributeCycle)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    bool wasSet = false;
    quint32 old = 0;
    // Without extended attributes the call fails with ENOTSUP yet still reports the attribute as
    // having been set.
    if (!XattrsSupported()) {
        EXPECT_FALSE(CUtil::ClearArchiveAttribute(Path("file"), &wasSet, &old));
        EXPECT_TRUE(wasSet);
        EXPECT_EQ(CUtil::LastError(), ENOTSUP);
        return;
    }
    EXPECT_TRUE(CUtil::ClearArchiveAttribute(Path("file"), &wasSet, &old));
    EXPECT_TRUE(wasSet);
    EXPECT_TRUE(old & platform::kAttributeArchive);

    EXPECT_TRUE(CUtil::ClearArchiveAttribute(Path("file"), &wasSet));
    EXPECT_FALSE(wasSet);

    ASSERT_TRUE(WriteFile(Path("file"), "changed"));
    EXPECT_TRUE(CUtil::ClearArchiveAttribute(Path("file"), &wasSet));
    EXPECT_TRUE(wasSet);
}

TEST_F(CUtilFiles, ClearArchiveAttributeReportsAFileSystemWithoutXattrs)
{
    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    // Makes the attribute-setting step fail with ENOTSUP; afterwards the file must still show the
    // archive attribute, so a failed clear changes nothing.
    platform::fault::Arm(platform::fault::Operation::SetAttributes, 1, ENOTSUP);
    bool wasSet = false;
    EXPECT_FALSE(CUtil::ClearArchiveAttribute(Path("file"), &wasSet));
    EXPECT_TRUE(wasSet);
    EXPECT_EQ(CUtil::LastError(), ENOTSUP);
    const platform::Result<quint32> attributes = platform::GetAttributes(Path("file"));
    ASSERT_TRUE(attributes);
    EXPECT_TRUE(*attributes & platform::kAttributeArchive);
}

// A missing file counts as success with existed false; a read-only file is removed despite its
// mode.
TEST_F(CUtilFiles, DeleteFileForced)
{
    bool existed = true;
    EXPECT_TRUE(CUtil::DeleteFileForced(Path("missing"), &existed));
    EXPECT_FALSE(existed);

    ASSERT_TRUE(WriteFile(Path("locked"), "x", 0444));
    EXPECT_TRUE(CUtil::DeleteFileForced(Path("locked"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_FALSE(Present(Path("locked")));
}

// The link itself is removed and not followed: the target keeps its 0444 mode, and a dangling link
// is removed just the same.
TEST_F(CUtilFiles, DeleteFileForcedRemovesALinkButLeavesItsTarget)
{
    ASSERT_TRUE(WriteFile(Path("target"), "x", 0444));
    ASSERT_EQ(::symlink("target", Bytes(Path("link")).constData()), 0);
    ASSERT_EQ(::symlink("nowhere", Bytes(Path("dangling")).constData()), 0);
    bool existed = false;
    EXPECT_TRUE(CUtil::DeleteFileForced(Path("link"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_FALSE(Present(Path("link")));
    EXPECT_EQ(Mode(Path("target")), 0444u);
    EXPECT_TRUE(CUtil::DeleteFileForced(Path("dangling"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_FALSE(Present(Path("dangling")));
}

// A directory is refused with EISDIR, and an injected EBUSY from the removal comes back through
// LastError; in both cases existed stays true.
TEST_F(CUtilFiles, DeleteFileForcedFailures)
{
    bool existed = false;
    ASSERT_EQ(::mkdir(Bytes(Path("dir")).constData(), 0755), 0);
    EXPECT_FALSE(CUtil::DeleteFileForced(Path("dir"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_EQ(CUtil::LastError(), EISDIR);

    ASSERT_TRUE(WriteFile(Path("file"), "x"));
    platform::fault::Arm(platform::fault::Operation::RemoveFile, 1, EBUSY);
    EXPECT_FALSE(CUtil::DeleteFileForced(Path("file"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_EQ(CUtil::LastError(), EBUSY);

    // A path that cannot be examined is not reported as deleted.
    platform::fault::Arm(platform::fault::Operation::Stat, 1, EACCES);
    // Preset to false to show that a failed stat makes the call report the path as existing and
    // leave the file in place.
    existed = false;
    EXPECT_FALSE(CUtil::DeleteFileForced(Path("file"), &existed));
    EXPECT_TRUE(existed);
    EXPECT_TRUE(Present(Path("file")));
}

TEST_F(CUtilFiles, GetFileSizeAndTime)
{
    ASSERT_TRUE(WriteFile(Path("file"), "12345"));
    const qint64 stamp = platform::FileTimeFromUnix(1500000000, 123456700);
    ASSERT_TRUE(platform::SetModificationTime(Path("file"), stamp));
    qint64 time = 0;
    qint64 size = 0;
    // Size and time come back exactly as written, the time in the same units SetModificationTime
    // took.
    ASSERT_TRUE(CUtil::GetFileSizeAndTime(Path("file"), &time, &size));
    EXPECT_EQ(size, 5);
    EXPECT_EQ(time, stamp);

    // Outputs preset to -7 to prove that failing calls, for a missing path or a directory, leave
    // them untouched.
    time = size = -7;
    EXPECT_FALSE(CUtil::GetFileSizeAndTime(Path("missing"), &time, &size));
    EXPECT_EQ(CUtil::LastError(), ENOENT);
    EXPECT_FALSE(CUtil::GetFileSizeAndTime(dir.path(), &time, &size));
    EXPECT_EQ(CUtil::LastError(), EISDIR);
    EXPECT_EQ(time, -7);
    EXPECT_EQ(size, -7);
}

// ---- temporary directory and settings ----

TEST_F(CUtilFiles, TempDirectoryFromTheSettings)
{
    ASSERT_EQ(::mkdir(Bytes(Path("chosen")).constData(), 0755), 0);
    // Settings are read from the file in the folder named by the settings-path variable; CRLF line
    // endings here and LF in the next test are both accepted.
    const QByteArray ini = "[Allgemein]\r\nTempPath=" + Bytes(Path("chosen")) + "\r\n";
    ASSERT_TRUE(WriteFile(Path("zelvaron.ini"), ini));
    ScopedEnv settings("U3_APP_DATA_PATH", Bytes(dir.path()));
    // An existing configured folder is returned as written, with no per-user subfolder and no
    // trailing slash.
    EXPECT_EQ(CUtil::GetTempDirectory(), Path("chosen"));
}

QString UserFolder(const QString &base)
{
    // The per-user folder under a base directory: a fixed name with the effective user id, ending
    // in a slash.
    return base + QStringLiteral("/Zelvaron-%1/").arg(::geteuid());
}

// The configured folder does not exist, so TMPDIR is used; neither it nor its parent exists, so
// preparation must create the parents and a private 0700 folder, checked with lstat to be a real
// directory and not a link.
TEST_F(CUtilFiles, TempDirectoryIsAPrivateFolderPerUser)
{
    const QByteArray ini = "[Allgemein]\nTempPath=" + Bytes(Path("gone")) + "\n";
    ASSERT_TRUE(WriteFile(Path("zelvaron.ini"), ini));
    ScopedEnv settings("U3_APP_DATA_PATH", Bytes(dir.path()));
    ScopedEnv tmp("TMPDIR", Bytes(Path("sys/deeper")));
    const QString expected = UserFolder(Path("sys/deeper"));
    QString directory;
    QString errorText;
    EXPECT_TRUE(CUtil::PrepareTempDirectory(&directory, &errorText));
    EXPECT_EQ(directory, expected);
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_EQ(CUtil::GetTempDirectory(), expected);
    struct stat st{};
    ASSERT_EQ(::lstat(Bytes(expected).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
}

// One unsafe situation: a trace label, the text id of the expected refusal, and a builder given
// the expected folder (with trailing slash) and the base directory.
struct RefusedTempFolder {
    const char *name;
    int textId;
    void (*make)(const QString &folder, const QString &base);
};

const RefusedTempFolder kRefusedTempFolders[] = {
    {"symbolic link", TextId::TempDirIsLink,
     [](const QString &folder, const QString &base) {
         ASSERT_EQ(::mkdir(Bytes(base + QStringLiteral("/elsewhere")).constData(), 0700), 0);
         // chopped(1) drops the trailing slash so the link takes the folder's own name.
         ASSERT_EQ(::symlink(Bytes(base + QStringLiteral("/elsewhere")).constData(),
                             Bytes(folder.chopped(1)).constData()), 0);
     }},
    {"file", TextId::TempDirIsNoDirectory,
     [](const QString &folder, const QString &) { ASSERT_TRUE(WriteFile(folder.chopped(1), "x")); }},
    {"open to others", TextId::TempDirOpenToOthers,
     [](const QString &folder, const QString &) {
         ASSERT_EQ(::mkdir(Bytes(folder).constData(), 0700), 0);
         // chmod after mkdir because the umask would strip the open bits from mkdir's mode.
         ASSERT_EQ(::chmod(Bytes(folder).constData(), 0777), 0);
     }},
    {"another user's", TextId::TempDirForeignOwner,
     [](const QString &folder, const QString &) {
         ASSERT_EQ(::mkdir(Bytes(folder).constData(), 0700), 0);
         if (::geteuid() == 0) {
             // Hands the folder to another uid; only root can, and the loop skips this row for
             // other users.
             ASSERT_EQ(::chown(Bytes(folder).constData(), 65534, 65534), 0);
         }
     }},
    {"system path is a file", TextId::TempDirCannotBeMade,
     [](const QString &, const QString &base) { ASSERT_TRUE(WriteFile(base + QStringLiteral("/blocker"), "x")); }},
};

TEST_F(CUtilFiles, UnsafeTempFoldersAreRefusedWithTheirReason)
{
    // Points settings at a folder that does not exist, so no configured folder applies and TMPDIR
    // decides.
    ScopedEnv settings("U3_APP_DATA_PATH", Bytes(Path("no-settings")));
    for (const RefusedTempFolder &row : kRefusedTempFolders) {
        SCOPED_TRACE(row.name);
        if (row.textId == TextId::TempDirForeignOwner && ::geteuid() != 0)
            continue; // only root can give a folder to another user
        QTemporaryDir base;
        const bool blocked = row.textId == TextId::TempDirCannotBeMade;
        // For the blocked row TMPDIR names a plain file, so the per-user folder cannot be made
        // beneath it.
        const QString system = blocked ? base.path() + QStringLiteral("/blocker") : base.path();
        const QString folder = UserFolder(system);
        row.make(folder, base.path());
        ScopedEnv tmp("TMPDIR", Bytes(system));
        QString directory;
        QString errorText;
        EXPECT_FALSE(CUtil::PrepareTempDirectory(&directory, &errorText));
        // The refused folder is still reported through the directory output.
        EXPECT_EQ(directory, folder);
        const QString reason = LoadStr(row.textId);
        // The reason text is compared only up to its first '%' placeholder, which must be filled
        // by the folder path; whatever follows it is not checked.
        EXPECT_TRUE(errorText.startsWith(reason.left(reason.indexOf(u'%')) + folder))
            << errorText.toStdString();
        platform::TempFile file;
        // Both temp-file helpers must fail too, rather than falling back to some other folder.
        EXPECT_FALSE(CUtil::MakeTempFile(&file, &errorText));
        EXPECT_TRUE(CUtil::MakeTempFileName().isEmpty()) << "no fallback to a shared folder";
    }
}

TEST_F(CUtilFiles, MakeTempFileName)
{
    ScopedEnv settings("U3_APP_DATA_PATH", Bytes(Path("no-settings")));
    ScopedEnv tmp("TMPDIR", Bytes(dir.path()));
    const QString path = CUtil::MakeTempFileName();
    ASSERT_FALSE(path.isEmpty());
    // Names are the per-user folder, '~', six letters or digits and ".tmp"; the file exists after
    // the call, and a second call returns a different name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1~[A-Za-z0-9]{6}\\.tmp$")
                                       .arg(QRegularExpression::escape(UserFolder(dir.path()))))
                    .match(path)
                    .hasMatch())
        << path.toStdString();
    EXPECT_TRUE(Present(path));
    EXPECT_NE(CUtil::MakeTempFileName(), path);
}

TEST_F(CUtilFiles, MakeTempFileHandsOutAnOpenFile)
{
    ScopedEnv settings("U3_APP_DATA_PATH", Bytes(Path("no-settings")));
    ScopedEnv tmp("TMPDIR", Bytes(dir.path()));
    platform::TempFile file;
    QString errorText;
    // The file comes back open, inside the per-user folder, readable and writable by its owner
    // only.
    ASSERT_TRUE(CUtil::MakeTempFile(&file, &errorText));
    EXPECT_TRUE(file.Handle.IsOpen());
    EXPECT_TRUE(file.Path.startsWith(UserFolder(dir.path())));
    EXPECT_EQ(Mode(file.Path), 0600u);
}

// ---- byte-order mark ----

TEST_F(CUtilFiles, SkipUnicodeBom)
{
    struct Row {
        QByteArray content;
        bool result;
        qint64 position;
    };
    // A UTF-16 little-endian mark is skipped, leaving position 2; the big-endian mark and plain
    // text return false with the position back at 0; an empty file returns true at position 0.
    const Row rows[] = {
        {QByteArray("\xFF\xFE" "a\0", 4), true, 2},
        {QByteArray("ab"), false, 0},
        {QByteArray("\xFE\xFF" "a\0", 4), false, 0},
        {QByteArray("x"), true, 1},
        {QByteArray(), true, 0},
    };
    for (const Row &row : rows) {
        // WriteFile truncates, so each row reuses the same file.
        ASSERT_TRUE(WriteFile(Path("bom"), row.content));
        QFile file(Path("bom"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(CUtil::SkipUnicodeBom(file), row.result) << row.content.toHex().constData();
        EXPECT_EQ(file.pos(), row.position) << row.content.toHex().constData();
    }
}

// ---- processes ----

TEST_F(CUtilFiles, OpenInNotepadNeedsAnExistingFile)
{
    // A missing file makes the call fail with ENOENT.
    EXPECT_FALSE(CUtil::OpenInNotepad(Path("missing.txt")));
    EXPECT_EQ(CUtil::LastError(), ENOENT);
}

TEST_F(CUtilFiles, RunProgram)
{
    // Programs are found by name, and a name that cannot be found fails with ENOENT.
    EXPECT_TRUE(CUtil::RunProgram(QStringLiteral("true")));
    EXPECT_FALSE(CUtil::RunProgram(QStringLiteral("zelvaron-no-such-program")));
    EXPECT_EQ(CUtil::LastError(), ENOENT);
}

} // namespace
