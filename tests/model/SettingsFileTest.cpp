/*
 * Tests the settings file layer: where the ini file lives, the letter encoding of binary values,
 * the 44-byte window placement record, and reading and writing through CIniFile and CSettings. A
 * fixture gives each test its own temporary directory with zelvaron.ini inside, so no test sees
 * another's file. Reads never create the file and fall back to defaults; writes keep unrelated
 * content, refuse line breaks, and report a failure with an errno code while leaving the file as
 * it was. The last tests change process limits or the environment and restore them before checking
 * results.
 */
#include "model/CIniFile.h"
#include "model/CSettings.h"
#include "model/ProfileBinary.h"
#include "model/SettingsLocation.h"
#include "model/WindowPlacement.h"
#include "support/Utf16Le.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Passed to the location functions; it names both the config subfolder and the ini file.
const QString programName = u"zelvaron"_s;

// Fails when the file cannot be opened or fewer bytes than given were written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare alike.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a fresh temporary directory that is removed with the fixture; SetUp stops the
// test if it could not be created.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path() const { return m_dir.filePath(u"zelvaron.ini"_s); }
    QString dirPath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A maximised window with negative minimum and maximum positions, so signed fields must survive
// the byte round trip; Length is not set here.
model::WindowPlacement samplePlacement()
{
    model::WindowPlacement placement;
    placement.Flags = 2;
    placement.ShowCommand = model::WindowPlacement::ShowMaximized;
    placement.MinX = -1;
    placement.MinY = -1;
    placement.MaxX = -8;
    placement.MaxY = -31;
    placement.Left = 120;
    placement.Top = 80;
    placement.Right = 1020;
    placement.Bottom = 780;
    return placement;
}

} // namespace

TEST(SettingsLocation, FollowsTheEnvironment)
{
    struct Row {
        const char *name;
        model::SettingsEnvironment environment;
        QString expected;
    };
    // The environment holds removable drive path, config home and home folder in that order. A
    // removable drive takes the file directly, with no program subfolder; config home and the home
    // fallback add a zelvaron folder; a relative config home counts as unset; with nothing known
    // only the bare file name is returned.
    const Row rows[] = {
        {"removable drive wins", {u"/media/stick/Data"_s, u"/xdg"_s, u"/home/anna"_s}, u"/media/stick/Data/zelvaron.ini"_s},
        {"removable drive without config", {u"/d"_s, QString(), QString()}, u"/d/zelvaron.ini"_s},
        {"xdg config home", {QString(), u"/xdg"_s, u"/home/anna"_s}, u"/xdg/zelvaron/zelvaron.ini"_s},
        {"home default", {QString(), QString(), u"/home/anna"_s}, u"/home/anna/.config/zelvaron/zelvaron.ini"_s},
        {"relative xdg is ignored", {QString(), u"konfig"_s, u"/home/anna"_s},
         u"/home/anna/.config/zelvaron/zelvaron.ini"_s},
        {"nothing known", {QString(), QString(), QString()}, u"zelvaron.ini"_s},
    };
    for (const Row &row : rows)
        EXPECT_EQ(model::SettingsFilePath(row.environment, programName), row.expected) << row.name;
}

TEST_F(SettingsFile, PreparingTheLocationCreatesItsFolder)
{
    const model::SettingsEnvironment xdg{QString(), dirPath(u"a/b"_s), QString()};
    // The nested folders a/b/zelvaron are created as needed.
    EXPECT_EQ(model::PrepareSettingsFile(xdg, programName), dirPath(u"a/b/zelvaron/zelvaron.ini"_s));
    EXPECT_TRUE(QFileInfo(dirPath(u"a/b/zelvaron"_s)).isDir());

    // Only the folder that holds the file is made: with a removable drive set, the config home x
    // is never created.
    const model::SettingsEnvironment u3{dirPath(u"stick"_s), dirPath(u"x"_s), QString()};
    EXPECT_EQ(model::PrepareSettingsFile(u3, programName), dirPath(u"stick/zelvaron.ini"_s));
    EXPECT_TRUE(QFileInfo(dirPath(u"stick"_s)).isDir());
    EXPECT_FALSE(QFileInfo::exists(dirPath(u"x"_s)));
}

TEST(ProfileBinary, TwoLettersPerByteLowNibbleFirst)
{
    // Each byte becomes two letters from A to P, low nibble first: 0x2C gives M for 12 then C for
    // 2, 0xFF gives PP, and 0x10 gives A then B.
    EXPECT_EQ(model::EncodeProfileBinary(QByteArray("\x2C", 1)), u"MC"_s);
    EXPECT_EQ(model::DecodeProfileBinary(u"MC"_s), QByteArray("\x2C", 1));
    EXPECT_EQ(model::EncodeProfileBinary(QByteArray::fromHex("00FF10")), u"AAPPAB"_s);

    // All 256 byte values round-trip through 512 letters.
    QByteArray all;
    for (int value = 0; value < 256; ++value)
        all.append(char(value));
    const QString text = model::EncodeProfileBinary(all);
    EXPECT_EQ(text.size(), 512);
    EXPECT_EQ(model::DecodeProfileBinary(text), all);
}

TEST(ProfileBinary, MalformedTextIsNoValue)
{
    // Refused: odd lengths, a letter past P, lower case, a space and a character before A; an
    // empty string decodes to an empty array rather than no value.
    const QString texts[] = {u"M"_s, u"MCA"_s, u"MQ"_s, u"mc"_s, u"M "_s, u"@A"_s};
    for (const QString &text : texts)
        EXPECT_FALSE(model::DecodeProfileBinary(text)) << text.toStdString();
    EXPECT_EQ(model::DecodeProfileBinary(QString()), QByteArray());
}

TEST(WindowPlacementRecord, IsFortyFourLittleEndianBytes)
{
    const model::WindowPlacement placement = samplePlacement();
    const QByteArray bytes = placement.ToBytes();
    ASSERT_EQ(bytes.size(), 44);
    // The leading and trailing bytes are checked against fixed strings, which pins field order and
    // little-endian layout.
    EXPECT_EQ(bytes.left(12).toHex(), QByteArray("2c0000000200000003000000"));
    EXPECT_EQ(bytes.mid(28).toHex(), QByteArray("7800000050000000fc0300000c030000"));
    EXPECT_EQ(model::WindowPlacement::FromBytes(bytes), placement);
    // FromBytes takes exactly 44 bytes; one less or one more gives no value.
    EXPECT_FALSE(model::WindowPlacement::FromBytes(bytes.left(43)));
    EXPECT_FALSE(model::WindowPlacement::FromBytes(bytes + '\0'));
}

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    const model::CSettings settings(path());
    EXPECT_EQ(settings.TempPath(), QString());
    // No placement is stored, while SubVerz and OnlyStreams default to 1.
    EXPECT_FALSE(settings.ReadPlacement(model::PlacementWindow::MainFrame));
    const model::StreamViewerSettings streams = settings.ReadStreamViewer();
    EXPECT_EQ(streams.Path, QString());
    EXPECT_EQ(streams.SubVerz, 1);
    EXPECT_EQ(streams.OnlyStreams, 1);
    EXPECT_EQ(settings.ReadDirectoryRights().QuellVerz, QString());
    EXPECT_FALSE(settings.TitleBrush());
    EXPECT_EQ(settings.TitleFont(), 0);
    EXPECT_TRUE(settings.RecentFiles().isEmpty());
    EXPECT_EQ(settings.PreviewPages(), 0);
    // Reading alone never creates the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsFile, ReadsAFileWrittenByHand)
{
    // CRLF endings and a comment line; section and key names match regardless of case, spaces
    // around keys and unquoted values are trimmed, double or single quotes are removed while the
    // spaces inside the double quotes stay, and 12abc reads as 12.
    ASSERT_TRUE(writeFile(path(), "; Einstellungen\r\n"
                                  "[allgemein]\r\n"
                                  "  TEMPPATH =  /var/tmp/zelvaron  \r\n"
                                  "[Streams]\r\n"
                                  "Path=\"  /srv/daten \"\r\n"
                                  "SubVerz=0\r\n"
                                  "OnlyStreams=12abc\r\n"
                                  "[StaticTitelFarben]\r\n"
                                  "BrushBk=10,20,30,40\r\n"
                                  "Schrift=-3\r\n"
                                  "[Filerechte]\r\n"
                                  "QuellVerz='/quelle'\r\n"));
    const model::CSettings settings(path());
    EXPECT_EQ(settings.TempPath(), u"/var/tmp/zelvaron"_s);
    const model::StreamViewerSettings streams = settings.ReadStreamViewer();
    EXPECT_EQ(streams.Path, u"  /srv/daten "_s);
    EXPECT_EQ(streams.SubVerz, 0);
    EXPECT_EQ(streams.OnlyStreams, 12);
    EXPECT_EQ(settings.TitleBrush(), u"10,20,30,40"_s);
    EXPECT_EQ(settings.TitleFont(), -3);
    EXPECT_EQ(settings.ReadDirectoryRights().QuellVerz, u"/quelle"_s);
    // A key absent from an existing section reads as empty.
    EXPECT_EQ(settings.ReadDirectoryRights().ZielVerz, QString());
}

TEST_F(SettingsFile, ReadsUtf16AndUtf8WithByteOrderMark)
{
    const QString text = u"[Allgemein]\r\nTempPath=/tmp/Größe\r\n"_s;
    // UTF-16LE and UTF-8, each with its byte order mark, must give the same non-ASCII value.
    const QByteArray contents[] = {testsupport::Utf16LeWithMark(text), "\xEF\xBB\xBF" + text.toUtf8()};
    for (const QByteArray &content : contents) {
        ASSERT_TRUE(writeFile(path(), content));
        EXPECT_EQ(model::CSettings(path()).TempPath(), u"/tmp/Größe"_s);
    }
}

TEST_F(SettingsFile, WritesKeepOtherSectionsKeysAndComments)
{
    ASSERT_TRUE(writeFile(path(), "; Kommentar\n[Streams]\nPath=/a\nSubVerz=0\n\n[Fremd]\nx=1\n"));
    model::CSettings settings(path());
    ASSERT_TRUE(settings.WriteStreamViewer({u"/b"_s, 1, 0}));
    ASSERT_TRUE(settings.WriteTempPath(u"/tmp/neu"_s));
    // Existing keys are replaced in place, the new key goes before the blank line ending Streams,
    // the unknown section survives, and the missing Allgemein section is appended at the end, all
    // with the file's own LF endings.
    EXPECT_EQ(fileContent(path()), QByteArray("; Kommentar\n[Streams]\nPath=/b\nSubVerz=1\nOnlyStreams=0\n\n"
                                              "[Fremd]\nx=1\n[Allgemein]\nTempPath=/tmp/neu\n"));
    // Lookup through File ignores the case of section and key.
    EXPECT_EQ(settings.File().GetString(u"fremd"_s, u"X"_s), u"1"_s);
}

TEST_F(SettingsFile, ValuesComeBackAsWritten)
{
    model::CIniFile file(path());
    // Leading or trailing spaces, quotes, equals and semicolon signs and a null string must all
    // read back unchanged, so what the reader trims or unquotes has to survive the writer.
    const QString values[] = {u" führende Leerzeichen"_s, u"\"in Anführungszeichen\""_s, u"'a'"_s,
                              u"a=b;c"_s, QString(), u"/pfad mit/ Leerzeichen "_s};
    for (const QString &value : values) {
        ASSERT_TRUE(file.WriteString(u"Test"_s, u"Wert"_s, value));
        EXPECT_EQ(file.ReadString(u"Test"_s, u"Wert"_s), value) << value.toStdString();
    }
    EXPECT_TRUE(file.WriteInt(u"Test"_s, u"Zahl"_s, -42));
    EXPECT_EQ(file.GetInt(u"Test"_s, u"Zahl"_s, 7), -42);
    // GetInt returns the given default for a missing key.
    EXPECT_EQ(file.GetInt(u"Test"_s, u"Fehlt"_s, 7), 7);
}

TEST_F(SettingsFile, ValueWithLineBreakIsRefused)
{
    model::CSettings settings(path());
    ASSERT_TRUE(settings.WriteTempPath(u"/tmp/a"_s));
    // A newline could start a new section line, so the value is refused, as is a lone carriage
    // return; the earlier value stays and no Frame section appears.
    EXPECT_FALSE(settings.WriteTempPath(u"/tmp/a\n[Frame]\nPosition=AAAA"_s));
    EXPECT_FALSE(settings.WriteTempPath(u"/tmp/a\rb"_s));
    EXPECT_EQ(settings.TempPath(), u"/tmp/a"_s);
    EXPECT_FALSE(settings.File().ReadString(u"Frame"_s, u"Position"_s));
}

TEST_F(SettingsFile, PlacementsPerWindow)
{
    model::CSettings settings(path());
    model::WindowPlacement frame = samplePlacement();
    model::WindowPlacement help = samplePlacement();
    help.ShowCommand = model::WindowPlacement::ShowNormal;
    help.Left = 5;
    ASSERT_TRUE(settings.WritePlacement(model::PlacementWindow::MainFrame, frame));
    ASSERT_TRUE(settings.WritePlacement(model::PlacementWindow::Help, help));
    EXPECT_EQ(settings.ReadPlacement(model::PlacementWindow::MainFrame), frame);
    EXPECT_EQ(settings.ReadPlacement(model::PlacementWindow::Help), help);
    // A window never written reads as no value.
    EXPECT_FALSE(settings.ReadPlacement(model::PlacementWindow::StreamViewer));
    EXPECT_EQ(settings.File().GetString(u"Frame"_s, u"Position"_s), model::EncodeProfileBinary(frame.ToBytes()));
    // Help is stored in its own Hilfe section; its first four bytes match the main window's
    // record.
    EXPECT_TRUE(settings.File().GetString(u"Hilfe"_s, u"Position"_s).startsWith(u"MCAAAAAA"_s));
}

TEST_F(SettingsFile, MinimisedWindowComesBackShown)
{
    model::CSettings settings(path());
    model::WindowPlacement placement = samplePlacement();
    placement.ShowCommand = model::WindowPlacement::ShowMinimized;
    placement.Length = 0; // the record always carries its own length
    ASSERT_TRUE(settings.WritePlacement(model::PlacementWindow::StreamViewer, placement));
    const std::optional<model::WindowPlacement> read = settings.ReadPlacement(model::PlacementWindow::StreamViewer);
    ASSERT_TRUE(read);
    // A minimised window comes back plainly shown, and Length reads back as 44.
    EXPECT_EQ(read->ShowCommand, model::WindowPlacement::Show);
    EXPECT_EQ(read->Length, 44);
    EXPECT_EQ(read->Right, placement.Right);
}

TEST_F(SettingsFile, PlacementOfTheWrongLengthIsIgnored)
{
    const QByteArray record = samplePlacement().ToBytes();
    // Records of 40 and 48 bytes and an empty value are refused; a first letter outside A to P
    // makes the text undecodable.
    const QByteArray wrong[] = {record.left(40), record + QByteArray(4, '\0'), QByteArray()};
    for (const QByteArray &bytes : wrong) {
        model::CSettings settings(path());
        ASSERT_TRUE(settings.File().WriteBinary(u"Frame"_s, u"Position"_s, bytes));
        EXPECT_FALSE(settings.ReadPlacement(model::PlacementWindow::MainFrame)) << bytes.size();
    }
    model::CSettings settings(path());
    ASSERT_TRUE(settings.File().WriteString(u"Frame"_s, u"Position"_s,
                                            model::EncodeProfileBinary(record).replace(0, 1, u'Z')));
    EXPECT_FALSE(settings.ReadPlacement(model::PlacementWindow::MainFrame));
}

TEST_F(SettingsFile, RecentFileListKeepsSixteenEntries)
{
    model::CSettings settings(path());
    QStringList files;
    for (int i = 1; i <= 20; ++i)
        files << u"/projekte/p%1.zelv"_s.arg(i);
    ASSERT_TRUE(settings.WriteRecentFiles(files));
    // Of twenty names only the first sixteen are stored, under keys File1 to File16.
    EXPECT_EQ(settings.RecentFiles(), files.mid(0, 16));
    EXPECT_EQ(settings.File().GetString(u"Recent File List"_s, u"File1"_s), u"/projekte/p1.zelv"_s);
    EXPECT_EQ(settings.File().GetString(u"Recent File List"_s, u"File16"_s), u"/projekte/p16.zelv"_s);
    EXPECT_FALSE(settings.File().ReadString(u"Recent File List"_s, u"File17"_s));

    // A shorter list removes the old higher keys, and the empty entry is dropped, so two files
    // remain and no File3 is left.
    ASSERT_TRUE(settings.WriteRecentFiles({u"/a.zelv"_s, QString(), u"/b.zelv"_s}));
    EXPECT_EQ(settings.RecentFiles(), (QStringList{u"/a.zelv"_s, u"/b.zelv"_s}));
    EXPECT_FALSE(settings.File().ReadString(u"Recent File List"_s, u"File3"_s));
}

TEST(RecentFiles, OpenedFileMovesToTheTop)
{
    QStringList files;
    for (int i = 1; i <= 16; ++i)
        files << u"/p%1.zelv"_s.arg(i);
    // An entry already in the full list moves to the front without a duplicate; a new entry goes
    // first and pushes the last one out, keeping sixteen.
    const QStringList moved = model::WithRecentFile(files, u"/p5.zelv"_s);
    EXPECT_EQ(moved.size(), 16);
    EXPECT_EQ(moved.front(), u"/p5.zelv"_s);
    EXPECT_EQ(moved.count(u"/p5.zelv"_s), 1);
    const QStringList added = model::WithRecentFile(files, u"/neu.zelv"_s);
    EXPECT_EQ(added.size(), 16);
    EXPECT_EQ(added.front(), u"/neu.zelv"_s);
    EXPECT_FALSE(added.contains(u"/p16.zelv"_s));
}

TEST_F(SettingsFile, PreviewPagesWrittenOnlyWhenSet)
{
    model::CSettings settings(path());
    // Zero writes nothing and still succeeds, so the file is not created.
    EXPECT_TRUE(settings.WritePreviewPages(0));
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(settings.WritePreviewPages(2));
    EXPECT_EQ(settings.PreviewPages(), 2);
}

TEST_F(SettingsFile, WriteFailureIsSilentAndHarmless)
{
    // A folder that does not exist, and a folder standing where the file should be.
    model::CSettings missing(dirPath(u"fehlt/zelvaron.ini"_s));
    // The failed write leaves the read at its default.
    EXPECT_FALSE(missing.WriteTempPath(u"/tmp"_s));
    EXPECT_EQ(missing.TempPath(), QString());

    ASSERT_TRUE(QDir().mkpath(path()));
    model::CSettings blocked(path());
    EXPECT_FALSE(blocked.WriteTempPath(u"/tmp"_s));
    EXPECT_FALSE(blocked.WriteRecentFiles({u"/a.zelv"_s}));
    EXPECT_EQ(blocked.TempPath(), QString());
    // The folder in the file's place is left as it is.
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

// A refused write says why: the front ends ignore it, but nothing reports a failure as
// success or without its reason.
TEST_F(SettingsFile, RefusedWritesSayWhy)
{
    // A folder named like an ini file provokes EISDIR; the line break gives EINVAL and the missing
    // folder ENOENT.
    ASSERT_TRUE(QDir().mkpath(dirPath(u"ordner.ini"_s)));
    const struct {
        QString File;
        QString Value;
        int Expected;
    } rows[] = {
        {path(), u"/tmp/a\nb"_s, EINVAL},
        {dirPath(u"ordner.ini"_s), u"/tmp"_s, EISDIR},
        {dirPath(u"fehlt/zelvaron.ini"_s), u"/tmp"_s, ENOENT},
    };
    for (const auto &row : rows) {
        model::CSettings settings(row.File);
        const platform::Result<> written = settings.WriteTempPath(row.Value);
        ASSERT_FALSE(written) << row.File.toStdString();
        EXPECT_EQ(written.error().Code, row.Expected) << row.File.toStdString();
    }
    model::CIniFile blocked(dirPath(u"ordner.ini"_s));
    // RemoveSection on CIniFile reports its errno the same way.
    const platform::Result<> removed = blocked.RemoveSection(u"Allgemein"_s);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error().Code, EISDIR);
}

TEST_F(SettingsFile, ShortWriteLeavesTheFileAsItWas)
{
    model::CSettings settings(path());
    ASSERT_TRUE(settings.WriteRecentFiles({u"/projekte/erstes-projekt.zelv"_s, u"/projekte/zweites-projekt.zelv"_s,
                                           u"/projekte/drittes-projekt.zelv"_s}));
    const QByteArray before = fileContent(path());
    // Already more than 100 bytes, so a full rewrite must cross the limit set below.
    ASSERT_GT(before.size(), 100);

    // Files may grow to 100 bytes only, so the rewritten file cannot be completed.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ is ignored so crossing the limit makes the write fail instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = settings.WriteTempPath(u"/tmp"_s).has_value();
    // Limit and handler are restored before any EXPECT, so a failing check cannot leave them in
    // place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    // The old content survives byte for byte, so a failed rewrite is not left half written.
    EXPECT_EQ(fileContent(path()), before);
}

TEST_F(SettingsFile, AppSettingsFollowTheRemovableDriveVariable)
{
    // qgetenv returns a null array when the variable is unset, which tells unsetting apart from
    // restoring an empty value.
    const QByteArray saved = qgetenv("U3_APP_DATA_PATH");
    qputenv("U3_APP_DATA_PATH", QFile::encodeName(dirPath(u"stick"_s)));
    // InitAppSettings is called again after the variable changes, so the shared settings take the
    // new location and create its folder.
    model::InitAppSettings();
    const QString first = model::AppSettings().Path();
    const bool written = model::AppSettings().WriteTempPath(u"/tmp/x"_s).has_value();
    qputenv("U3_APP_DATA_PATH", QFile::encodeName(dirPath(u"zweiter"_s)));
    model::InitAppSettings();
    const QString second = model::AppSettings().Path();
    // The variable is restored before the checks so a failure cannot leak it into later tests.
    if (saved.isNull())
        qunsetenv("U3_APP_DATA_PATH");
    else
        qputenv("U3_APP_DATA_PATH", saved);

    EXPECT_EQ(first, dirPath(u"stick/zelvaron.ini"_s));
    EXPECT_TRUE(written);
    // A separate CSettings on the first path reads what the shared instance wrote.
    EXPECT_EQ(model::CSettings(first).TempPath(), u"/tmp/x"_s);
    EXPECT_EQ(second, dirPath(u"zweiter/zelvaron.ini"_s));
    EXPECT_TRUE(QFileInfo(dirPath(u"zweiter"_s)).isDir());
}
