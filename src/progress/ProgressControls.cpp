/*
 * Builds the run window's controls on one page widget, with all positions in dialog units measured
 * from the window's font. Up to three progress panes are stacked at the top. Below them sit the
 * message box and a summary box with time, error and skip fields and the cancel button. The
 * returned ProgressControls holds pointers to the widgets the window updates later; the page owns
 * them all.
 */
#include "progress/ProgressControls.h"

#include "progress/CFortschrittCtrl.h"
#include "progress/CMessageEdit.h"
#include "progress/DialogUnits.h"
#include "progress/ProgressControlIds.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct PaneTemplate {
    const char *name;
    int top;
};

// Top edges of the three panes in dialog units. Their order sets the pane index, and the array
// size caps the pane count.
constexpr PaneTemplate kPanes[] = {{"pane1", 7}, {"pane2", 100}, {"pane3", 194}};

// Names and places the widget and returns the same pointer, so a creation can be stored in one
// expression.
template <typename Widget> Widget *place(Widget *widget, const char *name, const QRect &rect)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

QLabel *label(QWidget *page, const DialogUnits &du, const QString &text, int x, int y)
{
    auto *widget = new QLabel(text, page);
    // The label's size comes from its text; only its position is given in dialog units.
    widget->adjustSize();
    widget->move(du.X(x), du.Y(y));
    return widget;
}

QLineEdit *field(QWidget *page, const DialogUnits &du, const char *name, int x, int y)
{
    // The summary fields are display only: read-only, outside the focus chain, and all 45 by 12
    // dialog units.
    auto *edit = new QLineEdit(page);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return place(edit, name, du.Rect(x, y, 45, 12));
}

void createSummary(ProgressControls &c, const DialogUnits &du)
{
    QWidget *page = c.Page;
    c.SummaryBox = place(new QGroupBox(ControlText(kControlSummaryBox), page), "summaryBox",
                         du.Rect(363, 286, 152, 134));
    label(page, du, LoadStr(TextId::StartTimeLabel), 370, 300);
    c.StartTime = field(page, du, "startTimeField", 462, 297);
    c.EndTimeLabel = place(new QLabel(ControlText(kControlEndTimeLabel), page), "endTimeLabel",
                           du.Rect(370, 313, 81, 8));
    c.EndTime = field(page, du, "endTimeField", 462, 311);
    label(page, du, LoadStr(TextId::DurationLabel), 370, 326);
    c.Duration = field(page, du, "durationField", 462, 325);
    auto *line = new QFrame(page);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    place(line, "separator", du.Rect(370, 342, 138, 1));
    c.ErrorLabel = label(page, du, ControlText(kControlErrorLabel), 370, 348);
    c.ErrorLabel->setObjectName(QStringLiteral("errorLabel"));
    c.ErrorCount = field(page, du, "errorField", 462, 346);
    label(page, du, LoadStr(TextId::SkippedLabel), 370, 363);
    c.Skipped = field(page, du, "skipField", 462, 361);
    c.CancelButton = place(new QPushButton(LoadStr(TextId::Cancel), page), "cancelButton",
                           du.Rect(416, 385, 50, 14));
    // Without auto-default the cancel button does not become the default button when focused, so
    // Enter does not trigger it.
    c.CancelButton->setAutoDefault(false);
}

} // namespace

ProgressControls CreateProgressControls(QWidget &window, int paneCount)
{
    ProgressControls c;
    c.Page = new QWidget(&window);
    c.Page->setObjectName(QStringLiteral("page"));
    // Unhinted, the dots of a capital umlaut ("Übersprungen") fall between two pixel rows of
    // the small dialog font and fade to nothing; hinted glyphs keep them on whole pixels.
    QFont font = c.Page->font();
    font.setHintingPreference(QFont::PreferFullHinting);
    c.Page->setFont(font);
    // Units are measured from the window's font, not from the page's hinted copy, so the layout
    // does not depend on hinting.
    const DialogUnits du(window.font());
    // A paneCount above three still builds three panes. Fewer builds fewer, and Panes is then
    // shorter than three.
    for (int i = 0; i < paneCount && i < 3; ++i)
        c.Panes.push_back(place(new CFortschrittCtrl(c.Page), kPanes[i].name, du.Rect(7, kPanes[i].top, 508, 80)));
    c.MessageFrame = place(new QGroupBox(ControlText(kControlMessageBox), c.Page), "messageFrame",
                           du.Rect(7, 286, 351, 134));
    c.MessageBox = place(new CMessageEdit(c.Page), "messageBox", du.Rect(15, 301, 337, 112));
    createSummary(c, du);
    // The page is sized to cover every control placed above: 522 by 426 dialog units.
    c.Page->resize(du.X(522), du.Y(426));
    return c;
}
