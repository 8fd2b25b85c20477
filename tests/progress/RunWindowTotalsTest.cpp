/*
 * Tests what the run window shows at the end of a run, when a second run starts, and how its
 * captions are laid out. Each test queues jobs through the fixture's AddJob, calls Start, and then
 * waits with WaitForRunEnd, so every test leaves the run finished before the fixture tears down.
 * AtMessage runs a check at the moment a given line reaches the message box. The two helpers read
 * the message box and a pane's cells and bars into string lists, so whole states can be compared
 * at once.
 */
#include "RunWindowFixture.h"

#include "engine/CUtil.h"
#include "progress/CFortschrittCtrl.h"
#include "progress/CMessageEdit.h"
#include "progress/CStaticFortschrittControls.h"
#include "progress/ProgressControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The line before the closing "*** Fertig ***".
QString lineBeforeTheEnd(const QStringList &lines)
{
    // A box with fewer than two lines gives an empty string, so the comparison fails instead of
    // indexing out of range.
    return lines.size() < 2 ? QString() : lines[lines.size() - 2];
}

// What a pane shows; a clean pane shows nothing and both bars at 0.
QStringList paneTexts(const CFortschrittCtrl &pane)
{
    QStringList texts;
    // Nine cell texts and then the two bar values give eleven entries: indices 0 to 8 are the
    // cells, 9 is Bar1 and 10 is Bar2.
    for (PaneChild child : {PaneChild::ActionLine, PaneChild::CountLine, PaneChild::SizeLine, PaneChild::SourceLine,
                            PaneChild::TargetLine, PaneChild::Percent1, PaneChild::Percent2,
                            PaneChild::RemainingLine, PaneChild::SpeedLine})
        texts << pane.Cell(child).Text();
    texts << QString::number(pane.Bar1().value()) << QString::number(pane.Bar2().value());
    return texts;
}

} // namespace

TEST_F(RunWindowTest, TheEndOfATwoJobRunAddsTheTotalsOfTheWholeRun)
{
    AddJob();
    AddJob();
    Start();
    WaitForRunEnd();

    // Two jobs of three files (54 bytes) in two directories each; the pane keeps its last job.
    const QString totals = FormatStr(TextId::RunTotals, {qint64(6), qint64(4), CUtil::FormatFileSize(108), qint64(0)});
    EXPECT_EQ(lineBeforeTheEnd(BoxLines()), totals);
    EXPECT_EQ(BoxLines().last(), LoadStr(TextId::RunDone));
    // The totals appear exactly once, so they are written for the run and not once per job.
    EXPECT_EQ(BoxLines().count(totals), 1);
    // The pane still shows the last job's "3 of 3" files rather than a sum over both jobs.
    EXPECT_EQ(dialog->Controls().Panes.at(0)->Cell(PaneChild::CountLine).Text(),
              FormatStr(TextId::PaneFileProgress, {qint64(3), qint64(3)}));
}

TEST_F(RunWindowTest, ASecondRunStartsFromCleanPanesAndCounters)
{
    AddJob();
    Start();
    WaitForRunEnd();
    // Eleven empty strings, one for each entry that paneTexts returns.
    const QStringList clean(11, QString());
    QStringList atSecondStart;
    // Without this guard, the later comparison could pass on a pane that the first run never
    // filled.
    ASSERT_NE(paneTexts(*dialog->Controls().Panes.at(0)), clean) << "the first run filled the pane";

    AddJob();
    Start();
    // The pane is captured when job 0's start line reaches the box, before the second run has
    // written into the pane.
    AtMessage(StartLine(0), [&] { atSecondStart = paneTexts(*dialog->Controls().Panes.at(0)); });
    WaitForRunEnd();

    QStringList expected = clean;
    // The bars read "0" and not empty, because QString::number turns a bar value of 0 into "0".
    expected[9] = QStringLiteral("0");
    expected[10] = QStringLiteral("0");
    EXPECT_EQ(atSecondStart, expected);
    EXPECT_EQ(FieldText("errorField"), QStringLiteral("0"));
    // The skip field resets to "0 / 0", two counters in one text.
    EXPECT_EQ(FieldText("skipField"), QStringLiteral("0 / 0"));
}

TEST_F(RunWindowTest, BothBarsSayWhatTheyShow)
{
    AddJob();
    Start();
    const CFortschrittCtrl &pane = *dialog->Controls().Panes.at(0);
    // Bar1 carries the job tip and Bar2 the file tip; swapping the bars would fail both checks.
    EXPECT_EQ(pane.Bar1().toolTip(), LoadStr(TextId::JobBarToolTip));
    EXPECT_EQ(pane.Bar2().toolTip(), LoadStr(TextId::FileBarToolTip));
    WaitForRunEnd();
}

// Every caption of the window is a text of the string table, and every one is drawn whole:
// its box is as high as the font's full height (an umlaut's dots sit above the capitals) and
// as wide as the text, and no other control covers part of it.
TEST_F(RunWindowTest, EveryCaptionIsATableTextShownWhole)
{
    AddJob();
    Start();
    // The allowed captions come from both tables: five texts from LoadStr and two control captions
    // from ControlText.
    const QStringList table{LoadStr(TextId::StartTimeLabel), LoadStr(TextId::DurationLabel), LoadStr(TextId::SkippedLabel),
                            LoadStr(TextId::EstimatedEndLabel), LoadStr(TextId::EndTimeLabel), ControlText(kControlEndTimeLabel),
                            ControlText(kControlErrorLabel)};
    QStringList captions;
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        // Labels with no text are value fields that the run fills in, so they are skipped.
        if (label->text().isEmpty())
            continue;
        captions << label->text();
        EXPECT_TRUE(table.contains(label->text())) << label->text().toStdString();
        EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height()) << label->text().toStdString();
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
        for (const QWidget *other : dialog->Controls().Page->findChildren<QWidget *>()) {
            // Only visible siblings of the label count. Group boxes are skipped because they
            // enclose their labels, and widgets 2 px high or less are skipped as well.
            if (other == label || other->parentWidget() != label->parentWidget() || qobject_cast<const QGroupBox *>(other)
                || !other->isVisible() || other->geometry().height() <= 2)
                continue;
            EXPECT_FALSE(other->geometry().intersects(label->geometry()))
                << label->text().toStdString() << " is covered by " << other->objectName().toStdString();
        }
    }
    // This caption starts with an umlaut, so the full-height check above is known to have run on
    // one.
    EXPECT_TRUE(captions.contains(QStringLiteral("Übersprungen (Dat./Verz.)")));
    const CFortschrittCtrl &pane = *dialog->Controls().Panes.at(0);
    for (PaneChild child : {PaneChild::SourceLabel, PaneChild::TargetLabel, PaneChild::RemainingLabel,
                            PaneChild::SpeedLabel}) {
        const CStaticFortschrittControls &cell = pane.Cell(child);
        EXPECT_TRUE(QStringList({LoadStr(TextId::SourceLabel), LoadStr(TextId::TargetLabel), LoadStr(TextId::RemainingTimeLabel),
                                 LoadStr(TextId::SpeedLabel)})
                        .contains(cell.Text()));
        EXPECT_GE(cell.height(), QFontMetrics(cell.DisplayedFont()).height()) << cell.Text().toStdString();
        // Compares the drawn text with the set text, so a cell too narrow for its label fails even
        // when its height is right.
        EXPECT_EQ(cell.DisplayedText(), cell.Text()) << "a label is never shortened";
    }
    EXPECT_EQ(dialog->Controls().CancelButton->text(), LoadStr(TextId::Cancel));
    WaitForRunEnd();
}
