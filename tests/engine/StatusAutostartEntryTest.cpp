/*
 * Checks the autostart desktop entry that carries a status message. The tests cover where the user
 * and system entries live, how Remove deletes them and reports the ones it could not delete, and
 * how Write builds an Exec line whose arguments the command-line parser turns back into the status
 * text. Before each test the fixture points XDG_CONFIG_HOME and XDG_CONFIG_DIRS into a temporary
 * folder, so every path the tests compute lands there. The parameterized suite reuses that fixture
 * through StatusEntryRows. StatusText is checked on its own with a fixed time, so its exact
 * wording can be compared.
 */
#include "engine/StatusAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "model/CMyCommandLineInfo.h"
#include "support/DesktopEntryArguments.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

class AutostartEntry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        qputenv("XDG_CONFIG_HOME", temp.filePath(QStringLiteral("user")).toLocal8Bit());
        // The temporary system folder comes first in the colon-separated list. The next test shows
        // that SystemPath is built from that first entry, not from /etc/xdg.
        qputenv("XDG_CONFIG_DIRS", (temp.filePath(QStringLiteral("system")) + QStringLiteral(":/etc/xdg")).toLocal8Bit());
    }

    // Creates an empty file, making its parent folders first, because the autostart folders do not
    // exist yet. An ASSERT inside this void helper only leaves the helper, not the calling test.
    static void Create(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir temp;
};

TEST_F(AutostartEntry, PathsFollowTheConfigurationFolders)
{
    EXPECT_EQ(StatusAutostartEntry::UserPath(), temp.filePath(QStringLiteral("user/autostart/zelvaron-status.desktop")));
    EXPECT_EQ(StatusAutostartEntry::SystemPath(), temp.filePath(QStringLiteral("system/autostart/zelvaron-status.desktop")));
    // A relative XDG_CONFIG_HOME is not used, and the user path falls back to ~/.config. An empty
    // XDG_CONFIG_DIRS falls back to /etc/xdg. SetUp sets both variables again before the next
    // test, so these values do not carry over.
    qputenv("XDG_CONFIG_HOME", "relativ");
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(StatusAutostartEntry::UserPath(), QDir::homePath() + QStringLiteral("/.config/autostart/zelvaron-status.desktop"));
    EXPECT_EQ(StatusAutostartEntry::SystemPath(), QStringLiteral("/etc/xdg/autostart/zelvaron-status.desktop"));
}

TEST_F(AutostartEntry, RemoveDeletesBothEntriesAndMissingOnesAreNoError)
{
    Create(StatusAutostartEntry::UserPath());
    Create(StatusAutostartEntry::SystemPath());
    // Remove returns the paths it could not delete, so an empty list means both files are gone.
    EXPECT_TRUE(StatusAutostartEntry::Remove().isEmpty());
    EXPECT_FALSE(QFile::exists(StatusAutostartEntry::UserPath()));
    EXPECT_FALSE(QFile::exists(StatusAutostartEntry::SystemPath()));
    // A second call finds nothing to delete and still returns an empty list, so a missing entry is
    // not reported.
    EXPECT_TRUE(StatusAutostartEntry::Remove().isEmpty());
}

TEST_F(AutostartEntry, EntryThatCannotBeRemovedIsReported)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop root";
    Create(StatusAutostartEntry::SystemPath());
    const QString folder = QFileInfo(StatusAutostartEntry::SystemPath()).path();
    // Taking write permission away from the folder stops the file inside it from being unlinked.
    // The file itself keeps its own bits.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Only the system path is listed. The user entry never existed, so it is not counted as a
    // failure.
    EXPECT_EQ(StatusAutostartEntry::Remove(), QStringList{StatusAutostartEntry::SystemPath()});
    // Write permission is given back so that QTemporaryDir can delete the tree when the fixture is
    // destroyed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

namespace {

// One case of the Exec-line test: the error count passed to Write, the mode the parser must
// report, and the count wording expected in the status text.
struct EntryRow {
    const char *name;
    int errors;
    model::CMyCommandLineInfo::StatusMode mode;
    const char *countText;
};

// GoogleTest calls this to print a parameter, so failing rows show their name instead of raw
// bytes.
void PrintTo(const EntryRow &row, std::ostream *os)
{
    *os << row.name;
}

class StatusEntryRows : public AutostartEntry, public ::testing::WithParamInterface<EntryRow> {};

// The program path holds characters that the entry's rules reserve, so that its quoting is
// tried as well.
TEST_P(StatusEntryRows, TheExecLineGivesTheParserTheExactStatusText)
{
    const EntryRow &row = GetParam();
    const QString program = temp.filePath(QStringLiteral("mein Programm $HOME \"100%\"/zelvaron"));
    const platform::Result<> written = StatusAutostartEntry::Write(row.errors, program);
    ASSERT_TRUE(written.has_value()) << platform::Describe(written.error()).toStdString();

    // DesktopEntryArguments splits the Exec line by desktop-entry rules. Getting exactly two
    // arguments shows that the path, with its blanks, dollar sign, quotes and percent sign, came
    // back as one argument, and that the status came back as one argument too.
    const QStringList arguments = DesktopEntryArguments(StatusAutostartEntry::UserPath());
    ASSERT_EQ(arguments.size(), 2) << arguments.join(u'|').toStdString();
    EXPECT_EQ(arguments[0], program);
    // mid(1) drops the program path, as the parser expects the arguments without the program name.
    const model::CMyCommandLineInfo info = model::CMyCommandLineInfo::Parse(arguments.mid(1));
    EXPECT_EQ(info.GetStatusMode(), row.mode);
    const QString text = info.StatusText();
    // The status text holds the time of the Write call, so only its shape is matched: two-digit
    // day and month, four-digit year, the time of day, then CR LF CR LF and the count phrase.
    const QRegularExpression shape(
        QStringLiteral("^Sicherung vom \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\r\\n\\r\\n%1 Fehler\\.$")
            .arg(QLatin1String(row.countText)));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(info.FileName.isEmpty()) << "nothing is taken for a project";
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StatusEntryRows,
    ::testing::Values(EntryRow{"NoErrors", 0, model::CMyCommandLineInfo::StatusMode::Ok, "Keine"},
                      EntryRow{"OneError", 1, model::CMyCommandLineInfo::StatusMode::Error, "1"},
                      EntryRow{"ManyErrors", 1234, model::CMyCommandLineInfo::StatusMode::Error, "1234"}),
    [](const ::testing::TestParamInfo<EntryRow> &info) { return std::string(info.param.name); });

TEST_F(AutostartEntry, TheStatusTextHasTheDesignedShape)
{
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(StatusAutostartEntry::StatusText(0, when), QStringLiteral("Sicherung vom 04.03.2026 05:06:07\r\n\r\nKeine Fehler."));
    EXPECT_EQ(StatusAutostartEntry::StatusText(2, when), QStringLiteral("Sicherung vom 04.03.2026 05:06:07\r\n\r\n2 Fehler."));
    // A negative count gets the same wording as zero.
    EXPECT_EQ(StatusAutostartEntry::StatusText(-1, when), QStringLiteral("Sicherung vom 04.03.2026 05:06:07\r\n\r\nKeine Fehler."));
}

TEST_F(AutostartEntry, ALaterRunReplacesTheEntryAndNothingGoesToTheSystemFolder)
{
    ASSERT_TRUE(StatusAutostartEntry::Write(3, QStringLiteral("/usr/bin/zelvaron")).has_value());
    // The second Write with zero errors must win. Its argument begins with /msg_ok=, while the
    // earlier run with three errors would have produced an error status.
    ASSERT_TRUE(StatusAutostartEntry::Write(0, QStringLiteral("/usr/bin/zelvaron")).has_value());
    const QStringList arguments = DesktopEntryArguments(StatusAutostartEntry::UserPath());
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_TRUE(arguments[1].startsWith(QStringLiteral("/msg_ok="))) << arguments[1].toStdString();
    // Listing the folder checks that the second Write replaced the entry and did not add a file
    // beside it.
    EXPECT_EQ(QDir(QFileInfo(StatusAutostartEntry::UserPath()).path()).entryList(QDir::Files),
              QStringList{QStringLiteral("zelvaron-status.desktop")})
        << "no temporary file is left";
    EXPECT_FALSE(QFileInfo::exists(StatusAutostartEntry::SystemPath()));
}

TEST_F(AutostartEntry, AnUnwritableConfigurationFolderIsReported)
{
    // XDG_CONFIG_HOME is made to name a regular file, so no autostart folder can be created
    // beneath it.
    qputenv("XDG_CONFIG_HOME", temp.filePath(QStringLiteral("datei")).toLocal8Bit());
    Create(temp.filePath(QStringLiteral("datei")));
    const platform::Result<> written = StatusAutostartEntry::Write(0, QStringLiteral("/usr/bin/zelvaron"));
    ASSERT_FALSE(written.has_value());
    // The failure carries a nonzero error code, not only an empty result.
    EXPECT_NE(written.error().Code, 0);
}

} // namespace
