/*
 * Tests the progress pane widget through its public setters and its cells. The fixture shows a
 * real 690 by 130 pane so that repaints, font metrics and geometry are measured as drawn. The
 * tests cover four things: setters repaint a cell only when its text or colour really changes,
 * percent and action texts are derived from the values given, the first bar wraps when stepped
 * past its end, and texts too wide for their cell are elided or drawn smaller.
 */
#include "progress/CFortschrittCtrl.h"

#include "GuiTestApp.h"
#include "PaintCounter.h"
#include "progress/CStaticFortschrittControls.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window must be shown and exposed, or later updates schedule no paint events and
        // every paint count in the tests would be zero.
        pane.resize(690, 130);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        // Flushes the paints from first showing, so that the counters installed later see only the
        // paints caused by the change under test.
        QApplication::processEvents();
    }

    // Paint events of `cell` caused by `change`.
    int paintsOf(CStaticFortschrittControls &cell, const std::function<void()> &change)
    {
        // The counter is an event filter on the one cell only, so paints of sibling cells or of
        // the pane itself are not counted; processEvents delivers the queued repaint before the
        // filter is removed.
        PaintCounter counter;
        cell.installEventFilter(&counter);
        change();
        QApplication::processEvents();
        cell.removeEventFilter(&counter);
        return counter.Count();
    }

    // Declared before `pane` so that, by the order of member initialisation, the application
    // object exists before the widget is constructed.
    QApplication &app = GuiTestApp();
    CFortschrittCtrl pane;
};

} // namespace

TEST_F(PaneTest, SettersRepaintOnlyWhenTheTextChanges)
{
    CStaticFortschrittControls &source = pane.Cell(PaneChild::SourceLine);
    const QString path = QStringLiteral("/quelle/datei.txt");
    // Each setter is called twice with equal values: the first call repaints once, the second must
    // not repaint because the text or colour is unchanged.
    EXPECT_EQ(paintsOf(source, [&] { pane.SetSource(path); }), 1);
    EXPECT_EQ(paintsOf(source, [&] { pane.SetSource(path); }), 0) << "same text, no repaint";
    EXPECT_EQ(paintsOf(source, [&] { pane.SetSource(QStringLiteral("/quelle/andere.txt")); }), 1);

    CStaticFortschrittControls &error = pane.Cell(PaneChild::ErrorLine);
    EXPECT_EQ(paintsOf(error, [&] { pane.SetErrorColour(QColor(200, 0, 0)); }), 1);
    EXPECT_EQ(paintsOf(error, [&] { pane.SetErrorColour(QColor(200, 0, 0)); }), 0) << "same colour";
    // Setting the error count also builds the cell text, so 3 becomes "3 Fehler"; repeating 3
    // gives the same text and no paint.
    EXPECT_EQ(paintsOf(error, [&] { pane.SetErrorCount(3); }), 1);
    EXPECT_EQ(paintsOf(error, [&] { pane.SetErrorCount(3); }), 0);
    EXPECT_EQ(error.Text(), QStringLiteral("3 Fehler"));
}

TEST_F(PaneTest, PercentTexts)
{
    // With a total of zero no percentage can be formed and the cell stays empty; 7 of 7 gives "100
    // %", and 1 of 3 gives 33.3, shown as "33 %".
    pane.SetPercent1(5, 0);
    EXPECT_EQ(pane.Cell(PaneChild::Percent1).Text(), QString());
    pane.SetPercent1(7, 7);
    EXPECT_EQ(pane.Cell(PaneChild::Percent1).Text(), QStringLiteral("100 %"));
    pane.SetPercent2(1, 3);
    EXPECT_EQ(pane.Cell(PaneChild::Percent2).Text(), QStringLiteral("33 %"));
}

TEST_F(PaneTest, ActionLineFromTheStringTable)
{
    pane.SetAction(203);
    EXPECT_EQ(pane.Cell(PaneChild::ActionLine).Text(), LoadStr(TextId::ActionCopying));
    // Action 0 clears the line instead of loading a string.
    pane.SetAction(0);
    EXPECT_EQ(pane.Cell(PaneChild::ActionLine).Text(), QString());
}

TEST_F(PaneTest, StepBar1MovesByTenAndStartsAgainPastTheEnd)
{
    // Each step adds ten: 85 becomes 95, and a further step would pass the maximum of 100, so the
    // bar starts again and shows 5, then 15.
    pane.SetBar1Range(0, 100);
    pane.SetBar1Pos(85);
    pane.StepBar1();
    EXPECT_EQ(pane.Bar1().value(), 95);
    pane.StepBar1();
    EXPECT_EQ(pane.Bar1().value(), 5);
    pane.StepBar1();
    EXPECT_EQ(pane.Bar1().value(), 15);
}

TEST_F(PaneTest, BarPositions)
{
    pane.SetBar2Range(0, 100);
    pane.SetBar2Pos(42);
    EXPECT_EQ(pane.Bar2().value(), 42);
    pane.SetBar1Pos(100);
    EXPECT_EQ(pane.Bar1().value(), 100);
}

TEST_F(PaneTest, ColoursAndFontsOfTheCells)
{
    const struct {
        PaneChild child;
        QColor colour;
    } rows[] = {
        {PaneChild::ActionLine, QColor(0, 0, 200)}, {PaneChild::CountLine, QColor(0, 0, 200)},
        {PaneChild::SizeLine, QColor(0, 0, 200)},   {PaneChild::Percent1, QColor(0, 0, 180)},
        {PaneChild::Percent2, QColor(0, 150, 0)},   {PaneChild::SourceLine, QColor(0, 0, 0)},
        {PaneChild::SpeedLine, QColor(0, 0, 0)},
    };
    // Every listed value cell shares the background and the 11-pixel font; only the text colour
    // differs per row.
    for (const auto &row : rows) {
        SCOPED_TRACE(int(row.child));
        EXPECT_EQ(pane.Cell(row.child).TextColour(), row.colour);
        EXPECT_EQ(pane.Cell(row.child).BackgroundColour(), QColor(236, 233, 216));
        EXPECT_EQ(pane.Cell(row.child).font().pixelSize(), 11);
    }
    EXPECT_TRUE(pane.Cell(PaneChild::SourceLabel).font().bold());
    EXPECT_TRUE(pane.Cell(PaneChild::TargetLabel).font().bold());
    EXPECT_FALSE(pane.Cell(PaneChild::SourceLine).font().bold());
    EXPECT_EQ(pane.Bar1().palette().color(QPalette::Highlight), QColor(0, 0, 250));
    EXPECT_EQ(pane.Bar2().palette().color(QPalette::Highlight), QColor(0, 250, 0));
    EXPECT_EQ(pane.Cell(PaneChild::SourceLabel).Text(), LoadStr(TextId::SourceLabel));
    EXPECT_EQ(pane.Cell(PaneChild::RemainingLabel).Text(), LoadStr(TextId::RemainingTimeLabel));
}

TEST_F(PaneTest, LongSourcePathKeepsItsFileNameVisible)
{
    QString path = QStringLiteral("/daten");
    // Thirty directory levels make the path far wider than the cell, so the middle is replaced by
    // "..." while the root directory and the file name stay visible.
    for (int i = 0; i < 30; ++i)
        path += QStringLiteral("/verzeichnis-%1").arg(i);
    path += QStringLiteral("/bericht-2024.odt");
    pane.SetSource(path);
    const QString shown = pane.Cell(PaneChild::SourceLine).DisplayedText();
    EXPECT_NE(shown, path);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/daten/")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".../bericht-2024.odt"))) << shown.toStdString();
}

TEST_F(PaneTest, ALabelTooWideForItsCellIsDrawnSmallerNotCut)
{
    CStaticFortschrittControls &label = pane.Cell(PaneChild::RemainingLabel);
    const QString text = QStringLiteral("Geschätzte Restzeit (Std:Min:Sek):");
    // A label keeps its whole text and is drawn in a smaller font until its advance fits the cell
    // width.
    label.SetText(text);
    const QFont shown = label.DisplayedFont();
    EXPECT_EQ(label.DisplayedText(), text);
    EXPECT_LE(QFontMetrics(shown).horizontalAdvance(text), label.width());
    EXPECT_LE(shown.pixelSize(), 11);

    CStaticFortschrittControls &line = pane.Cell(PaneChild::RemainingLine);
    // The value cell next to it gets the same text but keeps 11 pixels and is elided instead.
    line.SetText(text);
    EXPECT_EQ(line.DisplayedFont().pixelSize(), 11) << "a value keeps its font and loses its middle";
    EXPECT_NE(line.DisplayedText(), text);
}

// A tree of hundreds of thousands of files: the count line of a job is read whole, in the
// font the pane draws with.
TEST_F(PaneTest, TheCountLineShowsSixDigitCountsWhole)
{
    CStaticFortschrittControls &count = pane.Cell(PaneChild::CountLine);
    const QString text = FormatStr(TextId::PaneFileProgress, {qint64(999999), qint64(999999)});
    pane.SetCount(text);
    EXPECT_EQ(count.DisplayedText(), text);
    EXPECT_LE(QFontMetrics(count.DisplayedFont()).horizontalAdvance(text), count.width());
}

TEST_F(PaneTest, ResizingMovesTheRightHandCells)
{
    pane.resize(900, 130);
    QApplication::processEvents();
    // At a width of 900 the error cell ends 5 pixels from the right edge: left = 900 - 5 - 90 =
    // 805.
    EXPECT_EQ(pane.Cell(PaneChild::ErrorLine).geometry(), QRect(900 - 5 - 90, 5, 90, 16));
    EXPECT_EQ(pane.Cell(PaneChild::ActionLine).width(), 900 - 10 - 395);
    // The first bar starts at 5 and leaves 45 pixels on the right beside the 5-pixel margins:
    // width 900 - 10 - 45 = 845.
    EXPECT_EQ(pane.Bar1().geometry(), QRect(5, 65, 900 - 10 - 45, 16));
}
