/*
 * Tests the run window while runs go on and after them: its size and layout for one or more
 * threads, the order of message lines, line-break handling, the skip and error fields, the routing
 * of pane events to their pane, and the effect of minimising on pane events, the title and the
 * taskbar. Some tests use real runs from the fixture; others first finish an empty run and then
 * send records through sendAsWorker, which calls a run observer from a separate thread the way a
 * worker does.
 */
#include "RunWindowFixture.h"

#include "engine/CProgressData.h"
#include "progress/CFortschrittCtrl.h"
#include "progress/CMessageEdit.h"
#include "progress/CStaticFortschrittControls.h"
#include "progress/GuiRunObserver.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/Child.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

#include <thread>

namespace {

// Sends `records` as message or pane events from a thread of its own, as a worker does, while
// the window thread keeps its event loop going.
void sendAsWorker(CDlgSichProgress &dialog, const std::function<void(IRunObserver &)> &send)
{
    // The sound log is local, so sounds triggered by these records are not mixed into the
    // fixture's log.
    SoundLog log;
    FakeSound sound(log);
    GuiRunObserver observer(dialog.Events(), sound, dialog);
    std::atomic<bool> done{false};
    // The records are sent from another thread while this thread keeps handling events every 5
    // milliseconds; a send that waits for the window can only return once its event has been
    // handled here.
    std::thread worker([&] {
        send(observer);
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    worker.join();
}

// A message record for the first pane; the skip counters matter only to the SkipCounters kind.
CProgressData messageRecord(MessageKind kind, const QString &text, int skippedFiles = 0, int skippedDirs = 0)
{
    CProgressData record;
    record.Pane = 0;
    record.Kind = kind;
    record.MessageText = text;
    record.SkippedFiles = skippedFiles;
    record.SkippedDirectories = skippedDirs;
    return record;
}

// One past the last pixel (x + width), unlike QRect::right, so right edges can be compared with
// the window width minus the margin.
int right(const QRect &r)
{
    return r.x() + r.width();
}

int bottom(const QRect &r)
{
    return r.y() + r.height();
}

QString actionLine(const CDlgSichProgress &dialog)
{
    return dialog.Controls().Panes.at(0)->Cell(PaneChild::ActionLine).Text();
}

} // namespace

class RunWindowThreads : public RunWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(RunWindowThreads, SizePanesAndLayout)
{
    const int threads = GetParam();
    dialog->Params().ThreadCount = threads;
    AddJob();
    Start();
    QString endTimeAtFirstJob = QStringLiteral("<not seen>");
    // Records the end-time field when the first job starts, to check that without an estimate it
    // is still empty.
    AtMessage(StartLine(0), [&] { endTimeAtFirstJob = FieldText("endTimeField"); });

    // Each pane adds 150 pixels to a 250 base: one thread gives 700 by 400, three give 700 by 700.
    EXPECT_EQ(dialog->size(), QSize(700, threads * 150 + 250));
    EXPECT_EQ(dialog->windowTitle(), LoadStr(TextId::RunWindowCaption));
    EXPECT_EQ(dialog->Controls().Panes.size(), threads);
    for (int i = 1; i <= 3; ++i) {
        // Panes are named from pane1 upwards, and only as many exist as threads.
        const auto *pane = dialog->findChild<CFortschrittCtrl *>(QStringLiteral("pane%1").arg(i));
        EXPECT_EQ(pane != nullptr, i <= threads) << "pane " << i;
    }
    const auto *label = &test::Child<QLabel>(*dialog, "endTimeLabel");
    EXPECT_EQ(label->text(), threads == 1 ? LoadStr(TextId::EstimatedEndLabel) : ControlText(1138));

    const ProgressControls &c = dialog->Controls();
    const int lowestPane = bottom(c.Panes.last()->geometry());
    for (const CFortschrittCtrl *pane : c.Panes)
        EXPECT_EQ(right(pane->geometry()), 695);
    EXPECT_EQ(right(c.SummaryBox->geometry()), 695);
    // The summary box ends 5 pixels above the bottom and 5 from the right, and it and the message
    // frame both start 5 pixels below the lowest pane.
    EXPECT_EQ(bottom(c.SummaryBox->geometry()), threads * 150 + 250 - 5);
    EXPECT_EQ(c.SummaryBox->y(), lowestPane + 5);
    EXPECT_EQ(c.MessageFrame->y(), lowestPane + 5);
    EXPECT_EQ(right(c.MessageFrame->geometry()), c.SummaryBox->x() - 5);
    // The message box sits inside its frame, 10 pixels in from the sides and the bottom and 15
    // from the top.
    EXPECT_EQ(c.MessageBox->geometry(), c.MessageFrame->geometry().adjusted(10, 15, -10, -10));
    EXPECT_TRUE(c.SummaryBox->geometry().contains(c.CancelButton->geometry())) << "the button moved with its box";

    WaitForRunEnd();
    if (threads > 1) {
        EXPECT_EQ(endTimeAtFirstJob, QString()) << "without an estimate the field stays empty";
    }
    // At the end the label names the end time itself, the button becomes Close, and the time
    // fields take the form HH:MM:SS; a short run lasts less than a minute.
    EXPECT_EQ(label->text(), LoadStr(TextId::EndTimeLabel));
    EXPECT_EQ(c.CancelButton->text(), LoadStr(TextId::Close));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(time.match(FieldText("startTimeField")).hasMatch()) << FieldText("startTimeField").toStdString();
    EXPECT_TRUE(time.match(FieldText("endTimeField")).hasMatch());
    EXPECT_TRUE(FieldText("durationField").startsWith(QStringLiteral("00:00:")));
    EXPECT_TRUE(dialog->IsWindowOpen()) << "the window stays until the user closes it";
}

INSTANTIATE_TEST_SUITE_P(Threads, RunWindowThreads, ::testing::Values(1, 3));

TEST_F(RunWindowTest, ResizingKeepsTheLayoutRules)
{
    dialog->Params().ThreadCount = 2;
    // Starting with no jobs still builds the two panes, which is all a layout check needs.
    Start();
    dialog->resize(900, 650);
    QApplication::processEvents();
    const ProgressControls &c = dialog->Controls();
    EXPECT_EQ(right(c.Panes[1]->geometry()), 895);
    EXPECT_EQ(bottom(c.SummaryBox->geometry()), 645);
    EXPECT_EQ(right(c.SummaryBox->geometry()), 895);
    EXPECT_EQ(right(c.MessageFrame->geometry()), c.SummaryBox->x() - 5);
    EXPECT_TRUE(c.SummaryBox->geometry().contains(c.CancelButton->geometry()));
    // Cell geometry is relative to its pane: the pane ends at 895, so the error cell starts 5 + 90
    // pixels before that, minus the pane's own x.
    EXPECT_EQ(c.Panes[1]->Cell(PaneChild::ErrorLine).geometry().x(), 895 - c.Panes[1]->x() - 5 - 90);
}

TEST_F(RunWindowTest, MessageLinesArriveInOrder)
{
    dialog->Params().ThreadCount = 1;
    AddJob();
    AddJob();
    AddJob();
    Start();
    WaitForRunEnd();

    const QStringList lines = BoxLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last(), LoadStr(TextId::RunDone));
    EXPECT_FALSE(lines.contains(QString())) << "no empty lines from trailing line breaks";
    qsizetype previous = -1;
    for (int job = 0; job < 3; ++job) {
        const qsizetype start = lines.indexOf(StartLine(job));
        const qsizetype end = lines.indexOf(EndLine(job, 0));
        ASSERT_GE(start, 0) << job;
        ASSERT_GT(end, start) << job;
        // Every start line must come after the previous job's end line, so the jobs never overlap
        // in the box.
        EXPECT_GT(start, previous);
        previous = end;
    }
    EXPECT_EQ(FieldText("errorField"), QStringLiteral("0"));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Status 0 Fertig: 0 Fehler")));
    EXPECT_TRUE(host.log.contains(QStringLiteral("Status 2 Fertig: 0 Fehler")));
}

TEST_F(RunWindowTest, TrailingLineBreaksCollapseToOne)
{
    Start();
    WaitForRunEnd();
    // The box is cleared after the empty run so that only the records sent below appear.
    dialog->Controls().MessageBox->Clear();
    sendAsWorker(*dialog, [](IRunObserver &o) {
        o.OnMessageEvent(messageRecord(MessageKind::Information, QStringLiteral("a\r\n\r\n")));
        o.OnMessageEvent(messageRecord(MessageKind::Information, QStringLiteral("b")));
        // Trailing breaks of any kind collapse to one line end, and an empty text adds no line at
        // all, so four records give three lines.
        o.OnMessageEvent(messageRecord(MessageKind::Information, QString()));
        o.OnMessageEvent(messageRecord(MessageKind::Information, QStringLiteral("c\n\r")));
    });
    EXPECT_EQ(dialog->Controls().MessageBox->toPlainText(), QStringLiteral("a\nb\nc\n"));
    // Each line is counted with CR and LF: three lines of one character each give 3 times 3 = 9.
    EXPECT_EQ(dialog->Controls().MessageBox->CharacterCount(), 9) << "three lines with CR LF each";
}

TEST_F(RunWindowTest, SkipFieldAddsTheSkipCounters)
{
    Start();
    WaitForRunEnd();
    EXPECT_EQ(FieldText("skipField"), QStringLiteral("0 / 0"));
    sendAsWorker(*dialog, [](IRunObserver &o) {
        o.OnMessageEvent(messageRecord(MessageKind::SkipCounters, QString(), 3, 1));
        // Counters are added up, files and directories separately: 3 + 2 = 5 and 1 + 0 = 1.
        o.OnMessageEvent(messageRecord(MessageKind::SkipCounters, QString(), 2, 0));
    });
    EXPECT_EQ(FieldText("skipField"), QStringLiteral("5 / 1"));
    EXPECT_EQ(FieldText("errorField"), QStringLiteral("0"));
}

TEST_F(RunWindowTest, ErrorLabelAndFieldTurnRedFromTheFirstError)
{
    Start();
    WaitForRunEnd();
    const auto *label = &test::Child<QLabel>(*dialog, "errorLabel");
    const auto *field = &test::Child<QLineEdit>(*dialog, "errorField");
    const QColor red(200, 0, 0);
    EXPECT_NE(label->palette().color(QPalette::WindowText), red);
    EXPECT_NE(field->palette().color(QPalette::Text), red);

    sendAsWorker(*dialog, [](IRunObserver &o) {
        o.OnMessageEvent(messageRecord(MessageKind::Information, QStringLiteral("Hinweis")));
    });
    EXPECT_NE(field->palette().color(QPalette::Text), red) << "an information line is no error";

    sendAsWorker(*dialog, [](IRunObserver &o) {
        // The first error turns both the label and the field red.
        o.OnMessageEvent(messageRecord(MessageKind::Error, QStringLiteral("Fehler eins\r\n")));
    });
    EXPECT_EQ(field->text(), QStringLiteral("1"));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), red);
    EXPECT_EQ(field->palette().color(QPalette::Text), red);

    sendAsWorker(*dialog, [](IRunObserver &o) {
        o.OnMessageEvent(messageRecord(MessageKind::Error, QString()));
    });
    EXPECT_EQ(field->text(), QStringLiteral("2")) << "an error without text still counts";
    EXPECT_EQ(dialog->ErrorCount(), 2);
}

TEST_F(RunWindowTest, PaneEventsFillTheAddressedPaneThroughThePaneRules)
{
    dialog->Params().ThreadCount = 2;
    Start();
    WaitForRunEnd();
    sendAsWorker(*dialog, [](IRunObserver &o) {
        CProgressData record;
        record.Pane = 1;
        // With one file done, the count line shows the file in progress as number 2 of 4; 50 of
        // 200 bytes gives 25 % in both the text and the bar.
        record.Mask = UPD_ACT_COPY | UPD_SOURCE | UPD_COUNT_FILE_OF | UPD_BAR1_BYTES | UPD_PCT1_BYTES;
        record.SourcePath = QStringLiteral("/quelle/x.dat");
        record.SelectedFiles = 4;
        record.FilesDone = 1;
        record.TotalBytes = 200;
        record.BytesDone = 50;
        record.ErrorCount = 1;
        o.OnPaneEvent(record);
        // Pane numbers are indices into the panes, so with two threads index 2 reaches no pane and
        // the record is dropped.
        record.Pane = 2; // no third pane with two threads
        record.SourcePath = QStringLiteral("/falsch");
        o.OnPaneEvent(record);
    });
    const CFortschrittCtrl &pane = *dialog->Controls().Panes[1];
    EXPECT_EQ(pane.Cell(PaneChild::ActionLine).Text(), LoadStr(TextId::ActionCopying));
    EXPECT_EQ(pane.Cell(PaneChild::SourceLine).Text(), QStringLiteral("/quelle/x.dat"));
    EXPECT_EQ(pane.Cell(PaneChild::CountLine).Text(), QStringLiteral("2 von 4 Datei(en)"));
    EXPECT_EQ(pane.Cell(PaneChild::Percent1).Text(), QStringLiteral("25 %"));
    EXPECT_EQ(pane.Bar1().value(), 25);
    EXPECT_EQ(pane.Cell(PaneChild::ErrorLine).Text(), QStringLiteral("1 Fehler"));
    EXPECT_EQ(pane.Cell(PaneChild::ErrorLine).TextColour(), QColor(200, 0, 0));
    // The first pane is left untouched by records sent to the second.
    EXPECT_EQ(dialog->Controls().Panes[0]->Cell(PaneChild::SourceLine).Text(), QString());
}

class RunWindowMinimized : public RunWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RunWindowMinimized, AMinimizedWindowGetsNoPaneEventsButEveryMessage)
{
    const bool minimized = GetParam();
    dialog->Params().StartMinimized = minimized;
    AddJob();
    Start();
    EXPECT_EQ(dialog->isMinimized(), minimized);
    EXPECT_EQ(host.log.contains(QStringLiteral("MinimizeMainWindow")), minimized);
    WaitForRunEnd();

    // A window started minimised never gets pane events, so the action line stays empty, while
    // every message line still arrives.
    EXPECT_EQ(actionLine(*dialog), minimized ? QString() : LoadStr(TextId::ActionDone));
    const QStringList lines = BoxLines();
    EXPECT_TRUE(lines.contains(StartLine(0)));
    EXPECT_TRUE(lines.contains(EndLine(0, 0)));
    EXPECT_EQ(lines.last(), LoadStr(TextId::RunDone));
    EXPECT_FALSE(dialog->isMinimized()) << "the end of the run restores the windows";
    EXPECT_FALSE(host.minimized);
}

INSTANTIATE_TEST_SUITE_P(StartMinimized, RunWindowMinimized, ::testing::Bool());

TEST_F(RunWindowTest, MinimizingTheWindowTakesTheMainWindowAlongAndStopsPaneEvents)
{
    AddJob();
    Start();
    WaitForRunEnd();
    CProgressData pane;
    pane.Pane = 0;
    pane.Mask = UPD_ACT_COMPARE;

    // Minimising the run window also minimises the main window.
    dialog->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(host.minimized);
    sendAsWorker(*dialog, [&](IRunObserver &o) {
        o.OnPaneEvent(pane);
        o.OnMessageEvent(messageRecord(MessageKind::Information, QStringLiteral("während minimiert")));
    });
    // The pane event sent while minimised is dropped, but the message still reaches the box.
    EXPECT_EQ(actionLine(*dialog), LoadStr(TextId::ActionDone)) << "the pane keeps what it showed";
    EXPECT_EQ(BoxLines().last(), QStringLiteral("während minimiert"));

    dialog->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(host.minimized);
    EXPECT_EQ(host.log.filter(QStringLiteral("RestoreMainWindow")).size(), 1);
    // After restoring, the same pane event is applied again.
    sendAsWorker(*dialog, [&](IRunObserver &o) { o.OnPaneEvent(pane); });
    EXPECT_EQ(actionLine(*dialog), LoadStr(TextId::ActionComparing));
}

TEST_F(RunWindowTest, ProgressOfAMinimizedMainWindowGoesToItsTitleAndTheTaskbar)
{
    dialog->Params().ThreadCount = 1;
    Start();
    WaitForRunEnd();
    RunProgress progress;
    progress.percent = 37;
    progress.threadCount = 1;
    sendAsWorker(*dialog, [&](IRunObserver &o) { o.OnRunProgress(progress); });
    // The title is changed only while the host reports its main window as minimised; the taskbar
    // gets the progress either way.
    EXPECT_TRUE(host.log.filter(QStringLiteral("Title")).isEmpty()) << "the main window is not minimised";
    host.minimized = true;
    sendAsWorker(*dialog, [&](IRunObserver &o) { o.OnRunProgress(progress); });
    EXPECT_EQ(host.log.filter(QStringLiteral("Title")), QStringList{QStringLiteral("Title 37 %")});
    ASSERT_GE(taskbar->shown.size(), 2u);
    EXPECT_EQ(taskbar->shown.back().percent, 37);
}
