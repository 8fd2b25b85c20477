/*
 * Tests how RunController spreads the active jobs of a headless run over worker slots and panes,
 * and what it reports when a run ends. JobDirs and addJobs build one job per row over empty
 * temporary directories. Results are read from a RecordingObserver, whose message texts textLines
 * strips of empty entries and the totals line. GatedJobs hooks the observer so each worker blocks
 * at its start line until the test opens its gate, which lets a test fix the order in which jobs
 * end. The last two tests cover RunContext's skip counters, the display switch and the run's
 * totals line.
 */
#include "engine/CUtil.h"
#include "engine/RunContext.h"
#include "engine/RunController.h"
#include "model/CViewData.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/RecordingObserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>

namespace {

// Empty source and target directories for the jobs of one test.
class JobDirs {
public:
    // Creates the source directory; Target only builds a path and leaves creating it to the run.
    QString Source(int job) const { return make(QStringLiteral("source%1").arg(job)); }
    QString Target(int job) const { return m_dir.filePath(QStringLiteral("target%1").arg(job)); }

private:
    QString make(const QString &name) const
    {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.filePath(name);
    }
    // The temporary directory and everything under it are removed when JobDirs is destroyed.
    QTemporaryDir m_dir;
};

// Builds run parameters with one job per entry of `active`, each over empty directories.
void addJobs(CViewData &params, const JobDirs &dirs, std::initializer_list<bool> active)
{
    // The row index is used both as the job number and as the directory suffix, for inactive rows
    // too.
    int row = 0;
    for (bool a : active) {
        auto job = std::make_unique<CListData>();
        job->Active = a ? 1 : 0;
        job->SourceDir = dirs.Source(row);
        job->TargetDir = dirs.Target(row);
        params.Jobs.push_back(std::move(job));
        ++row;
    }
}

// The message lines of a run that carry text (skip-counter events have none).
// The message lines of a run without its totals line before "*** Fertig ***" (the test
// TotalsLineSpeaksForTheWholeRun looks at that one).
QStringList textLines(const RecordingObserver &observer)
{
    QStringList texts = observer.MessageTexts();
    texts.removeAll(QString());
    // The totals line is recognised by the part of the RunTotals text before its first '%'
    // placeholder, and removed only when it is second to last, just before the done line.
    const QString totals = LoadStr(TextId::RunTotals).section(u'%', 0, 0);
    if (texts.size() >= 2 && texts[texts.size() - 2].startsWith(totals))
        texts.removeAt(texts.size() - 2);
    return texts;
}

QString startLine(int job)
{
    return QStringLiteral("Starte Job %1\r\n").arg(job);
}

QString endLine(int job, int errors)
{
    return QStringLiteral("Beende Job %1  (%2 Fehler)\r\n").arg(job).arg(errors);
}

int paneOf(const RecordingObserver &observer, const QString &text)
{
    for (const auto &m : observer.Messages()) {
        if (m.text == text)
            return m.pane;
    }
    // -2 marks a text that was never sent; no test expects that pane.
    return -2;
}

void runHeadless(CViewData &params, RecordingObserver &observer)
{
    RunContext run(params, observer, Presentation::Headless);
    RunController(run).Run();
}

// Holds every worker at its start line until the test opens the job's gate, so the test
// decides the order in which jobs end.
struct GatedJobs {
    // The hook runs on the worker threads. On a job's start line it opens arrived and then blocks
    // that worker on its gate; on an end line with 0 errors it opens ended. Only jobs 0 to 7 are
    // gated.
    explicit GatedJobs(RecordingObserver &observer)
    {
        observer.SetMessageHook([this](const CProgressData &record) {
            for (int job = 0; job < int(gates.size()); ++job) {
                if (record.MessageText == startLine(job)) {
                    arrived[size_t(job)].Open();
                    gates[size_t(job)].Wait();
                }
                // A job that ends with errors never opens its ended gate.
                if (record.MessageText == endLine(job, 0))
                    ended[size_t(job)].Open();
            }
        });
    }
    std::array<Gate, 8> gates;
    std::array<Gate, 8> arrived; // opened when the job's worker reaches its start line
    std::array<Gate, 8> ended;   // opened when the job's worker sends its end line
};
} // namespace

TEST(RunController, OneThreadRunsJobsInRowOrderInTheFirstPane)
{
    JobDirs dirs;
    CViewData params;
    // With one thread, jobs run one after another, so all output goes to pane 0 in row order.
    params.ThreadCount = 1;
    addJobs(params, dirs, {true, true, true});
    RecordingObserver observer;
    runHeadless(params, observer);

    const QStringList texts = textLines(observer);
    const QStringList expected = {startLine(0), endLine(0, 0), startLine(1), endLine(1, 0),
                                  startLine(2), endLine(2, 0), LoadStr(TextId::RunDone)};
    EXPECT_EQ(texts, expected);
    for (int job = 0; job < 3; ++job)
        EXPECT_EQ(paneOf(observer, startLine(job)), 0);
    for (const auto &pane : observer.Panes())
        EXPECT_EQ(pane.pane, 0);
}

TEST(RunController, ThreeThreadsReuseTheFirstFinishedSlot)
{
    JobDirs dirs;
    CViewData params;
    params.ThreadCount = 3;
    addJobs(params, dirs, {true, true, true, true, true});
    RecordingObserver observer;
    GatedJobs gated(observer);

    RunContext run(params, observer, Presentation::Headless);
    // The controller runs on its own thread because its workers block inside the hook until this
    // thread opens their gates.
    std::thread controller([&] { RunController(run).Run(); });
    // Jobs 0, 1 and 2 hold panes 0, 1 and 2. Releasing only job 1 frees pane 1, and job 3 arriving
    // shows it took that slot. Releasing job 3 then lets job 4 take pane 1 again while jobs 0 and
    // 2 stay blocked.
    gated.gates[1].Open();
    gated.ended[1].Wait();
    gated.arrived[3].Wait();
    gated.gates[3].Open();
    gated.ended[3].Wait();
    gated.arrived[4].Wait();
    // Every gate is opened, including those of jobs already past, so no worker stays blocked and
    // join can return.
    for (Gate &gate : gated.gates)
        gate.Open();
    controller.join();

    EXPECT_EQ(paneOf(observer, startLine(0)), 0);
    EXPECT_EQ(paneOf(observer, startLine(1)), 1);
    EXPECT_EQ(paneOf(observer, startLine(2)), 2);
    EXPECT_EQ(paneOf(observer, startLine(3)), 1) << "job 3 takes the slot job 1 left";
    EXPECT_EQ(paneOf(observer, startLine(4)), 1) << "jobs 0 and 2 were still running";
    EXPECT_EQ(textLines(observer).last(), LoadStr(TextId::RunDone));
}

TEST(RunController, InactiveRowsKeepTheirJobNumbers)
{
    JobDirs dirs;
    CViewData params;
    params.ThreadCount = 2;
    // Rows 0 and 2 are inactive; rows 1 and 3 still run as jobs 1 and 3.
    addJobs(params, dirs, {false, true, false, true});
    RecordingObserver observer;
    runHeadless(params, observer);

    const QStringList texts = textLines(observer);
    EXPECT_TRUE(texts.contains(startLine(1)));
    EXPECT_TRUE(texts.contains(startLine(3)));
    EXPECT_FALSE(texts.contains(startLine(0)));
    EXPECT_FALSE(texts.contains(startLine(2)));
    std::vector<int> finishedRows;
    for (const auto &[row, text] : observer.JobStatuses()) {
        EXPECT_TRUE(row == 1 || row == 3) << row;
        if (text == QStringLiteral("Fertig: 0 Fehler"))
            finishedRows.push_back(row);
    }
    // With two threads the jobs may finish in either order, so the rows are sorted before
    // comparing.
    std::sort(finishedRows.begin(), finishedRows.end());
    EXPECT_EQ(finishedRows, (std::vector<int>{1, 3}));
}

TEST(RunController, NoActiveJobEndsAtOnce)
{
    JobDirs dirs;
    CViewData params;
    addJobs(params, dirs, {false});
    RecordingObserver observer;
    runHeadless(params, observer);

    EXPECT_EQ(textLines(observer), QStringList{LoadStr(TextId::RunDone)});
    // A run with no active job still plays the end sound and the no-errors sound.
    const std::vector<RunSound> sounds{RunSound::RunEnded, RunSound::EndedWithoutErrors};
    EXPECT_EQ(observer.Sounds(), sounds);
    EXPECT_EQ(observer.Field(RunField::CancelButton), LoadStr(TextId::Close));
    EXPECT_EQ(observer.Field(RunField::EndTimeLabel), LoadStr(TextId::EndTimeLabel));
    EXPECT_EQ(observer.Field(RunField::Duration), QStringLiteral("00:00:00"));
    EXPECT_EQ(observer.CloseRequests(), 0);
}

TEST(RunController, CancelWhileAllSlotsAreBusyStartsNoFurtherJob)
{
    JobDirs dirs;
    CViewData params;
    params.ThreadCount = 2;
    addJobs(params, dirs, {true, true, true, true});
    RecordingObserver observer;
    GatedJobs gated(observer);

    RunContext run(params, observer, Presentation::Headless);
    std::thread controller([&] { RunController(run).Run(); });
    // Both slots are held by jobs 0 and 1 when the cancel arrives, so jobs 2 and 3 never start
    // once the gates open.
    gated.arrived[0].Wait();
    gated.arrived[1].Wait();
    run.RequestCancel();
    for (Gate &gate : gated.gates)
        gate.Open();
    controller.join();

    const QStringList texts = textLines(observer);
    EXPECT_FALSE(texts.contains(startLine(2)));
    EXPECT_FALSE(texts.contains(startLine(3)));
    // Each held job ends with two errors, its listing's abort and the cancel line, giving the
    // run's total of 4.
    EXPECT_EQ(texts.count(LoadStr(TextId::CancelledByUserError)), 2);
    // The listing reports its own abort before the worker adds the cancel line.
    EXPECT_TRUE(texts.contains(endLine(0, 2)));
    EXPECT_TRUE(texts.contains(endLine(1, 2)));
    EXPECT_EQ(texts.last(), LoadStr(TextId::RunDone));
    EXPECT_EQ(run.ErrorCount(), 4);
    const std::vector<RunSound> sounds{RunSound::RunEnded, RunSound::EndedWithErrors};
    EXPECT_EQ(observer.Sounds(), sounds);
    EXPECT_FALSE(run.IsRunning());
}

// A stop signal may arrive while the run is still being set up; it must not be forgotten.
TEST(RunController, CancelRequestedBeforeTheRunBeginsHolds)
{
    JobDirs dirs;
    CViewData params;
    addJobs(params, dirs, {true});
    QFile file(dirs.Source(0) + QStringLiteral("/datei.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    RecordingObserver observer;
    RunContext run(params, observer, Presentation::Headless);
    // The cancel is stored in the RunContext before Run, so Run starts no job and the source file
    // is never copied.
    run.RequestCancel();
    RunController(run).Run();

    EXPECT_FALSE(QFile::exists(dirs.Target(0) + QStringLiteral("/datei.txt")));
    EXPECT_EQ(textLines(observer), QStringList{LoadStr(TextId::RunDone)}) << "no job starts, the run still ends";
    EXPECT_FALSE(run.IsRunning());
}

TEST(RunController, ExitAfterCopyAsksTheWindowToClose)
{
    // With no jobs at all, ExitAfterCopy still leads to exactly one close request.
    CViewData params;
    params.ExitAfterCopy = true;
    RecordingObserver observer;
    runHeadless(params, observer);
    EXPECT_EQ(observer.CloseRequests(), 1);
}

TEST(RunContext, SkipCountersAddUpAndPaneEventsStopWhileHidden)
{
    CViewData params;
    RecordingObserver observer;
    RunContext run(params, observer, Presentation::Headless);
    CProgressData record;
    record.SkippedFiles = 3;
    record.SkippedDirectories = 1;
    // SkipCounters messages add up: 3 + 2 gives 5 skipped files and 1 + 0 gives 1 skipped
    // directory.
    run.SendMessage(record, MessageKind::SkipCounters, QString());
    record.SkippedFiles = 2;
    record.SkippedDirectories = 0;
    run.SendMessage(record, MessageKind::SkipCounters, QString());
    EXPECT_EQ(run.SkippedFiles(), 5);
    EXPECT_EQ(run.SkippedDirectories(), 1);

    // While the display is off, SendPane produces no observer event; after switching it back on,
    // the same call produces one.
    run.SetDisplayEnabled(false);
    run.SendPane(record, UPD_ACT_COPY);
    EXPECT_TRUE(observer.Panes().empty());
    run.SetDisplayEnabled(true);
    run.SendPane(record, UPD_ACT_COPY);
    EXPECT_EQ(observer.Panes().size(), 1u);
}

TEST(RunController, TotalsLineSpeaksForTheWholeRun)
{
    JobDirs dirs;
    CViewData params;
    params.ThreadCount = 2;
    // Jobs 0 and 2 each get one five-byte file; the inactive row 1 adds nothing, so the totals
    // count 10 bytes.
    addJobs(params, dirs, {true, false, true});
    for (int job : {0, 2}) {
        // Each QFile is closed when it leaves scope at the end of its iteration, before the run
        // starts.
        QFile file(dirs.Source(job) + QStringLiteral("/datei.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("12345") == 5);
    }
    RecordingObserver observer;
    runHeadless(params, observer);

    QStringList texts = observer.MessageTexts();
    texts.removeAll(QString());
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.last(), LoadStr(TextId::RunDone));
    EXPECT_EQ(texts[texts.size() - 2],
              FormatStr(TextId::RunTotals, {qint64(2), qint64(2), CUtil::FormatFileSize(10), qint64(0)}));
}
