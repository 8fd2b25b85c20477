/*
 * Builds the options page: check boxes bound to the Option group's qint32 flags, a thread count
 * edit with an up-down control, a combo of date folder formats and a log file row. Boxes are made
 * from kChecks, found later by control id and placed in three columns, with dependent controls
 * indented. Clicks mark the project modified; some also run the model's dependency rules, and the
 * source deleting box asks for confirmation. TakeValues refuses an out-of-range thread count
 * before taking anything else, so the actions that depend on it stop there.
 */
#include "mainwindow/PageOption.h"

#include "controls/CUpDownCtrl.h"
#include "engine/TimeFormat.h"
#include "mainwindow/PagePrompts.h"
#include "mainwindow/PageTexts.h"
#include "model/CProjectData.h"
#include "model/DateFolderFormat.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace ui {

namespace {

using Group = model::CPageOption;

// The check boxes in the order they are made, which is the order the tab key visits them in.
constexpr qint32 Group::*kChecks[] = {
    &Group::OnlyArchiveBit,        &Group::ResetArchiveBit,     &Group::CompareAfterCopy,
    &Group::AppendDateToTarget,    &Group::DeleteTargetOnError, &Group::ScanOnly,
    &Group::OnlyExistingInTarget,  &Group::OnlyMissingInTarget, &Group::DeleteSourceAfterCopy,
    &Group::Autostart,             &Group::StartMinimized,      &Group::ExitAfterCopy,
    &Group::ShutdownAfterCopy,     &Group::RebootAfterShutdown, &Group::LongFileNames,
    &Group::CopyDirectoryRights,   &Group::DirectoriesOnly,     &Group::ShowStatusAtNextStart,
    &Group::DeleteEmptyTargetDirs, &Group::IncludeRootDir,
};

// A click on these marks the project modified and runs the enabling rules; a click on the box
// that deletes sources asks first; a click on any other box only marks the project modified.
constexpr int kRuleBoxes[] = {ControlId::AppendDateToTarget, ControlId::ShutdownAfterCopy,
                              ControlId::DeleteEmptyTargetDirs};

// The fields behind the two options that shut the computer down and delete source files.
const QColor kWarningBackground(255, 192, 192);
// Left indent in pixels of controls that depend on the box above them.
constexpr int kIndent = 22;
constexpr int kThreadEditWidth = 44;
constexpr int kColumnSpacing = 18;

} // namespace

// `now` is used only to render the sample text of each date folder format.
CPageOption::CPageOption(const PageEnvironment &environment, const QDateTime &now)
    : CBasisPage(environment, PageText::Caption(PageText::Tab::Option), PageNoteStarredOptions())
    , m_binder([this]() -> Group & { return group(); })
{
    createControls(now);
    layOut();
    connectReactions();
    ShowValues();
}

Group &CPageOption::group() const
{
    return Project().Option;
}

void CPageOption::createControls(const QDateTime &now)
{
    // The boxes are not kept; later code fetches them with Control(id).
    for (qint32 Group::*member : kChecks)
        NewOptionBox(m_binder, member);
    // Both boxes get the warning colour as their filled background.
    for (int id : {ControlId::ShutdownAfterCopy, ControlId::DeleteSourceAfterCopy}) {
        QWidget *box = Control(id);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, kWarningBackground);
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    m_threadCount = NewOptionEdit(m_binder, &Group::ThreadCount);
    m_threadCount->setFixedWidth(kThreadEditWidth);
    m_upDown = Tag(new CUpDownCtrl(*m_threadCount, this), ControlId::ThreadCountUpDown, "ThreadCountUpDown");
    // The up-down's range is the same one TakeValues checks.
    m_upDown->SetRange(Group::MinThreadCount, Group::MaxThreadCount);
    // Leaving the edit takes the values, so an out-of-range count is refused right then.
    WhenLeft(*m_threadCount, [this] { TakeValues(); });
    m_dateFolder = Tag(new QComboBox(this), ControlId::DateFolderFormat, "DateFolderFormat");
    for (const model::DateFolderFormatEntry &entry : model::DateFolderFormats())
        m_dateFolder->addItem(FormatDateTime(QString::fromUtf16(entry.Pattern), now), entry.Id);
    m_dateFolder->setCurrentIndex(0);
    m_logFile = NewOptionEdit(m_binder, &Group::LogFile);
    m_pickLogFile = NewButton(ControlId::PickLogFile, "PickLogFile");
    m_showLogFile = NewButton(ControlId::ShowLogFile, "ShowLogFile");
}

QLayout *CPageOption::threadCountRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(NewLabel(LabelId::ThreadCount, "ThreadCountLabel"));
    row->addSpacing(4);
    row->addWidget(m_threadCount);
    row->addWidget(m_upDown);
    row->addSpacing(4);
    row->addWidget(NewLabel(LabelId::ThreadCountMarker, "ThreadCountMarker"));
    row->addStretch(1);
    return row;
}

QLayout *CPageOption::logFileRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(NewLabel(LabelId::LogFile, "LogFileLabel"));
    row->addWidget(m_logFile, 1);
    row->addWidget(m_pickLogFile);
    row->addWidget(m_showLogFile);
    return row;
}

void CPageOption::layOut()
{
    // Builds one vertical column of controls by id; ids also in `indented` get a row with kIndent
    // spacing before them.
    const auto column = [this](std::initializer_list<int> ids, std::initializer_list<int> indented) {
        auto *layout = new QVBoxLayout;
        layout->setSpacing(2);
        for (int id : ids) {
            QWidget *control = Control(id);
            // Not indented: added directly.
            if (std::find(indented.begin(), indented.end(), id) == indented.end()) {
                layout->addWidget(control);
                continue;
            }
            auto *row = new QHBoxLayout;
            row->addSpacing(kIndent);
            row->addWidget(control, 1);
            layout->addLayout(row);
        }
        layout->addStretch(1);
        return layout;
    };
    using namespace ControlId;
    // RebootAfterShutdown is indented under ShutdownAfterCopy; the indented controls are exactly
    // those enableDependents switches.
    QVBoxLayout *program = column({Autostart, StartMinimized, ExitAfterCopy, ShutdownAfterCopy, RebootAfterShutdown,
                                   ShowStatusAtNextStart},
                                  {RebootAfterShutdown});
    // The thread count row goes at the top of the third column.
    program->insertLayout(0, threadCountRow());
    auto *columns = new QHBoxLayout;
    columns->setSpacing(kColumnSpacing);
    columns->addLayout(column({OnlyArchiveBit, ResetArchiveBit, CompareAfterCopy, DeleteTargetOnError, ScanOnly,
                               OnlyExistingInTarget, OnlyMissingInTarget, DeleteSourceAfterCopy},
                              {}));
    columns->addLayout(column({AppendDateToTarget, DateFolderFormat, CopyDirectoryRights, DirectoriesOnly,
                               LongFileNames, DeleteEmptyTargetDirs, IncludeRootDir},
                              {DateFolderFormat, IncludeRootDir}));
    columns->addLayout(program);
    columns->addStretch(1);
    PageLayout().addLayout(columns, 1);
    PageLayout().addLayout(logFileRow());
}

void CPageOption::connectReactions()
{
    for (qint32 Group::*member : kChecks) {
        // The control id comes from the model's description of the member.
        const int id = model::OptionFieldOf(member).ControlId;
        auto *box = static_cast<QCheckBox *>(Control(id));
        if (std::find(std::begin(kRuleBoxes), std::end(kRuleBoxes), id) != std::end(kRuleBoxes)) {
            connect(box, &QCheckBox::clicked, this, [this] {
                MarkModified();
                ApplyEnablingRules();
            });
        } else if (id == ControlId::DeleteSourceAfterCopy) {
            connect(box, &QCheckBox::clicked, this, [this] {
                MarkModified();
                confirmDeleteSources();
            });
        } else {
            connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
        }
    }
    connect(m_threadCount, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(m_logFile, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    // The chosen format is written to the group at once, not only on TakeValues.
    connect(m_dateFolder, &QComboBox::currentIndexChanged, this, [this] {
        group().DateFolderFormatId = selectedFormatId();
        MarkModified();
    });
    connect(m_pickLogFile, &QPushButton::clicked, this, &CPageOption::pickLogFile);
    connect(m_showLogFile, &QPushButton::clicked, this, &CPageOption::showLogFile);
}

// A reset or a loaded record: the values shown as they are, then the dependencies. Nothing is
// validated here, so a value outside its range stays visible until a run start refuses it.
void CPageOption::ShowValues()
{
    // Dependencies are applied before showing, so the controls show the adjusted values.
    group().ApplyDependencies();
    showControls();
    enableDependents();
}

bool CPageOption::TakeValues()
{
    // On refusal nothing is taken, so the group keeps all its previous values.
    const std::optional<qint64> threads =
        TakeNumber(*m_threadCount, Group::MinThreadCount, Group::MaxThreadCount, LabelId::ThreadCount);
    if (!threads)
        return false;
    group().ThreadCount = qint32(*threads);
    // Keeps the up-down in step with the accepted count.
    m_upDown->SetPos(group().ThreadCount);
    m_binder.TakeAll();
    group().DateFolderFormatId = selectedFormatId();
    return true;
}

// False when the thread count is refused; the rules then do not run.
bool CPageOption::ApplyEnablingRules()
{
    if (!TakeValues())
        return false;
    // The rules may change values, so the controls are shown again before enabling.
    group().ApplyDependencies();
    showControls();
    enableDependents();
    return true;
}

void CPageOption::showControls()
{
    m_binder.ShowAll();
    // Blocking the edit's signals keeps the textChanged connection from marking the project
    // modified when values are only shown.
    const QSignalBlocker threadBlocker(m_threadCount);
    m_threadCount->setText(QString::number(group().ThreadCount));
    m_upDown->SetPos(group().ThreadCount);
    // Blocked so the index change neither writes the id back nor marks the project modified.
    const QSignalBlocker comboBlocker(m_dateFolder);
    // An id not in the list gives index -1 and no selection; selectedFormatId then counts the
    // first entry.
    m_dateFolder->setCurrentIndex(m_dateFolder->findData(group().DateFolderFormatId));
}

void CPageOption::enableDependents()
{
    // A date folder disables both target existence filters and enables the format combo.
    const bool dateFolder = group().AppendDateToTarget != 0;
    Control(ControlId::OnlyExistingInTarget)->setEnabled(!dateFolder);
    Control(ControlId::OnlyMissingInTarget)->setEnabled(!dateFolder);
    m_dateFolder->setEnabled(dateFolder);
    Control(ControlId::RebootAfterShutdown)->setEnabled(group().ShutdownAfterCopy != 0);
    Control(ControlId::IncludeRootDir)->setEnabled(group().DeleteEmptyTargetDirs != 0);
}

void CPageOption::confirmDeleteSources()
{
    // Only turning the option on asks; turning it off needs no confirmation.
    if (group().DeleteSourceAfterCopy == 0)
        return;
    // The question defaults to No; only Yes keeps the option on.
    if (Prompts().AskYesNoDefaultNo(this, LoadStr(PageText::DeleteSourcesQuestion)) == Answer::Yes)
        return;
    // Any other answer turns the option off in the group and unchecks the box with its signals
    // blocked.
    group().DeleteSourceAfterCopy = 0;
    const QSignalBlocker blocker(Control(ControlId::DeleteSourceAfterCopy));
    static_cast<QCheckBox *>(Control(ControlId::DeleteSourceAfterCopy))->setChecked(false);
}

// With no entry selected the first entry counts.
qint32 CPageOption::selectedFormatId() const
{
    const int index = m_dateFolder->currentIndex();
    // E.g. index -1 gives the first format's id; otherwise the selected item's data is used.
    return index < 0 ? model::DateFolderFormats().front().Id : m_dateFolder->itemData(index).toInt();
}

void CPageOption::pickLogFile()
{
    // A refused thread count stops the picker from opening.
    if (!TakeValues())
        return;
    // The controls are reshown only when a file was picked.
    if (PickTextFile(group().LogFile))
        showControls();
}

void CPageOption::showLogFile()
{
    // The log file shown is the path just taken from the edit.
    if (TakeValues())
        ShowFile(group().LogFile);
}

} // namespace ui
