/*
 * Builds the page for the three list files from the table kRows. Each row becomes a group box with
 * a path edit and a check box, both bound through m_binder to members of the project's Dateien
 * group, plus a pick button and a show button. Edits and clicks mark the project modified. The
 * pick, show and retry actions first copy every shown value into the group with TakeValues, so
 * they act on what is typed. Only the retry list's box gets a further button, which starts a retry
 * run with that list.
 */
#include "mainwindow/PageDateien.h"

#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

using Group = model::CPageDateien;

// One group of the page: the list file's path, its "..." and "Anzeigen ..." buttons and the
// box that deletes the file when the project closes.
struct ListFileRow {
    int LabelId;
    const char *GroupName;
    // Pointer to the row's path member in model::CPageDateien; it binds the edit, is captured by
    // the buttons and identifies the retry row.
    QString Group::*File;
    int PickId;
    const char *PickName;
    int ShowId;
    const char *ShowName;
    qint32 Group::*DeleteAtEnd;
};

namespace {

// Half of it (8 / 2 = 4) is used for the spacing between groups and for each group's top margin
// and row spacing.
constexpr int kGroupMargin = 8;

// The order of the entries is the order of the group boxes from top to bottom.
const ListFileRow kRows[] = {
    {LabelId::CopiedList, "CopiedListGroup", &Group::CopiedListFile, ControlId::PickCopiedListFile,
     "PickCopiedListFile", ControlId::ShowCopiedListFile, "ShowCopiedListFile", &Group::DeleteCopiedListAtEnd},
    {LabelId::RetryList, "RetryListGroup", &Group::RetryListFile, ControlId::PickRetryListFile, "PickRetryListFile",
     ControlId::ShowRetryListFile, "ShowRetryListFile", &Group::DeleteRetryListAtEnd},
    {LabelId::SkippedList, "SkippedListGroup", &Group::SkippedListFile, ControlId::PickSkippedListFile,
     "PickSkippedListFile", ControlId::ShowSkippedListFile, "ShowSkippedListFile", &Group::DeleteSkippedListAtEnd},
};

} // namespace

// The binder gets a getter for the group rather than the group itself.
CPageDateien::CPageDateien(const PageEnvironment &environment)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Dateien), PageNoteStarredOptions())
    , m_binder([this]() -> Group & { return group(); })
{
    PageLayout().setSpacing(kGroupMargin / 2);
    for (const ListFileRow &row : kRows)
        PageLayout().addWidget(listGroup(row));
    PageLayout().addStretch(1);
    // Runs after all rows exist, so every bound control is filled.
    ShowValues();
}

Group &CPageDateien::group() const
{
    return Project().Dateien;
}

QGroupBox *CPageDateien::listGroup(const ListFileRow &row)
{
    QLineEdit *edit = NewOptionEdit(m_binder, row.File);
    QPushButton *pickButton = NewButton(row.PickId, row.PickName);
    QPushButton *showButton = NewButton(row.ShowId, row.ShowName);
    QCheckBox *deleteAtEnd = NewOptionBox(m_binder, row.DeleteAtEnd);
    connect(edit, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(deleteAtEnd, &QCheckBox::clicked, this, [this] { MarkModified(); });
    // The member pointer is captured by value, so each button acts on its own row's file.
    connect(pickButton, &QPushButton::clicked, this, [this, field = row.File] { pickListFile(field); });
    connect(showButton, &QPushButton::clicked, this, [this, field = row.File] { showListFile(field); });

    QGroupBox *box = NewGroupBox(row.LabelId, row.GroupName);
    auto *layout = new QGridLayout(box);
    layout->setContentsMargins(kGroupMargin, kGroupMargin / 2, kGroupMargin, kGroupMargin);
    layout->setVerticalSpacing(kGroupMargin / 2);
    layout->addWidget(edit, 0, 0);
    layout->addWidget(pickButton, 0, 1);
    layout->addWidget(showButton, 0, 2);
    layout->addWidget(deleteAtEnd, 0, 3);
    layout->setColumnStretch(0, 1);
    // Comparing member pointers picks out the retry row; the other rows get no second line.
    if (row.File == &Group::RetryListFile) {
        QPushButton *retryRun = NewButton(ControlId::RetryRun, "RetryRun");
        connect(retryRun, &QPushButton::clicked, this, &CPageDateien::startRetryRun);
        // Row 1, under the path edit, kept at the left.
        layout->addWidget(retryRun, 1, 0, Qt::AlignLeft);
    }
    return box;
}

void CPageDateien::ShowValues()
{
    m_binder.ShowAll();
}

bool CPageDateien::TakeValues()
{
    m_binder.TakeAll();
    // No field is checked here, so taking never fails.
    return true;
}

void CPageDateien::pickListFile(QString Group::*field)
{
    // Taking first keeps paths typed in other rows, which the ShowValues after a successful pick
    // would otherwise overwrite with the group's old values.
    TakeValues();
    // The controls are refreshed only when the picker reports a chosen file.
    if (PickTextFile(group().*field))
        ShowValues();
}

void CPageDateien::showListFile(QString Group::*field)
{
    TakeValues();
    ShowFile(group().*field);
}

void CPageDateien::startRetryRun()
{
    TakeValues();
    // The run uses the retry list path just taken from the edit.
    StartRetryRun(group().RetryListFile);
}

} // namespace ui
