/*
 * Builds the main view: the job list with a column of job buttons at its right, and the
 * option-page tabs along the bottom, all tied to the document's project. The constructor runs its
 * steps in a fixed order, controls, list columns, pages, layout, then connections, since each step
 * uses widgets the earlier steps created. Instead of reacting to each change, a repeating timer
 * refreshes button enablement, row numbers and the title's modified marker; EnableListButtons
 * stops it while a run is shown. ShowProjectValues rebuilds the list and the pages after the
 * project is replaced, and TakePageValues pulls the pages' values back before a run.
 */
#include "mainwindow/CViewSich.h"

#include "controls/CMyListCtrl.h"
#include "controls/CMyTabCtrl.h"
#include "controls/CommandText.h"
#include "mainwindow/AppIcons.h"
#include "mainwindow/CZelvaronDoc.h"
#include "mainwindow/JobButtonStates.h"
#include "mainwindow/OptionPages.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMargin = 5;
constexpr int kGap = 10;
constexpr int kButtonSpacing = 6;
constexpr int kMoveButtonGap = 18;
constexpr int kFirstButtonId = 2001;
// Appended to the frame's window title; updateModifiedMarker finds it again by searching the title
// for this exact text.
const QString kModifiedMarker = QStringLiteral("  (*)");

} // namespace

CViewSich::CViewSich(CZelvaronDoc &doc, CDlgSichProgress &progress, IUserPrompts &prompts, QWidget *parent)
    : QWidget(parent)
    , m_doc(doc)
    , m_progress(progress)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CViewSich"));
    // The list itself refuses drops, so drags over it come to this widget, whose drag and drop
    // handlers decide by the cell under the pointer.
    setAcceptDrops(true);
    buildControls();
    setUpList();
    setUpPages();
    layoutControls();
    connectControls();
    // The timer starts at once, so the first refresh comes one interval, 250 ms, after
    // construction.
    m_timer.setInterval(TimerMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CViewSich::OnTimer);
    m_timer.start();
}

QPushButton *CViewSich::addButton(int controlId, const char *name)
{
    auto *button = new QPushButton(ControlText(controlId), this);
    button->setObjectName(QString::fromLatin1(name));
    // The tip is found by offset from the first button id: 2003 gives TipNewButton + 2, so the tip
    // texts must follow in the same order as the ids 2001 to 2007.
    button->setToolTip(CommandText::Tip(LoadStr(TextId::TipNewButton + controlId - kFirstButtonId)));
    button->setAutoDefault(false);
    return button;
}

void CViewSich::buildControls()
{
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("JobList"));
    m_new = addButton(2001, "NewButton");
    m_change = addButton(2002, "ChangeButton");
    m_copy = addButton(2003, "CopyButton");
    m_delete = addButton(2004, "DeleteButton");
    m_test = addButton(2005, "TestButton");
    QPushButton *up = addButton(2006, "MoveUpButton");
    up->setIcon(AppIcons::Get(AppIcons::Id::MoveUp));
    QPushButton *down = addButton(2007, "MoveDownButton");
    down->setIcon(AppIcons::Get(AppIcons::Id::MoveDown));
    m_up = up;
    m_down = down;
    m_tabs = new CMyTabCtrl(this);
    m_tabs->setObjectName(QStringLiteral("OptionTabs"));
    // A fixed vertical policy keeps the tabs at their size hint, so all extra height goes to the
    // list.
    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void CViewSich::setUpList()
{
    m_list->SetReportStyle();
    QStringList titles;
    for (int column = 0; column < ColumnCount; ++column)
        titles.append(LoadStr(TextId::ColumnJob + column));
    m_list->SetColumns(titles);
    // Six edit types for the six columns: number and status are read-only, Active and Subdirs are
    // check cells, source and target are text.
    m_list->SetColumnEditTypes({COL_EDIT_NONE, COL_EDIT_NONE, COL_EDIT_CHECK, COL_EDIT_CHECK, COL_EDIT_TEXT,
                                COL_EDIT_TEXT});
    m_list->SetColumnAlignment(ColJob, Qt::AlignRight);
    m_list->setAcceptDrops(false);
    // Right clicks raise customContextMenuRequested, which connectControls routes to
    // onContextMenu.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
}

void CViewSich::setUpPages()
{
    // The pages get the document, the prompts and a callback that starts a retry run through
    // StartRetryRun.
    const OptionPageContext context{m_doc, m_prompts, [this](const QString &file) { StartRetryRun(file); }};
    m_pages = CreateOptionPages(context);
    for (IOptionPage *page : m_pages)
        m_tabs->AddPage(&page->Widget());
    m_tabs->ShowPage(0);
}

// The buttons keep their size in a column at the right; the tab control keeps its height at
// the bottom and spans the width; the list takes the rest.
void CViewSich::layoutControls()
{
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(kButtonSpacing);
    for (QWidget *button : {static_cast<QWidget *>(m_new), static_cast<QWidget *>(m_change),
                            static_cast<QWidget *>(m_copy), static_cast<QWidget *>(m_delete),
                            static_cast<QWidget *>(m_test)})
        buttons->addWidget(button);
    // An extra gap separates the two move buttons from the job buttons above them.
    buttons->addSpacing(kMoveButtonGap);
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    // The stretch keeps the buttons packed at the top of their column.
    buttons->addStretch(1);

    auto *top = new QHBoxLayout;
    top->setSpacing(kGap);
    top->addWidget(m_list, 1);
    top->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kGap);
    // Stretch 1 on the upper row, and none on the tabs, gives every added height to the list.
    layout->addLayout(top, 1);
    layout->addWidget(m_tabs);
}

void CViewSich::connectControls()
{
    connect(m_new, &QPushButton::clicked, this, &CViewSich::OnNew);
    connect(m_change, &QPushButton::clicked, this, &CViewSich::OnChange);
    connect(m_copy, &QPushButton::clicked, this, &CViewSich::OnCopy);
    connect(m_delete, &QPushButton::clicked, this, &CViewSich::OnDelete);
    connect(m_test, &QPushButton::clicked, this, &CViewSich::OnTest);
    connect(m_up, &QAbstractButton::clicked, this, &CViewSich::OnMoveUp);
    connect(m_down, &QAbstractButton::clicked, this, &CViewSich::OnMoveDown);
    // Cell edits committed in the list arrive here and are written into the project by
    // onCellCommitted.
    connect(m_list, &CMyListCtrl::ModifyMyListCtrl, this, &CViewSich::onCellCommitted);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CViewSich::onContextMenu);
    connect(&m_doc, &CZelvaronDoc::ProjectReplaced, this, &CViewSich::onProjectReplaced);
}

void CViewSich::onProjectReplaced()
{
    ShowProjectValues();
}

void CViewSich::ShowProjectValues()
{
    // An open editor is discarded, not committed, because its text belongs to a row of the project
    // that is being replaced.
    m_list->FinishEditor(EditorFinish::Discard);
    // Emptying the list first makes syncRows add every row anew, so no number or status text from
    // the old project stays behind.
    m_list->setRowCount(0);
    syncRows();
    for (IOptionPage *page : m_pages)
        page->ShowValues();
}

void CViewSich::OnTimer()
{
    updateButtonStates();
    renumberRows();
    updateModifiedMarker();
}

void CViewSich::updateButtonStates()
{
    const JobButtonStates states = JobButtonStates::For(int(m_list->SelectedRows().size()), m_list->rowCount());
    m_change->setEnabled(states.Change);
    m_copy->setEnabled(states.Copy);
    m_delete->setEnabled(states.Delete);
    m_test->setEnabled(states.Test);
    m_up->setEnabled(states.MoveUp);
    m_down->setEnabled(states.MoveDown);
}

void CViewSich::renumberRows()
{
    // Numbers count from 0, so after a deletion the rows show 0, 1, ... again at the next tick.
    for (int row = 0; row < m_list->rowCount(); ++row)
        m_list->SetCellText(row, ColJob, QString::number(row));
}

void CViewSich::updateModifiedMarker()
{
    QWidget *frame = window();
    // While the frame is minimized its title is left alone; the first tick after it is restored
    // brings the marker up to date.
    if (frame->isMinimized())
        return;
    QString title = frame->windowTitle();
    const bool marked = title.contains(kModifiedMarker);
    // The contains check keeps the marker from being appended again on every tick; a title with it
    // is only changed when the modified state flips.
    if (m_doc.IsModified() && !marked) {
        frame->setWindowTitle(title + kModifiedMarker);
    } else if (!m_doc.IsModified() && marked) {
        title.remove(kModifiedMarker);
        frame->setWindowTitle(title);
    }
}

void CViewSich::EnableListButtons(ListButtons state)
{
    const bool enabled = state == ListButtons::Enabled;
    // The Test button is not in this set and keeps its state; New is enabled again only here,
    // since updateButtonStates never touches it.
    for (QWidget *button : {static_cast<QWidget *>(m_new), static_cast<QWidget *>(m_change),
                            static_cast<QWidget *>(m_copy), static_cast<QWidget *>(m_delete),
                            static_cast<QWidget *>(m_up), static_cast<QWidget *>(m_down)})
        button->setEnabled(enabled);
    if (enabled) {
        m_timer.start();
        // Refreshes at once, so Change, Copy and the others follow the selection instead of
        // staying enabled until the next tick.
        updateButtonStates();
    } else {
        m_timer.stop();
    }
}

void CViewSich::SelectPage(int index)
{
    m_tabs->ShowPage(index);
}

bool CViewSich::TakePageValues()
{
    // Commits an open cell editor first, so its text reaches the project before the pages
    // validate.
    m_list->FinishEditor(EditorFinish::Commit);
    // When several pages hold a value that fails its validation, the first in this order reports.
    static constexpr int order[] = {0, 1, 2, 4, 3, 5, 6};
    for (int tab : order) {
        // Indices past the number of pages are skipped, so fewer pages than listed here are fine.
        if (tab < m_pages.size() && !m_pages[tab]->TakeValues())
            return false;
    }
    return true;
}
