/*
 * Builds the pattern page from the model's option field list for CPageMuster. Every field that has
 * a patterns member gets a check box bound to its flag and an edit bound to its patterns.
 * patternGroup then places these controls, found by control id, in a file group and a directory
 * group. Each pattern edit is enabled only while its flag is set, and a flag's click takes the
 * values before this is applied.
 */
#include "mainwindow/PageMuster.h"

#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {

namespace {

using Group = model::CPageMuster;

using Field = model::OptionField<Group>;

// The page shows each flag that has patterns with the edit of its patterns below it.
int patternEditId(const Field &flag)
{
    // The field description of the patterns member gives the id of the edit the constructor made
    // for it.
    return model::OptionFieldOf(flag.Patterns).ControlId;
}

} // namespace

CPageMuster::CPageMuster(const PageEnvironment &environment)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Muster), PageNoteWholePage())
    , m_binder([this]() -> Group & { return group(); })
{
    for (const Field &flag : model::OptionFields<Group>()) {
        // Fields without patterns get no controls on this page.
        if (!flag.Patterns)
            continue;
        QCheckBox *box = NewOptionBox(m_binder, flag.Signed);
        QLineEdit *edit = NewOptionEdit(m_binder, flag.Patterns);
        connect(box, &QCheckBox::clicked, this, [this] {
            // Taking first lets enablePatternFields read the flag just clicked from the group.
            TakeValues();
            enablePatternFields();
            MarkModified();
        });
        connect(edit, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    }
    auto *groups = new QHBoxLayout;
    // Each group takes the two flags whose control ids are passed; both groups stretch equally.
    groups->addWidget(patternGroup(LabelId::FilePatterns, "FilePatternGroup", ControlId::FileIncludeEnabled,
                                   ControlId::FileExcludeEnabled),
                      1);
    groups->addWidget(patternGroup(LabelId::DirPatterns, "DirPatternGroup", ControlId::DirIncludeEnabled,
                                   ControlId::DirExcludeEnabled),
                      1);
    PageLayout().addLayout(groups);
    PageLayout().addStretch(1);
    ShowValues();
}

Group &CPageMuster::group() const
{
    return Project().Muster;
}

QGroupBox *CPageMuster::patternGroup(int labelId, const char *name, int firstRow, int secondRow)
{
    QGroupBox *box = NewGroupBox(labelId, name);
    auto *layout = new QVBoxLayout(box);
    for (const Field &flag : model::OptionFields<Group>()) {
        // Only the two requested flags; their order follows the model's field list.
        if (flag.ControlId != firstRow && flag.ControlId != secondRow)
            continue;
        // Control finds the widgets by id, so the constructor's loop must have made them before
        // this runs.
        layout->addWidget(Control(flag.ControlId));
        layout->addWidget(Control(patternEditId(flag)));
    }
    layout->addStretch(1);
    return box;
}

void CPageMuster::ShowValues()
{
    m_binder.ShowAll();
    // Enabling follows the showing, so it matches the loaded flags.
    enablePatternFields();
}

bool CPageMuster::TakeValues()
{
    m_binder.TakeAll();
    return true;
}

void CPageMuster::enablePatternFields()
{
    for (const Field &flag : model::OptionFields<Group>()) {
        if (flag.Patterns)
            Control(patternEditId(flag))->setEnabled((group().*flag.Signed) != 0);
    }
}

} // namespace ui
