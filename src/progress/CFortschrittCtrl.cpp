/*
 * A progress pane of the run window: two progress bars plus a set of text cells, all placed by
 * PaneChildGeometry and painted on a grey panel. The constructor creates the bars, fills the cell
 * array, lays everything out and then colours the count and percent cells. The setters write plain
 * text into one cell each, or map a string id or a done/total pair to text first. Bar positions
 * change through setBarPos, which repaints at once.
 */
#include "progress/CFortschrittCtrl.h"

#include "engine/PaneRules.h"
#include "progress/CStaticFortschrittControls.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <QPainter>
#include <QProgressBar>

namespace {

// The first bar advances by this much per step and wraps within its range.
constexpr int kBarStep = 10;
constexpr int kFontPixelSize = 11;
const QColor kPanelBackground(192, 192, 192);
const QColor kCountColour(0, 0, 200);
const QColor kPercent1Colour(0, 0, 180);
const QColor kPercent2Colour(0, 150, 0);

QFont paneFont(QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(kFontPixelSize);
    font.setWeight(weight);
    return font;
}

// Each bar runs from 0 to 100 until SetBar1Range or SetBar2Range changes it. The fill colour is
// set through the palette's Highlight role.
QProgressBar *createBar(QWidget *parent, const QColor &colour, int toolTipId)
{
    auto *bar = new QProgressBar(parent);
    // Two bare bars one above the other do not say which is the job and which the file.
    bar->setToolTip(LoadStr(toolTipId));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Highlight, colour);
    bar->setPalette(palette);
    return bar;
}

bool isCell(PaneChild child)
{
    // Every pane child except the two bars is a text cell.
    return child != PaneChild::Bar1 && child != PaneChild::Bar2;
}

} // namespace

CFortschrittCtrl::CFortschrittCtrl(QWidget *parent)
    : QWidget(parent)
    , m_bar1(createBar(this, QColor(0, 0, 250), TextId::JobBarToolTip))
    , m_bar2(createBar(this, QColor(0, 250, 0), TextId::FileBarToolTip))
    , m_normalFont(paneFont(QFont::Normal))
    , m_boldFont(paneFont(QFont::Bold))
{
    // The cells must exist before layoutChildren places them and before Cell() is used for
    // colouring.
    createCells();
    layoutChildren();
    Cell(PaneChild::ActionLine).SetTextColour(kCountColour);
    Cell(PaneChild::CountLine).SetTextColour(kCountColour);
    Cell(PaneChild::SizeLine).SetTextColour(kCountColour);
    Cell(PaneChild::Percent2).SetTextColour(kPercent2Colour);
    Cell(PaneChild::Percent1).SetTextColour(kPercent1Colour);
}

void CFortschrittCtrl::createCells()
{
    for (int i = 0; i < kPaneChildCount; ++i) {
        const auto child = PaneChild(i);
        if (!isCell(child))
            continue;
        const bool label = child == PaneChild::SourceLabel || child == PaneChild::TargetLabel
            || child == PaneChild::RemainingLabel || child == PaneChild::SpeedLabel;
        using Overflow = CStaticFortschrittControls::Overflow;
        // Labels shrink their font to fit, while the other cells, mostly paths, are elided
        // instead.
        auto *cell = new CStaticFortschrittControls(this, label ? Overflow::ShrinkFont : Overflow::ElidePath);
        const bool bold = child == PaneChild::SourceLabel || child == PaneChild::TargetLabel;
        cell->setFont(bold ? m_boldFont : m_normalFont);
        m_cells[size_t(i)] = cell;
    }
    // The label texts are fixed for the pane's life; all other cells start empty and are filled by
    // the setters.
    Cell(PaneChild::SourceLabel).SetText(LoadStr(TextId::SourceLabel));
    Cell(PaneChild::TargetLabel).SetText(LoadStr(TextId::TargetLabel));
    Cell(PaneChild::RemainingLabel).SetText(LoadStr(TextId::RemainingTimeLabel));
    Cell(PaneChild::SpeedLabel).SetText(LoadStr(TextId::SpeedLabel));
}

// Meant only for cell children; createCells never fills the bar slots.
CStaticFortschrittControls &CFortschrittCtrl::Cell(PaneChild child) const
{
    return *m_cells[size_t(child)];
}

void CFortschrittCtrl::layoutChildren()
{
    // All geometry is recomputed from the current size, so each resize reflows every child.
    const auto geometry = PaneChildGeometry(size());
    m_bar1->setGeometry(geometry[size_t(PaneChild::Bar1)]);
    m_bar2->setGeometry(geometry[size_t(PaneChild::Bar2)]);
    for (int i = 0; i < kPaneChildCount; ++i) {
        // The bar slots in m_cells are empty and are skipped; the bars are placed above.
        if (m_cells[size_t(i)])
            m_cells[size_t(i)]->setGeometry(geometry[size_t(i)]);
    }
}

void CFortschrittCtrl::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void CFortschrittCtrl::paintEvent(QPaintEvent *)
{
    // Filled by hand so the panel keeps its grey whatever the style's background is.
    QPainter(this).fillRect(rect(), kPanelBackground);
}

void CFortschrittCtrl::SetAction(int stringId)
{
    // String id 0 clears the action line instead of loading a string.
    SetActionText(stringId == 0 ? QString() : LoadStr(stringId));
}

void CFortschrittCtrl::SetActionText(const QString &text) { Cell(PaneChild::ActionLine).SetText(text); }
void CFortschrittCtrl::SetSource(const QString &text) { Cell(PaneChild::SourceLine).SetText(text); }
void CFortschrittCtrl::SetTarget(const QString &text) { Cell(PaneChild::TargetLine).SetText(text); }
void CFortschrittCtrl::SetCount(const QString &text) { Cell(PaneChild::CountLine).SetText(text); }
void CFortschrittCtrl::SetSize(const QString &text) { Cell(PaneChild::SizeLine).SetText(text); }
void CFortschrittCtrl::SetRemainingTime(const QString &text) { Cell(PaneChild::RemainingLine).SetText(text); }
void CFortschrittCtrl::SetSpeed(const QString &text) { Cell(PaneChild::SpeedLine).SetText(text); }
void CFortschrittCtrl::SetPercent1Text(const QString &text) { Cell(PaneChild::Percent1).SetText(text); }
void CFortschrittCtrl::SetPercent2Text(const QString &text) { Cell(PaneChild::Percent2).SetText(text); }

void CFortschrittCtrl::SetErrorCount(int errorCount)
{
    // Shares the error cell with SetErrorLine; whichever was called last decides its text.
    Cell(PaneChild::ErrorLine).SetText(FormatStr(TextId::PaneErrorCount, {qint64(errorCount)}));
}

void CFortschrittCtrl::SetErrorLine(const QString &text)
{
    Cell(PaneChild::ErrorLine).SetText(text);
}

void CFortschrittCtrl::SetErrorColour(const QColor &colour)
{
    Cell(PaneChild::ErrorLine).SetTextColour(colour);
}

void CFortschrittCtrl::SetPercent1(qint64 done, qint64 total) { SetPercent1Text(PercentText(done, total)); }
void CFortschrittCtrl::SetPercent2(qint64 done, qint64 total) { SetPercent2Text(PercentText(done, total)); }

void CFortschrittCtrl::SetBar1Range(int low, int high) { m_bar1->setRange(low, high); }
void CFortschrittCtrl::SetBar2Range(int low, int high) { m_bar2->setRange(low, high); }
void CFortschrittCtrl::SetBar1Pos(int position) { setBarPos(*m_bar1, position); }
void CFortschrittCtrl::SetBar2Pos(int position) { setBarPos(*m_bar2, position); }

void CFortschrittCtrl::StepBar1()
{
    // Example: range 0..100 at 95 steps to 105, which wraps to (105 - 0) % 100 + 0 = 5. With an
    // empty range (high equal to low) no wrap is done.
    const int low = m_bar1->minimum();
    const int high = m_bar1->maximum();
    int position = m_bar1->value() + kBarStep;
    if (position > high && high > low)
        position = (position - low) % (high - low) + low;
    setBarPos(*m_bar1, position);
}

void CFortschrittCtrl::setBarPos(QProgressBar &bar, int position)
{
    // An unchanged value skips the immediate repaint below, which would otherwise be forced on
    // every event.
    if (bar.value() == position)
        return;
    bar.setValue(position);
    bar.repaint();
}
