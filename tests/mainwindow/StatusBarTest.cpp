/*
 * Checks what the main window's status bar and the Run command's tooltip say: why a start is
 * refused, the ready text after a run, and the lock key indicators. The fixture's frame recomputes
 * command states through UpdateCommandStates after each change to the jobs. WaitForRunEnd keeps
 * the event loop going until a started run and its thread are both over.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CommandIds.h"
#include "mainwindow/MainStatusBar.h"
#include "progress/CMessageEdit.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QStatusBar>

namespace {

class StatusBar : public MainWindowTest {
protected:
    QString Message() const { return Frame().statusBar()->currentMessage(); }
    QString RunToolTip() const { return Frame().Action(CommandId::Run)->toolTip(); }

    // Polls in 20 ms event-processing slices until no run is in progress and the run thread has
    // ended, and fails once 60 seconds have passed.
    void WaitForRunEnd()
    {
        QDeadlineTimer deadline(60000);
        while (Frame().Progress().IsRunInProgress() || Frame().Progress().IsRunThreadAlive()) {
            ASSERT_FALSE(deadline.hasExpired()) << "the run did not end";
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
};

TEST_F(StatusBar, ARefusedStartSaysWhichJobAndWhyUntilItIsMended)
{
    const QString missing = temp.filePath(QStringLiteral("fehlt"));
    // Only the second job's source is missing, so the reason names that path and the 1-based job
    // number 2.
    OpenJobs({Job(Dir(QStringLiteral("q")), Dir(QStringLiteral("z"))), Job(missing, Dir(QStringLiteral("z2")))});
    // The usual tooltip is the part of that string after its first line break.
    const QString usualTip = LoadStr(32771).section(u'\n', 1);
    Frame().UpdateCommandStates();

    const QString why = FormatStr(TextId::SourceMissing, {missing, qint64(2)});
    EXPECT_FALSE(Frame().Action(CommandId::Run)->isEnabled());
    EXPECT_EQ(RunToolTip(), why);
    EXPECT_EQ(Message(), why);

    // Creating the missing folder mends the job, so the next state update enables Run again and
    // drops the reason from both places.
    Dir(QStringLiteral("fehlt"));
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Frame().Action(CommandId::Run)->isEnabled());
    EXPECT_EQ(RunToolTip(), usualTip);
    EXPECT_EQ(Message(), QString()) << "the pane shows \"Bereit\" again";
}

TEST_F(StatusBar, NoActiveJobIsNamedAsTheReasonAndAnEmptyListNeedsNone)
{
    // The third argument 0 leaves the only job inactive, which is itself the refusal reason. An
    // empty list disables Run but names no reason and keeps the usual tooltip.
    OpenJobs({Job(Dir(QStringLiteral("q")), Dir(QStringLiteral("z")), 0)});
    Frame().UpdateCommandStates();
    EXPECT_EQ(RunToolTip(), LoadStr(TextId::NoActiveJob));
    EXPECT_EQ(Message(), LoadStr(TextId::NoActiveJob));

    OpenJobs({});
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Frame().Action(CommandId::Run)->isEnabled());
    EXPECT_EQ(RunToolTip(), LoadStr(32771).section(u'\n', 1));
    EXPECT_EQ(Message(), QString());
}

TEST_F(StatusBar, TheEndOfARunBringsBackBereitAndARunWithAnUnreadDateStops)
{
    OpenJobs({Job(Dir(QStringLiteral("q")), Dir(QStringLiteral("z")))});
    // A project file may hold a date the page would have refused.
    Project().Datum.DateFilterMode = model::CPageDatum::AbsoluteRange;
    Project().Datum.DateFromText = QStringLiteral("31.02.2026");
    // A message is put into the pane beforehand, so the check at the end shows that closing the
    // run clears it.
    Frame().statusBar()->showMessage(LoadStr(32771));
    CViewData &params = Frame().Progress().Params();
    // Building the parameters reports no error, yet it hands the unread date text on to the run,
    // which then stops before any job. No totals line appears in the message box.
    ASSERT_TRUE(model::BuildRunParameters(Project(), model::StartKind::User, params) == std::nullopt);
    ASSERT_EQ(params.UnreadDateFilter, QStringLiteral("31.02.2026"));
    ASSERT_EQ(Frame().Progress().Create(), CDlgSichProgress::CreateResult::Started);
    WaitForRunEnd();
    const QString box = Frame().Progress().Controls().MessageBox->toPlainText();
    EXPECT_TRUE(box.contains(FormatStr(TextId::DateFilterNotRead, {QStringLiteral("31.02.2026")}))) << box.toStdString();
    EXPECT_FALSE(box.contains(LoadStr(TextId::RunTotals).left(10))) << "no job ran";

    Frame().Progress().Cancel();
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(Frame().findChild<QLabel *>(QStringLiteral("ReadyText"))->text(), LoadStr(TextId::Ready));
}

TEST(StatusBarIndicators, LockIndicatorsFollowTheKeyboardBesideTheMessagePane)
{
    GuiTestApp();
    QStatusBar bar;
    platform::KeyboardLocks locks;
    // The lambda captures locks by reference, so each RefreshLocks reads the current state. An off
    // lock shows empty text, an on lock shows its name, and the ready label stays beside them.
    MainStatusBar status(bar, [&] { return locks; });
    const auto text = [&](const char *name) { return bar.findChild<QLabel *>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("CapsLockIndicator"), QString());
    EXPECT_EQ(text("NumLockIndicator"), QString());
    EXPECT_EQ(text("ScrollLockIndicator"), QString());

    locks.CapsLock = true;
    locks.ScrollLock = true;
    status.RefreshLocks();
    EXPECT_EQ(text("CapsLockIndicator"), LoadStr(TextId::CapsLock));
    EXPECT_EQ(text("NumLockIndicator"), QString());
    EXPECT_EQ(text("ScrollLockIndicator"), LoadStr(TextId::ScrollLock));
    EXPECT_EQ(text("ReadyText"), LoadStr(TextId::Ready));
}

} // namespace
