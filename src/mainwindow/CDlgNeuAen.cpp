/*
 * Edits one job in a fixed-height dialog: a source and a target folder, each with a browse button,
 * and two check boxes. The mode picks the caption and, for New, ticks both boxes whatever the
 * given job holds. The controls are filled once from a copy of the job; Job() reads them back into
 * a new record, and the browse buttons write the chosen folder into their edit.
 */
#include "mainwindow/CDlgNeuAen.h"

#include "controls/BrowseButton.h"
#include "controls/BrowseForFolder.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kEditWidth = 520;

// Mode is an enum class, so the return after the switch is reached only by a value outside its
// three enumerators.
int captionId(CDlgNeuAen::Mode mode)
{
    switch (mode) {
    case CDlgNeuAen::Mode::New:
        return TextId::CaptionNewJob;
    case CDlgNeuAen::Mode::Change:
        return TextId::CaptionChangeJob;
    case CDlgNeuAen::Mode::Copy:
        return TextId::CaptionCopyJob;
    }
    return TextId::CaptionNewJob;
}

QLineEdit *pathEdit(QWidget *parent, const char *name, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Edits are at least 520 pixels wide so that long paths stay readable; the grid's stretch
    // column takes any extra width.
    edit->setMinimumWidth(kEditWidth);
    return edit;
}

} // namespace

CDlgNeuAen::CDlgNeuAen(Mode mode, const CListData &job, IUserPrompts &prompts, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("CDlgNeuAen"));
    setWindowTitle(LoadStr(captionId(mode)));
    // A copy, so the defaults for a new job never touch the caller's record.
    CListData shown = job;
    if (mode == Mode::New) {
        shown.Active = 1;
        shown.WithSubdirs = 1;
    }
    m_source = pathEdit(this, "SourceDir", shown.SourceDir);
    m_target = pathEdit(this, "TargetDir", shown.TargetDir);
    m_active = new QCheckBox(ControlText(1008), this);
    m_active->setObjectName(QStringLiteral("Active"));
    // Any nonzero value counts as checked.
    m_active->setChecked(shown.Active != 0);
    m_subdirs = new QCheckBox(ControlText(1009), this);
    m_subdirs->setObjectName(QStringLiteral("WithSubdirs"));
    m_subdirs->setChecked(shown.WithSubdirs != 0);
    buildControls();
}

QPushButton *CDlgNeuAen::browseButton(int controlId, const char *name)
{
    QPushButton *button = CreateBrowseButton(controlId, this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void CDlgNeuAen::buildControls()
{
    QPushButton *browseSource = browseButton(1005, "BrowseSource");
    QPushButton *browseTarget = browseButton(1007, "BrowseTarget");
    connect(browseSource, &QPushButton::clicked, this, &CDlgNeuAen::OnBrowseSource);
    connect(browseTarget, &QPushButton::clicked, this, &CDlgNeuAen::OnBrowseTarget);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(6);
    fields->addWidget(new QLabel(LoadStr(TextId::LabelSourceDir), this), 0, 0);
    fields->addWidget(m_source, 0, 1);
    fields->addWidget(browseSource, 0, 2);
    fields->addWidget(new QLabel(LoadStr(TextId::LabelTargetDir), this), 1, 0);
    fields->addWidget(m_target, 1, 1);
    fields->addWidget(browseTarget, 1, 2);
    fields->addWidget(m_active, 2, 1);
    fields->addWidget(m_subdirs, 3, 1);
    // Only the edit column stretches; the labels and browse buttons keep their natural width.
    fields->setColumnStretch(1, 1);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(LoadStr(TextId::Ok), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OK"));
    // Enter in an edit accepts the dialog.
    ok->setDefault(true);
    buttons->addButton(LoadStr(TextId::Cancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    // The height is fixed at what the layout asks for, so the dialog can only grow sideways.
    setFixedHeight(sizeHint().height());
}

// Only the four shown fields come from the controls; everything else is what a fresh CListData
// holds, not what the constructor's job held. Check boxes become 1 or 0, so a job given with
// Active 2 comes back as 1.
CListData CDlgNeuAen::Job() const
{
    CListData job;
    job.Active = m_active->isChecked() ? 1 : 0;
    job.WithSubdirs = m_subdirs->isChecked() ? 1 : 0;
    job.SourceDir = m_source->text();
    job.TargetDir = m_target->text();
    return job;
}

void CDlgNeuAen::OnBrowseSource()
{
    browse(*m_source, TextId::ChooseSourceTitle);
}

void CDlgNeuAen::OnBrowseTarget()
{
    browse(*m_target, TextId::ChooseTargetTitle);
}

void CDlgNeuAen::browse(QLineEdit &edit, int titleId)
{
    // The edit's current text is handed to the chooser, and the edit is set from path after the
    // call in any case.
    QString path = edit.text();
    BrowseForFolder(m_prompts, this, LoadStr(titleId), path);
    edit.setText(path);
}
