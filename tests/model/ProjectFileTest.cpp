/*
 * Tests the project file: WriteProject's exact bytes, ReadProject from a device, and LoadProject
 * and SaveProject on real paths. A file is a sequence of little-endian dwords and length-prefixed
 * strings. It starts with the document version, then, for version 2, a magic line in UTF-16LE,
 * then the view version and a job count with one record per job. The Option, Muster, Dateien,
 * Datum, Zip, Pruefdatei and Unzip records follow, each led by its own version. Bytes builds such
 * files by hand and appendOptionRecord lays out every older option version, so reading is checked
 * against layouts the writer no longer produces. Failures come back as a ProjectFileError with a
 * kind, offset, version, path and message text.
 */
#include "model/CProjectData.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "support/Utf16Le.h"
#include "resources/TextIds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds project-file bytes by hand, independently of the writer under test.
class Bytes {
public:
    // Appends the lowest byte first, so dw(2) gives 02 00 00 00.
    Bytes &dw(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            m_data.append(char((value >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes &raw(const QByteArray &bytes)
    {
        m_data.append(bytes);
        return *this;
    }
    // QByteArray::fromHex skips characters that are not hex digits, so the spaces in the strings
    // below only group the bytes.
    Bytes &hex(const char *text) { return raw(QByteArray::fromHex(text)); }
    // UTF-16LE code units without any prefix.
    Bytes &units(const QString &text) { return raw(testsupport::Utf16Le(text)); }
    // A string shorter than 255 code units in the Unicode form.
    Bytes &str(const QString &text)
    {
        hex("FFFEFF");
        // The length counts UTF-16 code units, not bytes: str("m1") gives FF FE FF 02 followed by
        // four bytes.
        m_data.append(char(text.size()));
        return units(text);
    }
    // A string shorter than 255 bytes in the older single-byte form.
    Bytes &ansi(const QByteArray &text)
    {
        // Here the length counts bytes, and no FF FE FF marker comes first.
        m_data.append(char(text.size()));
        return raw(text);
    }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

// Writes document version 2, the magic line and the given view version; the job count is left to
// the caller.
Bytes header(quint32 viewVersion)
{
    Bytes bytes;
    bytes.dw(2).units(u"Zelvar\n"_s).dw(viewVersion);
    return bytes;
}

// The records after CPageOption, each with a value that shows whether it was read in place.
void appendMusterToZip(Bytes &bytes)
{
    bytes.dw(1).dw(1).dw(0).str(u"m1"_s).str(u""_s).dw(0).dw(1).str(u""_s).str(u"d2"_s); // Muster
    bytes.dw(2).str(u"kopiert.txt"_s).str(u"retry.txt"_s).str(u""_s).dw(1).dw(0).dw(0); // Dateien
    bytes.dw(2).dw(2).str(u"3"_s).str(u""_s).str(u""_s).str(u"4"_s);                    // Datum
    bytes.dw(2).dw(1).dw(0).dw(1).str(u"*.7z"_s).dw(1000).dw(200);                      // Zip
}

// A reader that lost its place in an earlier record reads other values here and fails these
// checks.
void expectMusterToZip(const model::CProjectData &project)
{
    EXPECT_EQ(project.Muster.FileIncludeEnabled, 1);
    EXPECT_EQ(project.Muster.FileIncludePatterns, u"m1"_s);
    EXPECT_EQ(project.Muster.DirExcludeEnabled, 1);
    EXPECT_EQ(project.Muster.DirExcludePatterns, u"d2"_s);
    EXPECT_EQ(project.Dateien.CopiedListFile, u"kopiert.txt"_s);
    EXPECT_EQ(project.Dateien.RetryListFile, u"retry.txt"_s);
    EXPECT_EQ(project.Dateien.DeleteRetryListAtEnd, 1);
    EXPECT_EQ(project.Dateien.DeleteCopiedListAtEnd, 0);
    EXPECT_EQ(project.Datum.DateFilterMode, 2);
    EXPECT_EQ(project.Datum.RelativeHours, u"3"_s);
    EXPECT_EQ(project.Datum.RelativeDays, u"4"_s);
    EXPECT_EQ(project.Zip.CompressFiles, 1);
    EXPECT_EQ(project.Zip.CompressExcludePatterns, u"*.7z"_s);
    EXPECT_EQ(project.Zip.CompressMinSize, 1000u);
    EXPECT_EQ(project.Zip.CompressMaxSizeMB, 200u);
}

// The CPageOption record of `version` as older writers laid it out: every field the version
// carries, each set to a value other than its default.
void appendOptionRecord(Bytes &bytes, quint32 version)
{
    // The version, ThreadCount 2, seven flags and the log file are present in every version; the
    // later fields follow in the order they were added.
    bytes.dw(version).dw(2).dw(1).dw(0).dw(1).dw(1).dw(0).dw(1).dw(1).str(u"log.txt"_s);
    if (version >= 2)
        bytes.dw(1); // ScanOnly
    // Versions 3 to 8 carry a check-file string that later versions no longer have.
    if (version >= 3 && version <= 8)
        bytes.str(u"alt.chk"_s);
    if (version >= 4)
        bytes.dw(1).dw(1); // OnlyExistingInTarget, OnlyMissingInTarget
    if (version >= 5)
        bytes.dw(1).dw(1); // ShutdownAfterCopy, RebootAfterShutdown
    if (version >= 6)
        bytes.dw(1); // Autostart
    if (version >= 7)
        bytes.dw(5); // DateFolderFormatId
    if (version == 8) {
        bytes.dw(1); // the old checksum flag ends the record
        return;
    }
    if (version >= 10)
        bytes.dw(1).dw(1); // CopyDirectoryRights, DirectoriesOnly
    // Versions 11 to 15 each add one dword, so version 13 writes three of them.
    for (quint32 from = 11; from <= 15; ++from) {
        if (version >= from)
            bytes.dw(1); // LongFileNames .. DeleteSourceAfterCopy
    }
}

// Reads the bytes through a read-only QBuffer; an empty result means success, which is why the
// tests use ASSERT_FALSE on it.
std::optional<model::ProjectFileError> read(const QByteArray &bytes, model::CProjectData &project)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return model::ReadProject(buffer, project);
}

// The jobs, the options and several pages differ from their defaults, and paths with non-ASCII
// letters exercise the UTF-16 strings; the second job is inactive, has no subfolders and has no
// target.
model::CProjectData richProject()
{
    model::CProjectData project;
    CListData first;
    first.SourceDir = u"/home/anna/Dokumente"_s;
    first.TargetDir = u"/media/sicherung/Größe"_s;
    CListData second;
    second.Active = 0;
    second.WithSubdirs = 0;
    second.SourceDir = u"/srv/daten"_s;
    project.Jobs = {first, second};
    project.Option.ThreadCount = 3;
    project.Option.CompareAfterCopy = 0;
    project.Option.LogFile = u"/var/log/zelvaron.txt"_s;
    project.Option.Autostart = 1;
    project.Option.DateFolderFormatId = 4;
    project.Option.DeleteSourceAfterCopy = 1;
    project.Muster.FileExcludeEnabled = 1;
    project.Muster.FileExcludePatterns = u"*.tmp, *.bak"_s;
    project.Dateien.RetryListFile = u"/tmp/kopierdatei.txt"_s;
    project.Datum.DateFilterMode = 1;
    project.Datum.DateFromText = u"01.02.2024 03.04.05"_s;
    project.Zip.CompressFiles = 1;
    project.Zip.CompressMinSize = 70000;
    project.Pruefdatei.CheckFile = u"/srv/prüf.txt"_s;
    project.Pruefdatei.ChecksumEnabled = 1;
    project.Unzip.DecompressFiles = 1;
    return project;
}

// A file that cannot be opened also yields an empty array, so a missing file compares equal to an
// empty one.
QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns true only when the file opened and every byte was written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(ProjectFile, NewProjectIsWrittenByteForByte)
{
    Bytes expected;
    // Document version 2, the magic line, view version 3 and a job count of 0.
    expected.hex("02000000").units(u"Zelvar\n"_s).hex("03000000 00000000");
    // CPageOption: ThreadCount 1, the eight first options, LogFile, the rest; DateFolderFormatId 1.
    expected.hex("0F000000 01000000 00000000 01000000 00000000 00000000 01000000 00000000 00000000"
                 "FFFEFF00"
                 "00000000 00000000 00000000 00000000 00000000 00000000 01000000"
                 "00000000 00000000 00000000 00000000 00000000 00000000 00000000");
    expected.hex("01000000 00000000 00000000 FFFEFF00 FFFEFF00 00000000 00000000 FFFEFF00 FFFEFF00"); // Muster
    expected.hex("02000000 FFFEFF00 FFFEFF00 FFFEFF00 00000000 01000000 01000000");                   // Dateien
    expected.hex("02000000 00000000 FFFEFF00 FFFEFF00 FFFEFF00 FFFEFF00");                            // Datum
    // The default exclude list is 35 code units long, five patterns of seven units each, hence the
    // length byte 0x23; the two dwords after it are 256 and 3840.
    expected.hex("02000000 00000000 00000000 00000000 FFFEFF23")
        .units(u"*.zip, *.jpg, *.pdf, *.mpg, *.mp3, "_s)
        .hex("00010000 000F0000");                // Zip
    expected.hex("01000000 FFFEFF00 00000000"); // Pruefdatei
    expected.hex("01000000 00000000");          // Unzip

    const QByteArray written = model::WriteProject(model::CProjectData{});
    EXPECT_EQ(written.toHex(' '), expected.data().toHex(' '));
    EXPECT_TRUE(written.startsWith(QByteArray::fromHex("02000000")));
}

TEST(ProjectFile, ProjectWithJobsAndOptionsIsWrittenByteForByte)
{
    model::CProjectData project = richProject();
    project.Jobs[0].Active = 7; // any non-zero value is written as 1
    // The expected record below holds Autostart as 1, so -1 is written as 1 too.
    project.Option.Autostart = -1;

    Bytes expected = header(3);
    expected.dw(2);
    // A job record is its version, Active, WithSubdirs, the source and the target.
    expected.dw(2).dw(1).dw(1).str(u"/home/anna/Dokumente"_s).str(u"/media/sicherung/Größe"_s);
    expected.dw(2).dw(0).dw(0).str(u"/srv/daten"_s).str(u""_s);
    expected.dw(15).dw(3).dw(0).dw(0).dw(0).dw(0).dw(1).dw(0).dw(0).str(u"/var/log/zelvaron.txt"_s);
    // Fourteen dwords in appendOptionRecord's order for version 15: Autostart is the sixth,
    // DateFolderFormatId the seventh and DeleteSourceAfterCopy the last.
    expected.dw(0).dw(0).dw(0).dw(0).dw(0).dw(1).dw(4).dw(0).dw(0).dw(0).dw(0).dw(0).dw(0).dw(1);
    expected.dw(1).dw(0).dw(1).str(u""_s).str(u"*.tmp, *.bak"_s).dw(0).dw(0).str(u""_s).str(u""_s);
    expected.dw(2).str(u""_s).str(u"/tmp/kopierdatei.txt"_s).str(u""_s).dw(0).dw(1).dw(1);
    expected.dw(2).dw(1).str(u""_s).str(u"01.02.2024 03.04.05"_s).str(u""_s).str(u""_s);
    // Pages that richProject leaves partly at their defaults are still written in full, such as
    // the default exclude patterns and the maximum size of 3840.
    expected.dw(2).dw(1).dw(0).dw(0).str(model::CPageZip::DefaultExcludePatterns()).dw(70000).dw(3840);
    expected.dw(1).str(u"/srv/prüf.txt"_s).dw(1);
    expected.dw(1).dw(1);

    EXPECT_EQ(model::WriteProject(project).toHex(' '), expected.data().toHex(' '));
}

TEST(ProjectFile, WriteReadWriteGivesTheSameProjectAndBytes)
{
    const model::CProjectData original = richProject();
    const QByteArray first = model::WriteProject(original);
    model::CProjectData loaded;
    ASSERT_FALSE(read(first, loaded));
    EXPECT_EQ(loaded.Jobs, original.Jobs);
    EXPECT_EQ(loaded.Option, original.Option);
    EXPECT_EQ(loaded.Muster, original.Muster);
    EXPECT_EQ(loaded.Dateien, original.Dateien);
    EXPECT_EQ(loaded.Datum, original.Datum);
    EXPECT_EQ(loaded.Zip, original.Zip);
    EXPECT_EQ(loaded.Pruefdatei, original.Pruefdatei);
    EXPECT_EQ(loaded.Unzip, original.Unzip);
    // Writing the loaded project must give the first bytes again, so no field is lost or changed
    // on the way.
    EXPECT_EQ(model::WriteProject(loaded), first);
}

TEST(ProjectFile, SaveAndLoadThroughAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"projekt.zelv"_s);
    const model::CProjectData original = richProject();
    ASSERT_FALSE(model::SaveProject(path, original));
    model::CProjectData loaded;
    // Set before loading to show that a successful load clears it.
    loaded.Modified = true;
    ASSERT_FALSE(model::LoadProject(path, loaded));
    EXPECT_EQ(loaded.Jobs, original.Jobs);
    EXPECT_EQ(loaded.Option, original.Option);
    EXPECT_FALSE(loaded.Modified);
    // Only the project file is in the folder, so saving leaves no other file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"projekt.zelv"_s});
}

TEST(ProjectFile, DocumentVersion1HasNoMagicLine)
{
    Bytes bytes;
    // Document version 1 has no magic line, so view version 3 follows at once, then one job with
    // version 2, Active 1 and WithSubdirs 0.
    bytes.dw(1).dw(3).dw(1).dw(2).dw(1).dw(0).str(u"/q"_s).str(u"/z"_s);
    appendOptionRecord(bytes, 15);
    appendMusterToZip(bytes);
    bytes.dw(1).str(u"p.chk"_s).dw(1).dw(1).dw(1);

    model::CProjectData project;
    ASSERT_FALSE(read(bytes.data(), project));
    ASSERT_EQ(project.Jobs.size(), 1);
    EXPECT_EQ(project.Jobs[0].SourceDir, u"/q"_s);
    EXPECT_EQ(project.Jobs[0].WithSubdirs, 0);
    EXPECT_EQ(project.Option.ThreadCount, 2);
    expectMusterToZip(project);
    EXPECT_EQ(project.Pruefdatei.CheckFile, u"p.chk"_s);
    EXPECT_EQ(project.Unzip.DecompressFiles, 1);
}

TEST(ProjectFile, ViewVersion1MovesTheOldCheckFileFields)
{
    struct Row {
        quint32 optionVersion;
        QString checkFile;
        qint32 checksum;
    };
    // Each row gives an option record version and the expected check file and checksum flag. With
    // view version 1, the check-file string of option versions 3 to 8 moves to the check-file
    // page, and the flag that only version 8 writes becomes ChecksumEnabled. Versions 9 and 2
    // carry neither.
    const Row rows[] = {{8, u"alt.chk"_s, 1}, {5, u"alt.chk"_s, 0}, {9, QString(), 0}, {2, QString(), 0}};
    for (const Row &row : rows) {
        Bytes bytes = header(1);
        // A job count of 0, so the option record follows directly.
        bytes.dw(0);
        appendOptionRecord(bytes, row.optionVersion);
        appendMusterToZip(bytes);
        model::CProjectData project;
        ASSERT_FALSE(read(bytes.data(), project)) << "option version " << row.optionVersion;
        EXPECT_EQ(project.Pruefdatei.CheckFile, row.checkFile) << "option version " << row.optionVersion;
        EXPECT_EQ(project.Pruefdatei.ChecksumEnabled, row.checksum) << "option version " << row.optionVersion;
        EXPECT_EQ(project.Unzip.DecompressFiles, 0);
        expectMusterToZip(project);
    }
}

TEST(ProjectFile, ViewVersion2ReadsTheCheckFilePageButNoUnzipPage)
{
    Bytes bytes = header(2);
    bytes.dw(0);
    appendOptionRecord(bytes, 8);
    appendMusterToZip(bytes);
    // The page gives neu.chk and flag 0, and these win over the alt.chk and flag 1 in the version
    // 8 option record.
    bytes.dw(1).str(u"neu.chk"_s).dw(0);
    bytes.dw(1).dw(1); // trailing bytes that a version 2 view does not read

    model::CProjectData project;
    // The read succeeds although bytes remain after the last record this view reads.
    ASSERT_FALSE(read(bytes.data(), project));
    EXPECT_EQ(project.Pruefdatei.CheckFile, u"neu.chk"_s);
    EXPECT_EQ(project.Pruefdatei.ChecksumEnabled, 0);
    EXPECT_EQ(project.Unzip.DecompressFiles, 0);
}

TEST(ProjectFile, EveryOlderOptionRecordVersionIsRead)
{
    const model::CPageOption defaults;
    for (quint32 version = 1; version <= 15; ++version) {
        Bytes bytes = header(3);
        bytes.dw(0);
        appendOptionRecord(bytes, version);
        appendMusterToZip(bytes);
        // A Pruefdatei record with an empty path and flag 0, then an Unzip record with 0.
        bytes.dw(1).str(u""_s).dw(0).dw(1).dw(0);
        model::CProjectData project;
        ASSERT_FALSE(read(bytes.data(), project)) << "version " << version;

        const model::CPageOption &option = project.Option;
        // Gives the value a file of this version carries, or the default when the field came
        // later: for version 6, Autostart is 1 but DateFolderFormatId keeps its default.
        const auto carried = [&](quint32 from, qint32 value, qint32 defaultValue) {
            return version >= from ? value : defaultValue;
        };
        SCOPED_TRACE(testing::Message() << "version " << version);
        EXPECT_EQ(option.ThreadCount, 2);
        EXPECT_EQ(option.CompareAfterCopy, 0);
        EXPECT_EQ(option.DeleteTargetOnError, 0);
        EXPECT_EQ(option.ExitAfterCopy, 1);
        EXPECT_EQ(option.LogFile, u"log.txt"_s);
        EXPECT_EQ(option.ScanOnly, carried(2, 1, defaults.ScanOnly));
        EXPECT_EQ(option.OnlyMissingInTarget, carried(4, 1, defaults.OnlyMissingInTarget));
        EXPECT_EQ(option.RebootAfterShutdown, carried(5, 1, defaults.RebootAfterShutdown));
        EXPECT_EQ(option.Autostart, carried(6, 1, defaults.Autostart));
        EXPECT_EQ(option.DateFolderFormatId, carried(7, 5, defaults.DateFolderFormatId));
        // Version 8 ends its record with the old checksum flag, so none of the fields from version
        // 10 on are read for it.
        const bool hasLaterFields = version != 8;
        EXPECT_EQ(option.DirectoriesOnly, hasLaterFields ? carried(10, 1, 0) : 0);
        EXPECT_EQ(option.LongFileNames, hasLaterFields ? carried(11, 1, 0) : 0);
        EXPECT_EQ(option.ShowStatusAtNextStart, hasLaterFields ? carried(12, 1, 0) : 0);
        EXPECT_EQ(option.DeleteEmptyTargetDirs, hasLaterFields ? carried(13, 1, 0) : 0);
        EXPECT_EQ(option.IncludeRootDir, hasLaterFields ? carried(14, 1, 0) : 0);
        EXPECT_EQ(option.DeleteSourceAfterCopy, hasLaterFields ? carried(15, 1, 0) : 0);
        // A view of version 3 has its own check-file page; the old fields are dropped.
        EXPECT_EQ(project.Pruefdatei.CheckFile, QString());
        expectMusterToZip(project);
        EXPECT_EQ(project.Unzip.DecompressFiles, 0);
        EXPECT_EQ(project.Pruefdatei.ChecksumEnabled, 0);
    }
}

TEST(ProjectFile, UnknownDateFolderIdKeepsTheSelection)
{
    model::CProjectData source;
    source.Option.DateFolderFormatId = 99;
    model::CProjectData project;
    project.Option.DateFolderFormatId = 3;
    // The file holds id 99, but the project keeps the 3 it had, so an unknown id does not replace
    // the current value.
    ASSERT_FALSE(read(model::WriteProject(source), project));
    EXPECT_EQ(project.Option.DateFolderFormatId, 3);
}

TEST(ProjectFile, JobRecordVersion1SkipsTheExtraDword)
{
    Bytes bytes = header(3);
    bytes.dw(2);
    // In job record version 1, a further dword sits between Active and WithSubdirs; its value must
    // not reach any field.
    bytes.dw(1).dw(1).dw(0xDEADBEEF).dw(0).str(u"/alt"_s).str(u"/ziel"_s);
    bytes.dw(2).dw(0).dw(1).str(u"/neu"_s).str(u""_s);
    appendOptionRecord(bytes, 15);
    appendMusterToZip(bytes);
    bytes.dw(1).str(u""_s).dw(0).dw(1).dw(0);

    model::CProjectData project;
    ASSERT_FALSE(read(bytes.data(), project));
    ASSERT_EQ(project.Jobs.size(), 2);
    EXPECT_EQ(project.Jobs[0].Active, 1);
    EXPECT_EQ(project.Jobs[0].WithSubdirs, 0);
    EXPECT_EQ(project.Jobs[0].SourceDir, u"/alt"_s);
    EXPECT_EQ(project.Jobs[0].TargetDir, u"/ziel"_s);
    EXPECT_EQ(project.Jobs[1].Active, 0);
    EXPECT_EQ(project.Jobs[1].SourceDir, u"/neu"_s);
}

TEST(ProjectFile, StringsInEveryLengthForm)
{
    const QString shortText = u"Ärger"_s;
    const QString wordText = QString(300, u'ü');
    const QString dwordText = QString(70000, u'x') + u'ß';
    QByteArray wordAnsi(300, '\xE4');
    struct Row {
        const char *name;
        QByteArray prefix;
        QByteArray body;
        QString expected;
    };
    // UTF-16LE bytes of a text, used as the body after a Unicode prefix.
    const auto utf16 = [](const QString &text) { return Bytes().units(text).data(); };
    // Each step up in width starts with an all-FF value in the current width: FF then a word, FFFF
    // then a dword, FFFFFFFF then a qword. The Unicode dword row reads 0x00011171, which is 70001
    // units. The single-byte rows expect Windows-1252 text, with 0x80 becoming the euro sign.
    const Row rows[] = {
        {"unicode byte length", QByteArray::fromHex("FFFEFF05"), utf16(shortText), shortText},
        {"unicode word length", QByteArray::fromHex("FFFEFFFF2C01"), utf16(wordText), wordText},
        {"unicode word length written by others", QByteArray::fromHex("FFFEFFFF0500"), utf16(shortText), shortText},
        {"unicode dword length", QByteArray::fromHex("FFFEFFFFFFFF71110100"), utf16(dwordText), dwordText},
        {"unicode qword length",
         QByteArray::fromHex("FFFEFFFFFFFFFFFFFFFF0500000000000000"), utf16(shortText), shortText},
        {"ansi byte length", QByteArray::fromHex("07"), "Gr\xFC\xDF" "e \x80", u"Grüße €"_s},
        {"ansi word length", QByteArray::fromHex("FF2C01"), wordAnsi, QString(300, u'ä')},
        {"ansi dword length", QByteArray::fromHex("FFFFFF04000000"), "\x84\x93\x94\x9F", u"„“”Ÿ"_s},
        {"empty unicode", QByteArray::fromHex("FFFEFF00"), QByteArray(), QString()},
        {"empty ansi", QByteArray::fromHex("00"), QByteArray(), QString()},
    };
    for (const Row &row : rows) {
        Bytes bytes = header(3);
        // A version 15 option record with ThreadCount 1 and the seven flags, so the row's string
        // lands in LogFile.
        bytes.dw(0).dw(15).dw(1).dw(0).dw(1).dw(0).dw(0).dw(1).dw(0).dw(0).raw(row.prefix).raw(row.body);
        model::CProjectData project;
        // The reader fails at the end of the file, but LogFile was already read by then.
        read(bytes.data(), project); // the file ends after the string
        EXPECT_EQ(project.Option.LogFile, row.expected) << row.name;
    }
}

TEST(ProjectFile, SingleByteStringsReadLikeTheirUnicodeForm)
{
    const QByteArray ansi = "\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80 \xA7";
    const QString expected = u"ÄÖÜäöüß € §"_s;
    Bytes bytes = header(3);
    // One job whose source is in single-byte form and whose target is in Unicode form; both must
    // give the same text.
    bytes.dw(1).dw(2).dw(1).dw(1).ansi(ansi).str(expected);
    appendOptionRecord(bytes, 15);
    appendMusterToZip(bytes);
    // The check-file page also takes its path in single-byte form.
    bytes.dw(1).ansi("C:\\Pr\xFC" "f.txt").dw(1).dw(1).dw(0);
    model::CProjectData project;
    ASSERT_FALSE(read(bytes.data(), project));
    ASSERT_EQ(project.Jobs.size(), 1);
    EXPECT_EQ(project.Jobs[0].SourceDir, expected);
    EXPECT_EQ(project.Jobs[0].TargetDir, expected);
    EXPECT_EQ(project.Pruefdatei.CheckFile, u"C:\\Prüf.txt"_s);
}

TEST(ProjectFile, MagicLineInOtherCaseOrWithCarriageReturnOpens)
{
    // The magic line is compared without regard to case, and a CR before the LF is accepted.
    const QString lines[] = {u"zELVAR\n"_s, u"ZELVAR\n"_s, u"Zelvar\r\n"_s};
    for (const QString &line : lines) {
        Bytes bytes;
        bytes.dw(2).units(line).dw(3).dw(0);
        appendOptionRecord(bytes, 15);
        appendMusterToZip(bytes);
        bytes.dw(1).str(u""_s).dw(0).dw(1).dw(0);
        model::CProjectData project;
        EXPECT_FALSE(read(bytes.data(), project)) << line.toStdString();
        // Autostart 1 comes from the option record, which shows that the file was read past the
        // magic line.
        EXPECT_EQ(project.Option.Autostart, 1);
    }
}

TEST(ProjectFile, WrongMagicLineGivesMessage332AndAnEmptyProject)
{
    // A wrong letter, a trailing space, a missing newline, a short line, a bare newline and a long
    // line without any newline are all refused.
    const QString lines[] = {u"Zelvax\n"_s, u"Zelvar \n"_s, u"Zelvar"_s, u"Zelva\n"_s, u"\n"_s,
                             QString(5000, u'Z')};
    for (const QString &line : lines) {
        Bytes bytes;
        bytes.dw(2).units(line).dw(3).dw(1).dw(2).dw(1).dw(1).str(u"/q"_s).str(u"/z"_s);
        appendOptionRecord(bytes, 15); // with Autostart set
        appendMusterToZip(bytes);
        model::CProjectData project;
        const std::optional<model::ProjectFileError> error = read(bytes.data(), project);
        ASSERT_TRUE(error) << line.left(10).toStdString();
        EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::NotAProject);
        EXPECT_EQ(error->Message(), u"Keine gültige Projektdatei."_s);
        EXPECT_EQ(error->Message(), LoadStr(TextId::NoProjectFile));
        EXPECT_TRUE(project.Jobs.isEmpty());
        // The jobs, the option record with its Autostart, and the patterns all stay at their
        // defaults, so nothing after the magic line is read.
        EXPECT_EQ(project.Option.Autostart, 0);
        EXPECT_EQ(project.Muster, model::CPageMuster{});
    }
}

TEST(ProjectFile, TruncatedFileIsALoadErrorAtEveryOffset)
{
    const QByteArray full = model::WriteProject(richProject());
    // The document version takes 4 bytes and the seven code units of the magic line take 14, so
    // the view version starts at byte 18.
    const qsizetype magicEnd = 4 + 14;
    for (qsizetype length = 1; length < full.size(); ++length) {
        model::CProjectData project;
        const std::optional<model::ProjectFileError> error = read(full.left(length), project);
        ASSERT_TRUE(error) << "length " << length;
        using Kind = model::ProjectFileError::Kind;
        // Fewer than four bytes cannot hold the document version; a cut inside the magic line
        // makes it a wrong line.
        if (length < 4) {
            EXPECT_EQ(error->ErrorKind, Kind::EndOfFile) << "length " << length;
        } else if (length < magicEnd) {
            EXPECT_EQ(error->ErrorKind, Kind::NotAProject) << "length " << length;
        } else {
            EXPECT_TRUE(error->ErrorKind == Kind::EndOfFile || error->ErrorKind == Kind::BadStringLength)
                << "length " << length;
            // Past the magic line, the error points at a place between the view version and the
            // cut.
            EXPECT_GE(error->Offset, magicEnd);
            EXPECT_LE(error->Offset, length);
        }
    }
}

TEST(ProjectFile, LoadErrorKeepsWhatWasReadBeforeIt)
{
    const QByteArray full = model::WriteProject(richProject());
    // Cut inside the second job's record: the first job was read, the options were not.
    const qsizetype secondJob = full.indexOf(Bytes().units(u"/srv/daten"_s).data());
    model::CProjectData project;
    const std::optional<model::ProjectFileError> error = read(full.left(secondJob + 4), project);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::BadStringLength);
    ASSERT_EQ(project.Jobs.size(), 1);
    EXPECT_EQ(project.Jobs[0].SourceDir, u"/home/anna/Dokumente"_s);
    // The option record lies after the cut, so it stays at its defaults.
    EXPECT_EQ(project.Option, model::CPageOption{});
}

TEST(ProjectFile, ImpossibleStringLengthsAreLoadErrors)
{
    struct Row {
        const char *name;
        QByteArray prefix;
    };
    // In the first row, 200 units need 400 bytes but only 64 follow, and in the second the dword
    // asks for 0x10000000 units. In the third, the qword 2^31 exceeds 2^31-1. The last row has no
    // Unicode marker and escapes through byte, word and dword to a qword of all ones, 1 + 2 + 4 +
    // 8 = 15 bytes.
    const Row rows[] = {
        {"beyond the end", QByteArray::fromHex("FFFEFFC8")},
        {"dword beyond the end", QByteArray::fromHex("FFFEFFFFFFFF00000010")},
        {"qword above 2^31-1", QByteArray::fromHex("FFFEFFFFFFFFFFFFFFFF0000008000000000")},
        {"qword huge", QByteArray::fromHex("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")},
    };
    for (const Row &row : rows) {
        Bytes bytes = header(3);
        // One job: version 2, Active 1, WithSubdirs 1, then the source string under test with 64
        // bytes behind it.
        bytes.dw(1).dw(2).dw(1).dw(1).raw(row.prefix).raw(QByteArray(64, 'a'));
        model::CProjectData project;
        const std::optional<model::ProjectFileError> error = read(bytes.data(), project);
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::BadStringLength) << row.name;
        // The job whose string failed is not added.
        EXPECT_TRUE(project.Jobs.isEmpty()) << row.name;
    }
}

TEST(ProjectFile, LoadErrorMessagesNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"kaputt.zelv"_s);
    // The first 40 bytes end inside the job records, past the magic line.
    ASSERT_TRUE(writeFile(path, model::WriteProject(richProject()).left(40)));
    model::CProjectData project;
    const std::optional<model::ProjectFileError> error = model::LoadProject(path, project);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Path, path);
    EXPECT_TRUE(error->Message().contains(path));
    EXPECT_TRUE(error->Message().startsWith(u"Die Projektdatei"_s));
}

TEST(ProjectFile, EmptyFileIsAnEmptyProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"leer.zelv"_s);
    ASSERT_TRUE(writeFile(path, QByteArray()));
    model::CProjectData project;
    project.Modified = true;
    // An empty file loads without error, as an empty and unmodified project.
    EXPECT_FALSE(model::LoadProject(path, project));
    EXPECT_TRUE(project.Jobs.isEmpty());
    EXPECT_EQ(project.Option, model::CPageOption{});
    EXPECT_FALSE(project.Modified);
}

TEST(ProjectFile, MissingDirectoryOrFifoCannotBeOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(u"fifo.zelv"_s);
    // The three paths are a missing file, the folder itself and a named pipe, none of them a
    // regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString paths[] = {dir.filePath(u"fehlt.zelv"_s), dir.path(), fifo};
    for (const QString &path : paths) {
        model::CProjectData project;
        const std::optional<model::ProjectFileError> error = model::LoadProject(path, project);
        ASSERT_TRUE(error) << path.toStdString();
        EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::CannotOpen) << path.toStdString();
        EXPECT_TRUE(error->Message().contains(path));
    }
}

TEST(ProjectFile, SaveReplacesTheFileInsteadOfRewritingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"projekt.zelv"_s);
    const QString link = dir.filePath(u"alte-fassung.zelv"_s);
    ASSERT_FALSE(model::SaveProject(path, model::CProjectData{}));
    const QByteArray before = fileContent(path);
    // A second name for the old file: it keeps the old content only if the save wrote a new file.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_FALSE(model::SaveProject(path, richProject()));
    // The second name still reads the old bytes, so the save put a new file at the path rather
    // than writing into the old one.
    EXPECT_EQ(fileContent(link), before);
    EXPECT_EQ(fileContent(path), model::WriteProject(richProject()));
}

TEST(ProjectFile, FailedSaveKeepsThePreviousProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"projekt.zelv"_s);
    ASSERT_FALSE(model::SaveProject(path, model::CProjectData{}));
    const QByteArray before = fileContent(path);

    // Files may grow to 100 bytes only, so the new, larger content cannot be written.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::optional<model::ProjectFileError> error = model::SaveProject(path, richProject());
    // The limit and the handler are put back before the assertions, which could return early and
    // leave them set.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::CannotWrite);
    EXPECT_TRUE(error->Message().contains(path));
    // The failed save leaves the old bytes in place and no further file in the folder.
    EXPECT_EQ(fileContent(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"projekt.zelv"_s});
}

TEST(ProjectFile, SaveIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"fehlt/projekt.zelv"_s);
    const std::optional<model::ProjectFileError> error = model::SaveProject(path, model::CProjectData{});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::CannotWrite);
    // The missing folder is not created, so no file appears at the path.
    EXPECT_FALSE(QFile::exists(path));
}

namespace {

// The record versions of a project file, each of which the rows below raise by one.
struct Versions {
    // The defaults are the versions that WriteProject writes for a new project, as the byte test
    // above shows.
    quint32 Document = 2;
    quint32 View = 3;
    quint32 Job = 2;
    quint32 Option = 15;
    quint32 Muster = 1;
    quint32 Dateien = 2;
    quint32 Datum = 2;
    quint32 Zip = 2;
    quint32 Pruefdatei = 1;
    quint32 Unzip = 1;
};

QByteArray projectInVersions(const Versions &v)
{
    Bytes bytes;
    bytes.dw(v.Document).units(u"Zelvar\n"_s).dw(v.View);
    bytes.dw(1).dw(v.Job).dw(1).dw(1).str(u"/q"_s).str(u"/z"_s);
    // The offset of the option record's version dword, which is patched below.
    const qsizetype optionAt = bytes.data().size();
    // The layout of version 15, the newest the test knows; only its number changes.
    appendOptionRecord(bytes, 15);
    QByteArray data = bytes.data();
    // Overwrites the four little-endian bytes of the option version and leaves the version 15
    // layout behind them unchanged.
    for (int i = 0; i < 4; ++i)
        data[optionAt + i] = char((v.Option >> (8 * i)) & 0xFF);
    Bytes rest;
    rest.dw(v.Muster).dw(1).dw(0).str(u"m1"_s).str(u""_s).dw(0).dw(1).str(u""_s).str(u"d2"_s);
    rest.dw(v.Dateien).str(u"kopiert.txt"_s).str(u"retry.txt"_s).str(u""_s).dw(1).dw(0).dw(0);
    rest.dw(v.Datum).dw(2).str(u"3"_s).str(u""_s).str(u""_s).str(u"4"_s);
    rest.dw(v.Zip).dw(1).dw(0).dw(1).str(u"*.7z"_s).dw(1000).dw(200);
    rest.dw(v.Pruefdatei).str(u"p.chk"_s).dw(1);
    rest.dw(v.Unzip).dw(1);
    return data + rest.data();
}

} // namespace

// A file written by a newer program may give its fields other meanings or places; reading it
// as a known version would fill the project with wrong values, so it is refused instead.
TEST(ProjectFile, NewerVersionsAreRefusedWithTheirNumber)
{
    model::CProjectData current;
    ASSERT_FALSE(read(projectInVersions({}), current));
    // DecompressFiles 1 comes from the last record, so with the current versions the whole file is
    // read.
    EXPECT_EQ(current.Unzip.DecompressFiles, 1);

    struct Row {
        const char *what;
        quint32 Versions::*field;
    };
    const Row rows[] = {
        {"document", &Versions::Document}, {"view", &Versions::View},       {"job", &Versions::Job},
        {"option", &Versions::Option},     {"muster", &Versions::Muster},   {"dateien", &Versions::Dateien},
        {"datum", &Versions::Datum},       {"zip", &Versions::Zip},         {"pruefdatei", &Versions::Pruefdatei},
        {"unzip", &Versions::Unzip},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        Versions versions;
        // One record version at a time is raised one above the newest known, and the error must
        // name that number.
        const quint32 newer = versions.*row.field + 1;
        versions.*row.field = newer;
        model::CProjectData project;
        const std::optional<model::ProjectFileError> error = read(projectInVersions(versions), project);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::NewerVersion);
        EXPECT_EQ(error->Version, newer);
    }
    model::CProjectData project;
    std::optional<model::ProjectFileError> error = read(projectInVersions({.View = 4}), project);
    ASSERT_TRUE(error.has_value());
    // The view version follows the 4-byte document version and the 14-byte magic line.
    EXPECT_EQ(error->Offset, 18);
    error->Path = u"/p/neu.zelv"_s;
    EXPECT_EQ(error->Message(),
              u"Die Projektdatei \"/p/neu.zelv\" kann nicht gelesen werden: Sie wurde mit einer neueren "
              u"Programmversion gespeichert (Version 4 bei Byte 18)."_s);
}

// Without the magic line a file is no project at all, whatever its first four bytes say.
TEST(ProjectFile, AHighDocumentVersionWithoutMagicLineIsNoProject)
{
    model::CProjectData project;
    // The first four characters read as a document version far above 2, yet without the magic line
    // the file is refused as no project rather than as a newer one.
    const std::optional<model::ProjectFileError> error = read(QByteArray("Hallo Welt, kein Projekt"), project);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorKind, model::ProjectFileError::Kind::NotAProject);
}
