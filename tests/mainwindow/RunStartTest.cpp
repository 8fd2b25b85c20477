/*
 * Tests starting copy runs from the main window. The start check covers jobs and settings, and a
 * refused start shows a message and keeps the view's timer running. A normal run or retry run
 * opens the progress window and copies files on threads. The list stays locked until the window is
 * cancelled. WaitForRunEnd runs the event loop until both the run and its thread have finished.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CommandIds.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "support/Child.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>

namespace {

class RunStart : public MainWindowTest {
protected:
    // The path lies inside the temporary directory but is never created, so it stands for a
    // missing source or target.
    QString Missing(const QString &name) const { return temp.filePath(name); }

    // Lets the run's threads and the window work until the run has ended completely.
    void WaitForRunEnd()
    {
        // Allows at most 60 seconds before the test fails with "the run did not end".
        QDeadlineTimer deadline(60000);
        // Both conditions are checked, since the run can be over while its thread has not yet
        // exited.
        while (Frame().Progress().IsRunInProgress() || Frame().Progress().IsRunThreadAlive()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the run did not end";
            // Handling events for up to 20 ms per pass lets the threads' results reach the window.
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    bool ListButtonsEnabled() const
    {
        // Returns true as soon as any one of the six list buttons is enabled.
        for (const char *name : {"NewButton", "ChangeButton", "CopyButton", "DeleteButton", "MoveUpButton", "MoveDownButton"}) {
            if (test::Child<QPushButton>(View(), name).isEnabled())
                return true;
        }
        return false;
    }
};

struct StartCheckCase {
    const char *name;
    int active;       // active jobs, each with an existing source
    // Inactive jobs whose source does not exist; they are created with the active flag set to 0.
    int inactiveMissingSource;
    // Adds one active job whose source does not exist.
    bool activeMissingSource;
    // Adds one active job whose source exists but whose target does not.
    bool activeMissingTarget;
    // Whether the view and the Run action must allow a start.
    bool expected;
};

class StartCheck : public RunStart, public ::testing::WithParamInterface<StartCheckCase> {};

TEST_P(StartCheck, DecidesByTheActiveJobsSources)
{
    QList<CListData> jobs;
    for (int i = 0; i < GetParam().active; ++i)
        jobs.append(Job(Dir(QStringLiteral("q%1").arg(i)), Dir(QStringLiteral("z%1").arg(i))));
    for (int i = 0; i < GetParam().inactiveMissingSource; ++i)
        jobs.append(Job(Missing(QStringLiteral("fehlt%1").arg(i)), Dir(QStringLiteral("zi%1").arg(i)), 0));
    if (GetParam().activeMissingSource)
        jobs.append(Job(Missing(QStringLiteral("fehlt-aktiv")), Dir(QStringLiteral("za"))));
    if (GetParam().activeMissingTarget)
        jobs.append(Job(Dir(QStringLiteral("qa")), Missing(QStringLiteral("ziel-fehlt"))));
    OpenJobs(jobs);
    EXPECT_EQ(View().CanStartRun(), GetParam().expected);
    // Action states change only when UpdateCommandStates runs, so it is called before the Run
    // action is checked.
    Frame().UpdateCommandStates();
    EXPECT_EQ(Frame().Action(CommandId::Run)->isEnabled(), GetParam().expected);
}

// Only active jobs count, and each active source must exist. A missing target does not block. Two
// good jobs plus one active job with a missing source still fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartCheck,
    ::testing::Values(StartCheckCase{"NoJob", 0, 0, false, false, false},
                      StartCheckCase{"OnlyInactive", 0, 1, false, false, false},
                      StartCheckCase{"OneActive", 1, 0, false, false, true},
                      StartCheckCase{"InactiveMissingSourceDoesNotBlock", 1, 1, false, false, true},
                      StartCheckCase{"MissingTargetDoesNotBlock", 0, 0, false, true, true},
                      StartCheckCase{"ActiveMissingSourceBlocks", 2, 0, true, false, false}),
    [](const ::testing::TestParamInfo<StartCheckCase> &info) { return std::string(info.param.name); });

TEST_F(RunStart, FailedStartCheckShowsMessage314AndStartsNothing)
{
    OpenJobs({Job(Missing(QStringLiteral("fehlt")), Dir(QStringLiteral("z")))});
    Frame().Action(CommandId::Run)->trigger();
    View().StartRun(model::StartKind::User);
    // After both the action and StartRun, exactly one message is expected.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Entweder kein aktiver Listeneintrag vorhanden\noder nicht alle "
                                                       "Quellverzeichnisse der aktiven Einträge vorhanden."));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
    // A refused start leaves the view's timer running, as it was before.
    EXPECT_TRUE(View().IsTimerRunning());
}

TEST_F(RunStart, ThreadCountOutOfRangeStopsTheStartWithAMessage)
{
    model::CProjectData project;
    project.Jobs = {Job(Dir(QStringLiteral("q")), Dir(QStringLiteral("z")))};
    // The thread count is saved straight into the file, so no page check sees it and the start
    // check has to refuse it.
    project.Option.ThreadCount = 4;
    const QString path = temp.filePath(QStringLiteral("vier.zelv"));
    ASSERT_FALSE(model::SaveProject(path, project).has_value());
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(path));
    View().StartRun(model::StartKind::User);
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
    EXPECT_TRUE(View().IsTimerRunning());
}

TEST_F(RunStart, RunCopiesTheActiveJobsShowsTheirStatusAndFreesTheListAtTheEnd)
{
    const QString source = Dir(QStringLiteral("quelle"));
    const QString target = temp.filePath(QStringLiteral("ziel"));
    QFile file(source + QStringLiteral("/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Inhalt");
    file.close();
    // The second job is inactive and its source is missing, which must not block the run.
    OpenJobs({Job(source, target), Job(Missing(QStringLiteral("inaktiv")), target, 0)});
    Select({0});

    View().StartRun(model::StartKind::User);
    ASSERT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(Frame().Progress().IsWindowOpen());
    EXPECT_FALSE(ListButtonsEnabled());
    // While the run is in progress the view's timer is stopped, and the Run and RetryRun actions
    // are disabled.
    EXPECT_FALSE(View().IsTimerRunning());
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().Action(CommandId::Run)->isEnabled()) << "one run at a time";
    EXPECT_FALSE(Frame().Action(CommandId::RetryRun)->isEnabled());
    // A start by the user is not a batch start.
    EXPECT_EQ(Frame().Progress().Params().BatchStart, 0);

    WaitForRunEnd();
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/a.txt")));
    EXPECT_FALSE(List().CellText(0, CViewSich::ColStatus).isEmpty()) << "the run reported the job's status";
    // Even after the run has ended, the list stays locked until the progress window is closed.
    EXPECT_FALSE(ListButtonsEnabled()) << "the list stays locked while the run's window is open";

    // Cancel closes the window, unlocking the list and restarting the timer.
    Frame().Progress().Cancel();
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
    EXPECT_TRUE(ListButtonsEnabled());
    EXPECT_TRUE(View().IsTimerRunning());
}

TEST_F(RunStart, CountdownStartMarksTheRunAsBatch)
{
    OpenJobs({Job(Dir(QStringLiteral("q")), temp.filePath(QStringLiteral("z")))});
    // Accepting the countdown dialog starts the run, and a run started this way is marked as a
    // batch.
    prompts.exec = [](QDialog &) { return int(QDialog::Accepted); };
    Frame().OnStartRequest();
    ASSERT_TRUE(Frame().Progress().IsWindowOpen());
    EXPECT_EQ(Frame().Progress().Params().BatchStart, 1);
    WaitForRunEnd();
    Frame().Progress().Cancel();
}

TEST_F(RunStart, RetryRunAsksForTheKopierdateiAndReportsOneThatCannotBeOpened)
{
    OpenJobs({});
    Project().Dateien.RetryListFile = QStringLiteral("/pfad/kopierdatei.txt");
    // No open file is preset, so the dialog picks nothing; the test checks that it started at
    // RetryListFile.
    Frame().Action(CommandId::RetryRun)->trigger();
    EXPECT_EQ(prompts.openFileInitials, QStringList{QStringLiteral("/pfad/kopierdatei.txt")});
    EXPECT_TRUE(prompts.messages.empty()) << "a cancelled dialog starts nothing";

    prompts.openFile = temp.filePath(QStringLiteral("fehlt"));
    Frame().Action(CommandId::RetryRun)->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The chosen name gets ".txt" added, and the failure message names that completed path.
    EXPECT_TRUE(prompts.messages[0].text.contains(temp.filePath(QStringLiteral("fehlt.txt"))))
        << "a name without extension gets .txt";
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
}

TEST_F(RunStart, RetryRunCopiesThePairsOfTheKopierdatei)
{
    const QString source = Dir(QStringLiteral("q")) + QStringLiteral("/datei.txt");
    const QString target = Dir(QStringLiteral("z")) + QStringLiteral("/datei.txt");
    QFile data(source);
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("x");
    data.close();
    const QString list = temp.filePath(QStringLiteral("kopierdatei.txt"));
    QFile retry(list);
    ASSERT_TRUE(retry.open(QIODevice::WriteOnly));
    // One retry line holds source and target separated by '|' with a trailing '|' and CRLF.
    const QString line = source + u'|' + target + QStringLiteral("|\r\n");
    // The line is written as raw UTF-16 code units, two bytes each, in the host's byte order.
    retry.write(reinterpret_cast<const char *>(line.utf16()), line.size() * 2);
    retry.close();
    OpenJobs({});
    View().StartRetryRun(list);
    ASSERT_TRUE(Frame().Progress().IsWindowOpen());
    // A retry run is flagged in the progress parameters, and the file named in the list must
    // arrive at its target.
    EXPECT_EQ(Frame().Progress().Params().RetryRun, 1);
    WaitForRunEnd();
    Frame().Progress().Cancel();
    EXPECT_TRUE(QFile::exists(target));
}

} // namespace
