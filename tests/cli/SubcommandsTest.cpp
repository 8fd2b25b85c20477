/*
 * Runs zelvaron-cli as a separate process through its save, show, run and retry subcommands and
 * checks exit codes, standard output and standard error. The Subcommands fixture gives each test a
 * fresh temporary folder, runs the program there with RunCliProcess and decodes both output
 * streams as UTF-8. saveAndShow pipes JSON into save and parses what show prints, so most tests go
 * through that pair. The exit codes expected are 0 for success, 1 for a run that finished with
 * errors, 2 for wrong calls, refused input or a run that cannot start, and 3 for a project file
 * that cannot be read or written.
 */
#include "CliProcess.h"
#include "JsonObjects.h"

#include "model/CProjectData.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CliResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs zelvaron-cli in a temporary folder that also holds its settings and temporary files.
class Subcommands : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    CliResult cli(const QStringList &arguments, const QByteArray &input = QByteArray()) const
    {
        const CliProcessResult run = RunCliProcess(m_dir.path(), arguments, input);
        CliResult result;
        result.exitCode = run.exitCode;
        result.out = QString::fromUtf8(run.out);
        // Output is decoded as UTF-8 so tests can search for messages with umlauts.
        result.err = QString::fromUtf8(run.err);
        return result;
    }

    // Saves `json` as a project and shows it again.
    QJsonObject saveAndShow(const QByteArray &json, const QString &name = u"p.zelv"_s) const
    {
        // EXPECT rather than ASSERT lets the helper return a value. If show fails, fromJson yields
        // an empty object, and the caller's comparison fails instead.
        const CliResult saved = cli({u"save"_s, path(name)}, json);
        EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
        const CliResult shown = cli({u"show"_s, path(name)});
        EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        return QJsonDocument::fromJson(shown.out.toUtf8()).object();
    }

    // Saving an empty object yields what a new project holds. The separate file name keeps it from
    // overwriting p.zelv.
    QJsonObject defaults() const { return saveAndShow("{}", u"defaults.zelv"_s); }

    QByteArray projectJson(const QJsonObject &object) const { return QJsonDocument(object).toJson(); }

    // A project with one job whose source is `source`, with the given options of CPageOption.
    QByteArray oneJob(const QString &source, const QJsonObject &options = {}) const
    {
        // Only the source varies between callers; the target is always ziel in the test folder.
        QJsonObject job{{u"SourceDir"_s, source}, {u"TargetDir"_s, path(u"ziel"_s)}};
        return projectJson({{u"Jobs"_s, QJsonArray{job}}, {u"CPageOption"_s, options}});
    }

    bool writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Subcommands, ShowListsEveryFieldInDeclarationOrder)
{
    // A zero-length file is shown as a project with no jobs and every default, and show exits 0.
    ASSERT_TRUE(writeFile(u"leer.zelv"_s, QByteArray()));
    const CliResult shown = cli({u"show"_s, path(u"leer.zelv"_s)});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QString names[] = {u"\"Jobs\""_s,          u"\"CPageOption\""_s,   u"\"ThreadCount\""_s,
                             u"\"OnlyArchiveBit\""_s, u"\"DeleteSourceAfterCopy\""_s, u"\"CPageMuster\""_s,
                             u"\"CPageDateien\""_s,  u"\"CPageDatum\""_s,    u"\"CPageZip\""_s,
                             u"\"CPageUnzip\""_s,    u"\"CPagePruefdatei\""_s, u"\"ChecksumEnabled\""_s};
    // indexOf finds the first occurrence, and each name must come later than the one before. A
    // missing name gives -1, which fails the check even for the first name.
    qsizetype previous = -1;
    for (const QString &name : names) {
        const qsizetype at = shown.out.indexOf(name);
        EXPECT_GT(at, previous) << name.toStdString();
        previous = at;
    }
    const QJsonObject project = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    EXPECT_EQ(project.value(u"Jobs"_s).toArray().size(), 0);
    const QJsonObject option = project.value(u"CPageOption"_s).toObject();
    // These counts fix how many fields show prints per group, for example 23 in CPageOption and 8
    // in CPageMuster. Adding or removing a field changes them.
    EXPECT_EQ(option.size(), 23);
    EXPECT_EQ(option.value(u"ThreadCount"_s), QJsonValue(1));
    EXPECT_EQ(option.value(u"CompareAfterCopy"_s), QJsonValue(true));
    EXPECT_EQ(option.value(u"LogFile"_s), QJsonValue(u""_s));
    EXPECT_EQ(project.value(u"CPageZip"_s).toObject().value(u"CompressExcludePatterns"_s),
              QJsonValue(u"*.zip, *.jpg, *.pdf, *.mpg, *.mp3, "_s));
    EXPECT_EQ(project.value(u"CPageMuster"_s).toObject().size(), 8);
    EXPECT_EQ(project.value(u"CPageDateien"_s).toObject().size(), 6);
    EXPECT_EQ(project.value(u"CPageDatum"_s).toObject().size(), 5);
    EXPECT_EQ(project.value(u"CPageZip"_s).toObject().size(), 6);
    EXPECT_EQ(project.value(u"CPageUnzip"_s).toObject().size(), 1);
    EXPECT_EQ(project.value(u"CPagePruefdatei"_s).toObject().size(), 2);
}

TEST_F(Subcommands, SaveAndShowRoundTrip)
{
    QJsonObject project = defaults();
    // The jobs carry a quote, a backslash, a non-ASCII letter and an empty source, to test
    // escaping in both directions.
    QJsonObject firstJob{{u"Active"_s, true}, {u"WithSubdirs"_s, false},
                         {u"SourceDir"_s, u"/home/jürgen/Dokumente"_s}, {u"TargetDir"_s, u"/media/\"ziel\"\\x"_s}};
    QJsonObject secondJob{{u"Active"_s, false}, {u"WithSubdirs"_s, true}, {u"SourceDir"_s, u""_s},
                          {u"TargetDir"_s, u"/b"_s}};
    project.insert(u"Jobs"_s, QJsonArray{firstJob, secondJob});
    // Every field of every group gets a value other than its default.
    for (const QString &group : project.keys()) {
        if (group == u"Jobs"_s)
            continue;
        QJsonObject members = project.value(group).toObject();
        for (const QString &field : members.keys()) {
            const QJsonValue value = members.value(field);
            // Bools are flipped, numbers raised by 2, and strings extended with an umlaut, a tab
            // and the field name. Every value therefore differs from its default, and each string
            // is distinct per field.
            if (value.isBool())
                members.insert(field, !value.toBool());
            else if (value.isDouble())
                members.insert(field, value.toInteger() + 2);
            else
                members.insert(field, value.toString() + u"wert ä\t"_s + field);
        }
        project.insert(group, members);
    }
    // The whole object must come back equal, including every group that show adds.
    EXPECT_EQ(saveAndShow(projectJson(project)), project);
}

TEST_F(Subcommands, PartialJsonKeepsTheNewProjectDefaults)
{
    // Only ThreadCount is given. Every other field, and every group left out entirely, must show
    // the values of a new project.
    const QJsonObject expected = withValue(defaults(), u"CPageOption"_s, u"ThreadCount"_s, 2);
    EXPECT_EQ(saveAndShow(R"({"CPageOption": {"ThreadCount": 2}})"), expected);

    // A job may give only some of its fields; the rest take the values checked below.
    const QJsonObject job = saveAndShow(R"({"Jobs": [{"SourceDir": "/q"}]})").value(u"Jobs"_s).toArray().at(0).toObject();
    EXPECT_EQ(job, (QJsonObject{{u"Active"_s, true}, {u"WithSubdirs"_s, true}, {u"SourceDir"_s, u"/q"_s},
                                {u"TargetDir"_s, u""_s}}));
}

TEST_F(Subcommands, ValuesOutsideTheirPageRangesAreKeptAsStored)
{
    // save accepts a negative thread count, an id beyond a page's choices, 4294967295 (2^32 − 1)
    // as a size and a zero limit. Ranges are judged when a run starts, as
    // RunThatCannotStartExitsWithTwo shows, not when saving.
    const QJsonObject shown =
        saveAndShow(R"({"CPageOption": {"ThreadCount": -7, "DateFolderFormatId": 8},
                        "CPageZip": {"CompressMinSize": 4294967295, "CompressMaxSizeMB": 0},
                        "CPageDatum": {"DateFilterMode": 9}})");
    EXPECT_EQ(shown.value(u"CPageOption"_s).toObject().value(u"ThreadCount"_s), QJsonValue(-7));
    EXPECT_EQ(shown.value(u"CPageOption"_s).toObject().value(u"DateFolderFormatId"_s), QJsonValue(8));
    EXPECT_EQ(shown.value(u"CPageZip"_s).toObject().value(u"CompressMinSize"_s), QJsonValue(4294967295LL));
    EXPECT_EQ(shown.value(u"CPageZip"_s).toObject().value(u"CompressMaxSizeMB"_s), QJsonValue(0));
    EXPECT_EQ(shown.value(u"CPageDatum"_s).toObject().value(u"DateFilterMode"_s), QJsonValue(9));
}

TEST_F(Subcommands, StoredBooleanOtherThanOneIsShownAsTrue)
{
    model::CProjectData project;
    project.Jobs.append(CListData{});
    // The bytes from WriteProject are patched in place, so the file holds a value that save itself
    // would not write.
    QByteArray bytes = model::WriteProject(project);
    // Header (26 bytes), then the job record: version, Active, WithSubdirs.
    ASSERT_EQ(bytes.mid(30, 4), QByteArray::fromHex("01000000"));
    bytes[30] = 7;
    ASSERT_TRUE(writeFile(u"sieben.zelv"_s, bytes));
    const CliResult shown = cli({u"show"_s, path(u"sieben.zelv"_s)});
    ASSERT_EQ(shown.exitCode, 0);
    const QJsonObject job =
        QJsonDocument::fromJson(shown.out.toUtf8()).object().value(u"Jobs"_s).toArray().at(0).toObject();
    EXPECT_EQ(job.value(u"Active"_s), QJsonValue(true));
}

TEST_F(Subcommands, SaveRefusesUnknownNamesAndWrongTypes)
{
    struct Row {
        QByteArray json;
        QString named;
    };
    // Each row must be refused with exit 2, and the message must name where the fault lies: a
    // group, Group.Field, Jobs[i] or Jobs[i].Field. Field names are case sensitive, and numbers
    // must be integral and fit the field: 2147483648 is 2^31, one past the largest 32-bit signed
    // value, and CompressMinSize takes 4294967295 but not -1. Strings may not hold a NUL
    // character, and null is no string. Broken JSON, a top-level array and empty input are
    // reported as JSON.
    const Row rows[] = {
        {R"({"CPageFoo": {}})", u"\"CPageFoo\""_s},
        {R"({"CPageOption": {"Foo": 1}})", u"\"CPageOption.Foo\""_s},
        {R"({"CPageOption": {"threadcount": 1}})", u"\"CPageOption.threadcount\""_s},
        {R"({"CPageOption": {"ThreadCount": "2"}})", u"\"CPageOption.ThreadCount\""_s},
        {R"({"CPageOption": {"ThreadCount": 1.5}})", u"\"CPageOption.ThreadCount\""_s},
        {R"({"CPageOption": {"ThreadCount": 2147483648}})", u"\"CPageOption.ThreadCount\""_s},
        {R"({"CPageOption": {"Autostart": 1}})", u"\"CPageOption.Autostart\""_s},
        {R"({"CPageOption": {"LogFile": null}})", u"\"CPageOption.LogFile\""_s},
        {R"({"CPageZip": {"CompressMinSize": -1}})", u"\"CPageZip.CompressMinSize\""_s},
        {R"({"CPageUnzip": true})", u"\"CPageUnzip\""_s},
        {R"({"Jobs": {}})", u"\"Jobs\""_s},
        {R"({"Jobs": [{}, 3]})", u"\"Jobs[1]\""_s},
        {R"({"Jobs": [{"Aktiv": true}]})", u"\"Jobs[0].Aktiv\""_s},
        {R"({"Jobs": [{"Active": "Ja"}]})", u"\"Jobs[0].Active\""_s},
        {R"({"Jobs": [{"SourceDir": "/q\u0000/etc"}]})", u"\"Jobs[0].SourceDir\""_s},
        {R"({"CPageOption": {"LogFile": "log\u0000.txt"}})", u"\"CPageOption.LogFile\""_s},
        {R"({"CPageOption": {"ThreadCount": 2})", u"JSON"_s},
        {R"([1, 2])", u"JSON"_s},
        {"", u"JSON"_s},
    };
    for (const Row &row : rows) {
        const CliResult result = cli({u"save"_s, path(u"neu.zelv"_s)}, row.json);
        EXPECT_EQ(result.exitCode, 2) << row.json.toStdString();
        EXPECT_TRUE(result.err.contains(row.named)) << row.json.toStdString() << " -> " << result.err.toStdString();
        // A refused save must not leave a new file behind.
        EXPECT_FALSE(QFile::exists(path(u"neu.zelv"_s))) << row.json.toStdString();
    }
}

TEST_F(Subcommands, RefusedSaveKeepsTheExistingProject)
{
    saveAndShow(R"({"CPageOption": {"ThreadCount": 3}})", u"p.zelv"_s);
    QFile file(path(u"p.zelv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A refused save into an existing file must leave its bytes untouched rather than truncate or
    // rewrite it.
    EXPECT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, R"({"CPageOption": {"Unbekannt": 1}})").exitCode, 2);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(Subcommands, SaveIntoAMissingFolderIsAProjectFileError)
{
    // The folder fehlt does not exist, so writing fails. The exit code is 3 rather than 2 because
    // the JSON itself was valid.
    const CliResult result = cli({u"save"_s, path(u"fehlt/p.zelv"_s)}, "{}");
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_TRUE(result.err.contains(u"kann nicht gespeichert werden"_s)) << result.err.toStdString();
}

TEST_F(Subcommands, RunOfANormalProjectPrintsTheMessagesAndSucceeds)
{
    ASSERT_TRUE(QDir().mkpath(path(u"quelle"_s)));
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, oneJob(path(u"quelle"_s))).exitCode, 0);
    const CliResult run = cli({u"run"_s, path(u"p.zelv"_s)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A run over an empty source succeeds. Starte Job 0 shows that jobs are numbered from 0, and
    // standard output carries no carriage return.
    EXPECT_TRUE(run.out.contains(u"*** Fertig ***"_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"Starte Job 0"_s)) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(u'\r'));
}

TEST_F(Subcommands, RunThatCannotStartExitsWithTwo)
{
    ASSERT_TRUE(QDir().mkpath(path(u"quelle"_s)));
    const QJsonObject inactive{{u"Active"_s, false}, {u"SourceDir"_s, path(u"quelle"_s)}};
    struct Row {
        const char *name;
        QByteArray json;
        QString message;
    };
    // save accepts every row here, and only run rejects them. The rows are no job, only an
    // inactive job, a missing source, ThreadCount 4 (reported with the value quoted) and
    // CompressMaxSizeMB 4096.
    const Row rows[] = {
        {"no job", "{}", LoadStr(TextId::StartCheckFailed)},
        {"only an inactive job", projectJson({{u"Jobs"_s, QJsonArray{inactive}}}), LoadStr(TextId::StartCheckFailed)},
        {"missing source", oneJob(path(u"fehlt"_s)), LoadStr(TextId::StartCheckFailed)},
        {"thread count out of range", oneJob(path(u"quelle"_s), {{u"ThreadCount"_s, 4}}), u"\"ThreadCount\": 4"_s},
        {"compression bound out of range", projectJson({{u"CPageZip"_s, QJsonObject{{u"CompressMaxSizeMB"_s, 4096}}}}),
         u"\"CompressMaxSizeMB\""_s},
    };
    for (const Row &row : rows) {
        ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, row.json).exitCode, 0) << row.name;
        const CliResult run = cli({u"run"_s, path(u"p.zelv"_s)});
        EXPECT_EQ(run.exitCode, 2) << row.name;
        QString expected = row.message;
        // Texts from LoadStr use CRLF while the program writes LF to standard error, so the
        // expected text is converted before searching.
        expected.replace(u"\r\n"_s, u"\n"_s);
        EXPECT_TRUE(run.err.contains(expected)) << row.name << ": " << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(u"*** Fertig ***"_s)) << row.name;
    }
}

TEST_F(Subcommands, WrongArgumentsExitWithTwo)
{
    // Each call is malformed: a missing or extra argument, an unknown option, an unknown
    // subcommand, or /msg_ok=gut in the place of an option. Each must exit 2 and print the usage
    // text.
    const QStringList calls[] = {
        {u"run"_s},
        {u"run"_s, u"a.zelv"_s, u"b.zelv"_s},
        {u"run"_s, u"-x"_s, u"a.zelv"_s},
        {u"show"_s},
        {u"save"_s},
        {u"retry"_s, u"a.zelv"_s, u"k.txt"_s, u"noch.txt"_s},
        {u"kopieren"_s, u"a.zelv"_s},
        {u"run"_s, u"/msg_ok=gut"_s, u"a.zelv"_s},
    };
    for (const QStringList &call : calls) {
        const CliResult result = cli(call);
        EXPECT_EQ(result.exitCode, 2) << call.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(u"Aufruf:"_s)) << call.join(u' ').toStdString();
    }
    const CliResult help = cli({u"--help"_s});
    // --help prints the usage to standard output and exits 0.
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(u"zelvaron-cli retry [--json] PROJEKT.zelv [KOPIERDATEI]"_s));
}

TEST_F(Subcommands, UnreadableProjectExitsWithThree)
{
    model::CProjectData project;
    project.Jobs.append(CListData{});
    const QByteArray valid = model::WriteProject(project);
    QByteArray wrongMagic = valid;
    // Changing byte 4 makes the file fail the validity check, and cutting the file in half leaves
    // it incomplete.
    wrongMagic[4] = 'X';
    ASSERT_TRUE(writeFile(u"falsch.zelv"_s, wrongMagic));
    ASSERT_TRUE(writeFile(u"kurz.zelv"_s, valid.left(valid.size() / 2)));
    struct Row {
        QString file;
        QString message;
    };
    const Row rows[] = {
        {u"falsch.zelv"_s, u"Keine gültige Projektdatei."_s},
        {u"kurz.zelv"_s, u"Die Projektdatei"_s},
        {u"fehlt.zelv"_s, u"kann nicht geöffnet werden"_s},
    };
    for (const Row &row : rows) {
        // Every command that reads a project must report the same error with exit 3 and print
        // nothing to standard output.
        for (const QString &command : {u"run"_s, u"show"_s, u"retry"_s}) {
            const CliResult result = cli({command, path(row.file)});
            EXPECT_EQ(result.exitCode, 3) << command.toStdString() << " " << row.file.toStdString();
            EXPECT_TRUE(result.err.contains(row.message)) << command.toStdString() << ": " << result.err.toStdString();
            EXPECT_TRUE(result.out.isEmpty()) << command.toStdString();
        }
    }
}

TEST_F(Subcommands, RetryNeedsAReadableKopierdatei)
{
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, "{}").exitCode, 0);
    // Without a file argument, retry uses the project's RetryListFile. A project saved from {} has
    // none, so retry exits 2 with NoRetryList.
    const CliResult none = cli({u"retry"_s, path(u"p.zelv"_s)});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.contains(LoadStr(TextId::NoRetryList))) << none.err.toStdString();

    // A named file that does not exist is refused before any run starts, and the message names it.
    const CliResult missing = cli({u"retry"_s, path(u"p.zelv"_s), path(u"fehlt.txt"_s)});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(path(u"fehlt.txt"_s))) << missing.err.toStdString();
    EXPECT_FALSE(missing.out.contains(u"*** Fertig ***"_s));
}

// A Kopierdatei written by an editor in UTF-8 has no pair the program can read; the run would
// "succeed" without copying anything.
TEST_F(Subcommands, RetryRefusesAKopierdateiThatIsNoUtf16Text)
{
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, "{}").exitCode, 0);
    QFile kopierdatei(path(u"utf8.txt"_s));
    ASSERT_TRUE(kopierdatei.open(QIODevice::WriteOnly));
    kopierdatei.write(u"/q/Bücher.txt|/z/Bücher.txt\r\n"_s.toUtf8());
    kopierdatei.close();
    const CliResult result = cli({u"retry"_s, path(u"p.zelv"_s), path(u"utf8.txt"_s)});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(path(u"utf8.txt"_s))) << result.err.toStdString();
    EXPECT_FALSE(result.out.contains(u"*** Fertig ***"_s));
}

TEST_F(Subcommands, RetryRunsTheGivenOrTheProjectsKopierdatei)
{
    // The file holds only two bytes and no entries, which is enough to pass as a readable
    // Kopierdatei for both calls.
    ASSERT_TRUE(writeFile(u"kopierdatei.txt"_s, QByteArray("\xFF\xFE", 2)));
    const QJsonObject dateien{{u"RetryListFile"_s, path(u"kopierdatei.txt"_s)}};
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, projectJson({{u"CPageDateien"_s, dateien}})).exitCode, 0);
    // The first call takes the project's RetryListFile; the second names the same file on the
    // command line.
    const QStringList calls[] = {{u"retry"_s, path(u"p.zelv"_s)},
                                 {u"retry"_s, path(u"p.zelv"_s), path(u"kopierdatei.txt"_s)}};
    for (const QStringList &call : calls) {
        // The run deletes the project's Kopierdatei at its start; it is made anew each time.
        ASSERT_TRUE(writeFile(u"kopierdatei.txt"_s, QByteArray("\xFF\xFE", 2)));
        const CliResult result = cli(call);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.out.contains(u"*** Fertig ***"_s)) << result.out.toStdString();
    }
}

TEST_F(Subcommands, SavedProjectBacksUpARealTree)
{
    QByteArray binary;
    // Because 7 and 256 share no factor, char(i * 7) cycles through every byte value, so the copy
    // is checked on binary data and not only on text.
    for (int i = 0; i < 300000; ++i)
        binary.append(char(i * 7));
    const struct {
        QString name;
        QByteArray content;
    } files[] = {
        {u"quelle/a.txt"_s, "Inhalt A\n"},
        {u"quelle/Unterordner/Größe ü.txt"_s, "Umlaute im Namen\n"},
        {u"quelle/Unterordner/tief/daten.bin"_s, binary},
        {u"quelle/entwurf.tmp"_s, "nicht sichern\n"},
    };
    for (const auto &file : files) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(file.name)).path()));
        ASSERT_TRUE(writeFile(file.name, file.content));
    }
    // CompareAfterCopy and a check file with checksums are switched on, and the pattern *.tmp must
    // keep entwurf.tmp out of the target.
    const QJsonObject project{
        {u"Jobs"_s, QJsonArray{QJsonObject{{u"SourceDir"_s, path(u"quelle"_s)}, {u"TargetDir"_s, path(u"ziel"_s)}}}},
        {u"CPageOption"_s, QJsonObject{{u"CompareAfterCopy"_s, true}, {u"LogFile"_s, path(u"protokoll.txt"_s)}}},
        {u"CPageMuster"_s, QJsonObject{{u"FileExcludeEnabled"_s, true}, {u"FileExcludePatterns"_s, u"*.tmp"_s}}},
        {u"CPagePruefdatei"_s,
         QJsonObject{{u"CheckFile"_s, path(u"pruefdatei.txt"_s)}, {u"ChecksumEnabled"_s, true}}},
    };
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, projectJson(project)).exitCode, 0);

    const CliResult run = cli({u"run"_s, path(u"p.zelv"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    for (const auto &file : files) {
        QString target = file.name;
        // Each expected copy is the source path with quelle/ replaced by ziel/, so the subfolders
        // and the umlaut name must be recreated.
        target.replace(u"quelle/"_s, u"ziel/"_s);
        QFile copy(path(target));
        if (file.name.endsWith(u".tmp"_s)) {
            EXPECT_FALSE(copy.exists()) << target.toStdString();
            continue;
        }
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << target.toStdString();
        EXPECT_EQ(copy.readAll(), file.content) << target.toStdString();
    }
    // Both the log and the check file must have been written.
    EXPECT_GT(QFileInfo(path(u"protokoll.txt"_s)).size(), 0);
    EXPECT_GT(QFileInfo(path(u"pruefdatei.txt"_s)).size(), 0);
}

TEST_F(Subcommands, RunWithErrorLinesExitsWithOne)
{
    ASSERT_TRUE(QDir().mkpath(path(u"quelle"_s)));
    ASSERT_TRUE(writeFile(u"quelle/a.txt"_s, "a"));
    ASSERT_TRUE(writeFile(u"datei"_s, "keine Verzeichnis"));
    // The target lies below a regular file, so it cannot be created.
    const QJsonObject job{{u"SourceDir"_s, path(u"quelle"_s)}, {u"TargetDir"_s, path(u"datei/ziel"_s)}};
    ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, projectJson({{u"Jobs"_s, QJsonArray{job}}})).exitCode, 0);
    const CliResult run = cli({u"run"_s, path(u"p.zelv"_s)});
    // A run whose target cannot be created still prints *** Fertig *** but exits 1.
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"*** Fertig ***"_s));
}

// Records that cannot be kept, and a temporary folder that is not the user's own, are errors
// of the run: the exit status says so.
TEST_F(Subcommands, RecordFileFailuresExitWithOne)
{
    ASSERT_TRUE(QDir().mkpath(path(u"quelle"_s)));
    ASSERT_TRUE(writeFile(u"quelle/a.txt"_s, "a"));
    // The run's own temporary folder is tmp/Zelvaron-<effective uid> inside the test folder.
    const QString ownTemp = path(u"tmp/Zelvaron-%1"_s.arg(::geteuid()));
    struct Row {
        const char *name;
        QString copiedList;
        bool openTempToOthers;
        QString message;
        bool copied;
    };
    const Row rows[] = {
        {"copied list in a missing folder", path(u"fehlt/kopiert.txt"_s), false,
         u"Die Einträge dieses Jobs können nicht an die Datei \"%1\" angehängt werden"_s.arg(path(u"fehlt/kopiert.txt"_s)),
         true},
        {"temporary folder writable by others", path(u"kopiert.txt"_s), true,
         u"Das Kopieren wird nicht begonnen: Das temporäre Verzeichnis \"%1/\" wird nicht verwendet"_s.arg(ownTemp),
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both folders are cleared first, so each row starts without an earlier copy or an earlier
        // temporary folder.
        QDir(path(u"ziel"_s)).removeRecursively();
        QDir(ownTemp).removeRecursively();
        if (row.openTempToOthers) {
            ASSERT_TRUE(QDir().mkpath(ownTemp));
            // chmod sets the mode explicitly because the mode mkpath creates is limited by the
            // umask.
            ASSERT_EQ(::chmod(QFile::encodeName(ownTemp).constData(), 0777), 0);
        }
        // In the second row the copied list lies in the test folder itself, so only the temporary
        // folder is at fault.
        const QJsonObject project = withValue(QJsonDocument::fromJson(oneJob(path(u"quelle"_s))).object(),
                                              u"CPageDateien"_s, u"CopiedListFile"_s, row.copiedList);
        ASSERT_EQ(cli({u"save"_s, path(u"p.zelv"_s)}, projectJson(project)).exitCode, 0);
        const CliResult run = cli({u"run"_s, path(u"p.zelv"_s)});
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(row.message)) << run.out.toStdString();
        // With the missing list folder the file is still copied and only its record fails. With
        // the open temporary folder, copying never begins.
        EXPECT_EQ(QFile::exists(path(u"ziel/a.txt"_s)), row.copied);
    }
}
