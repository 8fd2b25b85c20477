/*
 * Builds the page for the check file: a path edit with buttons to pick and to show the file, and a
 * checksum check box, both bound through m_binder to the project's Pruefdatei group. Editing
 * either control marks the project modified. Each button first takes the shown values into the
 * group, so the picker and the viewer work on the path as typed.
 */
#include "mainwindow/PagePruefdatei.h"

#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

using Group = model::CPagePruefdatei;

CPagePruefdatei::CPagePruefdatei(const PageEnvironment &environment)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Pruefdatei), PageNoteWholePage())
    , m_binder([this]() -> Group & { return group(); })
{
    QLineEdit *file = NewOptionEdit(m_binder, &Group::CheckFile);
    QPushButton *pick = NewButton(ControlId::PickCheckFile, "PickCheckFile");
    QPushButton *show = NewButton(ControlId::ShowCheckFile, "ShowCheckFile");
    QCheckBox *checksum = NewOptionBox(m_binder, &Group::ChecksumEnabled);
    // Typing in the path counts as a change to the project, just as a click on the checksum box
    // does.
    connect(file, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(checksum, &QCheckBox::clicked, this, [this] { MarkModified(); });
    connect(pick, &QPushButton::clicked, this, &CPagePruefdatei::pickCheckFile);
    connect(show, &QPushButton::clicked, this, &CPagePruefdatei::showCheckFile);

    auto *row = new QHBoxLayout;
    row->addWidget(NewLabel(LabelId::CheckFile, "CheckFileLabel"));
    row->addWidget(file, 1);
    row->addWidget(pick);
    row->addWidget(show);
    PageLayout().addLayout(row);
    PageLayout().addWidget(checksum);
    PageLayout().addStretch(1);
    ShowValues();
}

Group &CPagePruefdatei::group() const
{
    return Project().Pruefdatei;
}

void CPagePruefdatei::ShowValues()
{
    m_binder.ShowAll();
}

bool CPagePruefdatei::TakeValues()
{
    m_binder.TakeAll();
    return true;
}

void CPagePruefdatei::pickCheckFile()
{
    // Taking the values first lets the dialog open at the typed path. The page is redrawn only
    // when a file was actually picked.
    TakeValues();
    if (PickTextFile(group().CheckFile))
        ShowValues();
}

void CPagePruefdatei::showCheckFile()
{
    TakeValues();
    ShowFile(group().CheckFile);
}

} // namespace ui
