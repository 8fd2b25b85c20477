/*
 * Checks run --json and retry --json. Stdout holds nothing but one JSON object with the exit
 * status, start and end times, totals, per-job counters and record file paths. The message lines
 * go to stderr instead. Each scene comes from BackupScene, and its constants give the expected
 * counts.
 */
#include "BackupScene.h"
#include "CliProcess.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class RunJson : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString home() const { return m_dir.path(); }

    // Runs `arguments` and parses stdout, which must be nothing but one JSON object.
    QJsonObject runJson(const QStringList &arguments, int expectedExit, QByteArray *messages = nullptr) const
    {
        const CliProcessResult run = RunCliProcess(home(), arguments);
        EXPECT_EQ(run.exitCode, expectedExit) << run.err.toStdString();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_TRUE(document.isObject());
        if (messages)
            *messages = run.err;
        return document.object();
    }

private:
    QTemporaryDir m_dir;
};

void expectCounters(const QJsonObject &counters, int found, int copied, int skipped, int errors)
{
    EXPECT_EQ(counters.value(u"FilesFound"_s).toInt(), found);
    EXPECT_EQ(counters.value(u"FilesCopied"_s).toInt(), copied);
    EXPECT_EQ(counters.value(u"FilesSkipped"_s).toInt(), skipped);
    EXPECT_EQ(counters.value(u"Errors"_s).toInt(), errors);
}

TEST_F(RunJson, ARunWithAFailedAndSkippedFilesCountsThem)
{
    const BackupScene scene(home());
    ASSERT_TRUE(scene.Prepare());
    QByteArray messages;
    // The window around the run gets a second of slack on each side; the reported start and end
    // must lie inside it, in order.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QJsonObject result = runJson({u"run"_s, u"--json"_s, scene.Path(u"p.zelv"_s)}, 1, &messages);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // The message lines still reach the user, on stderr.
    EXPECT_TRUE(messages.contains("*** Fertig ***")) << messages.toStdString();
    EXPECT_EQ(result.value(u"ExitStatus"_s).toInt(), 1);
    EXPECT_FALSE(result.value(u"Cancelled"_s).toBool(true));
    const QDateTime start = QDateTime::fromString(result.value(u"Start"_s).toString(), Qt::ISODateWithMs);
    const QDateTime end = QDateTime::fromString(result.value(u"End"_s).toString(), Qt::ISODateWithMs);
    ASSERT_TRUE(start.isValid() && end.isValid()) << result.value(u"Start"_s).toString().toStdString();
    EXPECT_LE(before, start);
    EXPECT_LE(start, end);
    EXPECT_LE(end, after);
    // The duration must equal the difference of the printed times in milliseconds, divided by
    // 1000.
    EXPECT_DOUBLE_EQ(result.value(u"DurationSeconds"_s).toDouble(), double(start.msecsTo(end)) / 1000.0);

    // 5 source files minus 2 skipped leaves 3 selected; with 1 failure, 2 are copied, so found 5,
    // copied 2, skipped 2, errors 1.
    const int selected = BackupScene::kSourceFiles - BackupScene::kSkippedFiles;
    const QJsonObject total = result.value(u"Total"_s).toObject();
    expectCounters(total, BackupScene::kSourceFiles, selected - BackupScene::kFailedFiles,
                   BackupScene::kSkippedFiles, BackupScene::kFailedFiles);
    EXPECT_EQ(total.value(u"ErrorLines"_s).toInt(), BackupScene::kFailedFiles);
    EXPECT_EQ(total.value(u"DirectoriesSkipped"_s).toInt(), BackupScene::kSkippedDirectories);
    // "Inhalt A\n", "kommt nicht an\n" and "fremd\n"; the failed file's bytes are not copied.
    EXPECT_EQ(total.value(u"Bytes"_s).toInteger(), 9 + 15 + 6);
    // BytesCopied leaves out kaputt.txt's 15 bytes: 9 + 6 = 15.
    EXPECT_EQ(total.value(u"BytesCopied"_s).toInteger(), 9 + 6);

    const QJsonArray jobs = result.value(u"Jobs"_s).toArray();
    ASSERT_EQ(jobs.size(), 1);
    const QJsonObject job = jobs.at(0).toObject();
    EXPECT_EQ(job.value(u"Index"_s).toInt(-1), 0);
    EXPECT_EQ(job.value(u"SourceDir"_s).toString(), scene.Path(u"quelle"_s));
    EXPECT_EQ(job.value(u"TargetDir"_s).toString(), scene.Path(u"ziel"_s));
    expectCounters(job, BackupScene::kSourceFiles, selected - BackupScene::kFailedFiles, BackupScene::kSkippedFiles,
                   BackupScene::kFailedFiles);

    const QJsonObject records = result.value(u"RecordFiles"_s).toObject();
    const struct {
        QString key;
        QString file;
    } rows[] = {
        {u"LogFile"_s, u"protokoll.txt"_s},         {u"CopiedListFile"_s, u"kopiert.txt"_s},
        {u"RetryListFile"_s, u"kopierdatei.txt"_s}, {u"SkippedListFile"_s, u"uebersprungen.txt"_s},
        {u"CheckFile"_s, u"pruefdatei.txt"_s},
    };
    for (const auto &row : rows) {
        // Each reported path must equal the configured one, and that file must exist after the
        // run.
        EXPECT_EQ(records.value(row.key).toString(), scene.Path(row.file)) << row.key.toStdString();
        EXPECT_TRUE(QFile::exists(records.value(row.key).toString())) << row.key.toStdString();
    }
}

TEST_F(RunJson, ARetryRunReportsTheSameWayAndItsStatusStaysTheExitStatus)
{
    const BackupScene scene(home());
    ASSERT_TRUE(scene.Prepare());
    // A plain run first puts kaputt.txt in the retry list, since its target is still blocked.
    ASSERT_EQ(RunCliProcess(home(), {u"run"_s, scene.Path(u"p.zelv"_s)}).exitCode, 1);

    // --json after the project path is accepted just as before it.
    const QJsonObject again = runJson({u"retry"_s, scene.Path(u"p.zelv"_s), u"--json"_s}, 1);
    EXPECT_TRUE(again.value(u"RetryRun"_s).toBool());
    // Only the one listed pair is tried, so found is 1, and it fails again: copied 0, skipped 0,
    // errors 1.
    expectCounters(again.value(u"Total"_s).toObject(), 1, 0, 0, 1);

    // Removing the blocking directory lets the next retry copy kaputt.txt and its 15 bytes.
    ASSERT_TRUE(QDir(scene.Path(u"ziel/kaputt.txt"_s)).removeRecursively());
    const QJsonObject fixed = runJson({u"retry"_s, u"--json"_s, scene.Path(u"p.zelv"_s)}, 0);
    EXPECT_EQ(fixed.value(u"ExitStatus"_s).toInt(), 0);
    expectCounters(fixed.value(u"Total"_s).toObject(), 1, 1, 0, 0);
    EXPECT_EQ(fixed.value(u"Total"_s).toObject().value(u"BytesCopied"_s).toInteger(), 15);
}

TEST_F(RunJson, AProjectThatCannotBeReadPrintsNoObject)
{
    const CliProcessResult run = RunCliProcess(home(), {u"run"_s, u"--json"_s, home() + u"/fehlt.zelv"_s});
    // An unreadable project gives exit code 3 and no JSON at all on stdout.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.isEmpty());
}

} // namespace
