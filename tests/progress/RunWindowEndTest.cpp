/*
 * Tests how a run ends in the run window. The runs are real: their jobs copy small trees, and they
 * end in different ways: cancel answered No or Yes, keys and the close box while running, exit
 * after copying, shutdown after copying, a close request while a question is open, creating a new
 * window while the old one is open, and destroying the window mid-run. The fixture records each
 * question, sound, taskbar update and host call, so the tests can check both what happened and in
 * what order.
 */
#include "RunWindowFixture.h"

#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// The message line written when the user confirms the cancel question.
const QString kUserCancel = QStringLiteral("Abbruch durch den Benutzer.");

} // namespace

TEST_F(RunWindowTest, CancelAnsweredNoLeavesTheRunAlone)
{
    AddJob();
    Start();
    answer = Answer::No;
    // The click comes while the first job's start line is being shown, so the run is still in
    // progress when the question is asked.
    AtMessage(StartLine(0), [&] { dialog->Controls().CancelButton->click(); });
    WaitForRunEnd();

    EXPECT_EQ(questions, 1);
    EXPECT_EQ(questionTexts.value(0), LoadStr(TextId::CancelRunQuestion));
    EXPECT_FALSE(BoxLines().contains(kUserCancel));
    EXPECT_TRUE(BoxLines().contains(EndLine(0, 0)));
    EXPECT_EQ(FieldText("errorField"), QStringLiteral("0"));
    // Declining the question leaves a normal run: one end line with 0 errors and the sounds of a
    // run without errors.
    EXPECT_EQ(sounds.Played(), (std::vector<RunSound>{RunSound::RunEnded, RunSound::EndedWithoutErrors}));
    EXPECT_TRUE(dialog->IsWindowOpen());
}

TEST_F(RunWindowTest, CancelAnsweredYesFinishesTheRunAndKeepsTheWindow)
{
    // One thread runs the jobs one after the other, so after the cancel the second job would have
    // to start later, and the test can check that it never does.
    dialog->Params().ThreadCount = 1;
    AddJob();
    AddJob();
    Start();
    answer = Answer::Yes;
    AtMessage(StartLine(0), [&] { dialog->Controls().CancelButton->click(); });
    WaitForRunEnd();

    const QStringList lines = BoxLines();
    EXPECT_TRUE(lines.contains(kUserCancel));
    // The interrupted listing may report an error of its own besides the cancel line.
    const int errors = dialog->ErrorCount();
    // The cancel counts as at least one error, and the end line of the first job reports exactly
    // the total count.
    EXPECT_GE(errors, 1);
    EXPECT_TRUE(lines.contains(EndLine(0, errors)));
    EXPECT_FALSE(lines.contains(StartLine(1))) << "no job starts after cancelling";
    EXPECT_EQ(lines.last(), LoadStr(TextId::RunDone));
    EXPECT_EQ(FieldText("errorField"), QString::number(errors));
    EXPECT_EQ(dialog->Controls().CancelButton->text(), LoadStr(TextId::Close));
    EXPECT_EQ(sounds.Played(), (std::vector<RunSound>{RunSound::RunEnded, RunSound::EndedWithErrors}));
    EXPECT_TRUE(dialog->IsWindowOpen());
    // The main view is not enabled again while the finished window is still open.
    EXPECT_FALSE(host.log.contains(QStringLiteral("EnableView")));

    // After the run the same button closes the window without a question, enables the main view,
    // empties the job list and gives the taskbar a final Over state.
    dialog->Controls().CancelButton->click();
    EXPECT_EQ(questions, 1) << "after the run the button closes without asking";
    EXPECT_FALSE(dialog->IsWindowOpen());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(host.log.contains(QStringLiteral("EnableView")));
    EXPECT_FALSE(host.log.contains(QStringLiteral("CloseMainWindow")));
    EXPECT_TRUE(dialog->Params().Jobs.empty());
    ASSERT_FALSE(taskbar->shown.empty());
    EXPECT_EQ(taskbar->shown.back().state, RunProgress::Over);
    EXPECT_TRUE(dialog->CanStartRun());
}

TEST_F(RunWindowTest, EscapeAndTheCloseBoxAskWhileRunningEnterDoesNothing)
{
    AddJob();
    Start();
    answer = Answer::No;
    AtMessage(StartLine(0), [&] {
        // Neither Return nor Enter asks anything while running; Escape and the close box each ask
        // once, and the answer No keeps the window visible.
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QTest::keyClick(dialog.get(), Qt::Key_Enter);
        EXPECT_EQ(questions, 0);
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_EQ(questions, 1);
        dialog->close();
        EXPECT_EQ(questions, 2);
        EXPECT_TRUE(dialog->isVisible());
    });
    WaitForRunEnd();
    EXPECT_EQ(questions, 2);

    // Once the run is over, Return still does nothing, and Escape closes without asking.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_TRUE(dialog->IsWindowOpen()) << "Enter does not close the window";
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->IsWindowOpen()) << "Escape closes it after the run";
    EXPECT_EQ(questions, 2);
}

TEST_F(RunWindowTest, ExitAfterCopyEndsTheProgramWithoutTheSaveQuestion)
{
    dialog->Params().ExitAfterCopy = true;
    AddJob();
    Start();
    WaitForRunEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsWindowOpen(); }, 10000));

    EXPECT_EQ(questions, 0);
    // Keeps only the calls that end the program, in the order they came: clear the modified flag,
    // then close the main window, then enable the view.
    const QStringList ends = host.log.filter(QRegularExpression(QStringLiteral("^(Clear|Close|Enable)")));
    EXPECT_EQ(ends, (QStringList{QStringLiteral("ClearDocumentModified"), QStringLiteral("CloseMainWindow"),
                                 QStringLiteral("EnableView")}));
    EXPECT_EQ(sounds.Played().size(), 2u) << "the sounds come before the close";
    EXPECT_FALSE(host.log.contains(QStringLiteral("RestoreMainWindow")));
}

struct ShutdownRow {
    const char *name;
    bool reboot;
    const char *action;
    int message;
};

void PrintTo(const ShutdownRow &row, std::ostream *os)
{
    *os << row.name;
}

// Runs the full window fixture once for each shutdown kind.
class RunWindowShutdown : public RunWindowTest, public ::testing::WithParamInterface<ShutdownRow> {};

TEST_P(RunWindowShutdown, ShutdownClosesTheWindowRegistersTheStatusAndKeepsTheMainWindow)
{
    const ShutdownRow &row = GetParam();
    dialog->Params().ShutdownAfterCopy = true;
    dialog->Params().RebootAfterShutdown = row.reboot;
    dialog->Params().ShowStatusAtNextStart = true;
    AddJob();
    Start();
    // Setting a shutdown turns on exit after copying while the run is created.
    EXPECT_TRUE(dialog->Params().ExitAfterCopy) << "a shutdown implies ending the program";
    answer = Answer::Yes;
    // Cancelling makes sure the run ends with at least one error, so the registered status carries
    // a count above zero.
    AtMessage(StartLine(0), [&] { dialog->Controls().CancelButton->click(); });
    WaitForRunEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->IsWindowOpen(); }, 10000));

    // The main window is not closed: no Close entry appears between clearing the modified flag and
    // starting the shutdown; the status is registered first with the error count, and the shutdown
    // comes last with the row's action word and the string loaded by the row's message number.
    const QStringList ends = host.log.filter(QRegularExpression(QStringLiteral("^(Register|Clear|Close|Enable|Start)")));
    ASSERT_GE(dialog->ErrorCount(), 1);
    EXPECT_EQ(ends, (QStringList{QStringLiteral("RegisterStatusMessage %1").arg(dialog->ErrorCount()),
                                 QStringLiteral("ClearDocumentModified"),
                                 QStringLiteral("EnableView"),
                                 QStringLiteral("StartShutdown %1 %2")
                                     .arg(QString::fromLatin1(row.action), LoadStr(row.message))}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RunWindowShutdown,
                         ::testing::Values(ShutdownRow{"PowerOff", false, "poweroff", 377},
                                           ShutdownRow{"Reboot", true, "reboot", 376}),
                         [](const ::testing::TestParamInfo<ShutdownRow> &info) { return std::string(info.param.name); });

// The question is still open when the run ends and asks the window to close: the answer no
// longer cancels anything, and the window closes once the question is gone.
TEST_F(RunWindowTest, ACloseRequestWaitsForAnOpenQuestion)
{
    dialog->Params().ExitAfterCopy = true;
    AddJob();
    Start();
    answer = Answer::Yes;
    bool openWhenAnswered = false;
    // Runs inside the question: it waits until the run thread has ended, then lets the resulting
    // close request be handled, and records that the window is still open at that moment.
    whileAsking = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->IsRunThreadAlive(); }, 100000));
        QApplication::processEvents();
        openWhenAnswered = dialog->IsWindowOpen();
    };
    // Cancel is queued on the window's event loop, so the question opens from there while the test
    // waits.
    QTimer::singleShot(0, dialog.get(), [&] { dialog->Cancel(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions == 1 && !dialog->IsWindowOpen(); }, 100000));

    EXPECT_TRUE(openWhenAnswered);
    // Once the run is over, a Yes no longer cancels anything, so no cancel error is added, and the
    // delayed close happens exactly once.
    EXPECT_EQ(dialog->ErrorCount(), 0) << "the late Ja cancelled nothing";
    EXPECT_EQ(host.log.count(QStringLiteral("CloseMainWindow")), 1);
}

TEST_F(RunWindowTest, CreatingAgainClosesTheFinishedWindowFirst)
{
    AddJob();
    Start();
    EXPECT_FALSE(dialog->CanStartRun());
    // A second Create during the run starts nothing and tells the caller that the earlier run is
    // still ending.
    EXPECT_EQ(dialog->Create(), CDlgSichProgress::CreateResult::PreviousRunEnding);
    WaitForRunEnd();
    EXPECT_FALSE(dialog->CanStartRun()) << "the window is still open";

    AddJob();
    Start();
    // Starting again closes the finished window first, which enables the view exactly once, and
    // the new window starts with empty fields.
    EXPECT_EQ(host.log.count(QStringLiteral("EnableView")), 1);
    EXPECT_EQ(FieldText("errorField"), QStringLiteral("0"));
    EXPECT_TRUE(BoxLines().isEmpty()) << "a new window starts with an empty message box";
    WaitForRunEnd();
    EXPECT_TRUE(BoxLines().contains(StartLine(0)));
}

// Should the window object go while its run is in progress, the run is cancelled and its end
// awaited without a deadlock, although run threads may be waiting for the window right then.
TEST_F(RunWindowTest, DestroyingTheWindowDuringARunCancelsAndAwaitsIt)
{
    dialog->Params().ThreadCount = 3;
    AddJob();
    AddJob();
    AddJob();
    Start();
    // Waits until the run is in progress for certain before the window object is destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return BoxLines().contains(StartLine(0)); }, 100000));
    ASSERT_TRUE(dialog->IsRunInProgress());
    dialog.reset();
    // Destroying the window cancels and awaits the run: the destructor returns only after that,
    // with no sounds played and the view not enabled again.
    EXPECT_TRUE(sounds.Played().empty()) << "a run without its window ends silently";
    EXPECT_FALSE(host.log.contains(QStringLiteral("EnableView")));
}
