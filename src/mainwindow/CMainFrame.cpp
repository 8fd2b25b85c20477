/*
 * Builds and tears down the main window. The constructor makes the project, the end-of-run
 * actions, the run window, the view and the file commands in that order, because each gets
 * references to those made before it; then come the actions, menus, toolbar, status bar and
 * connections, and last the placement, the recent list and the first project. A 250 ms timer,
 * focus changes and menu openings refresh the command states. The destructor saves the placement
 * and removes the view before the help and run windows.
 */
#include "mainwindow/CMainFrame.h"

#include "controls/CMyListCtrl.h"
#include "controls/CommandText.h"
#include "controls/DocumentTemplate.h"
#include "controls/FramePlacement.h"
#include "controls/UserPrompts.h"
#include "mainwindow/AppIcons.h"
#include "mainwindow/CDlgHilfe.h"
#include "mainwindow/CViewSich.h"
#include "mainwindow/CZelvaronDoc.h"
#include "mainwindow/CommandIds.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/MainStatusBar.h"
#include "mainwindow/ProjectCommands.h"
#include "mainwindow/RecentFiles.h"
#include "mainwindow/RunEndActions.h"
#include "model/CSettings.h"
#include "progress/CDlgSichProgress.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "update/UpdateLauncher.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace {

constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 760;

} // namespace

CMainFrame::CMainFrame(IUserPrompts &prompts, const QStringList &recentFiles, QWidget *parent)
    : QMainWindow(parent)
    , m_prompts(prompts)
    , m_doc(std::make_unique<CZelvaronDoc>())
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(AppIcons::Get(AppIcons::Id::App));
    // The callback sets the modified flag again if it was cleared for a shutdown that did not
    // happen.
    m_endActions = std::make_unique<RunEndActions>(*this, prompts, [this] { RestoreDocumentModified(); });
    // The frame serves as the run window's host, so the run can minimise, restore and retitle it.
    m_progress = std::make_unique<CDlgSichProgress>(*this, this);
    m_progress->SetEndOfRunActions(m_endActions.get());
    m_view = new CViewSich(*m_doc, *m_progress, prompts, this);
    setCentralWidget(m_view);
    // Both hooks read m_view when they are called, not now, and reach the view built two lines
    // above.
    m_files = std::make_unique<ProjectCommands>(
        *m_doc, prompts, *this,
        ProjectCommands::ViewHooks{[this] { m_view->List().FinishEditor(EditorFinish::Commit); },
                                   [this] { return m_view->TakePageValues(); }});
    m_updates = new UpdateLauncher(prompts, this, DefaultUpdateLaunchSettings(), this);
    // The menus, the toolbar and the connections all look up m_actions, so the actions come first.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    // Connections come before SetRecentFiles and NewProject so that any signal those emit reaches
    // the recent-file menu and the title.
    connectCommands();
    setMinimumHeight(MinimumHeight);
    // The default size stays when the settings hold no placement for the main window.
    resize(kDefaultWidth, kDefaultHeight);
    restorePlacement();
    m_files->SetRecentFiles(recentFiles);
    // The first project is a new one, made by the same reset that closes a project.
    m_doc->NewProject();
    // Besides focus changes and menu openings, the states are refreshed every 250 ms; the call
    // below sets them at once rather than after the first tick.
    m_updateTimer.setInterval(UpdateMilliseconds);
    connect(&m_updateTimer, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    m_updateTimer.start();
    UpdateCommandStates();
}

// The view goes first: while the run window ends, it may still call back into the view.
CMainFrame::~CMainFrame()
{
    // Saved first, while the window still has the geometry to save.
    savePlacement();
    // Stopped, and the focus signal cut, so neither calls UpdateCommandStates while members are
    // being destroyed.
    m_updateTimer.stop();
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // With m_view null, UpdateCommandStates, ShowJobStatus, EnableView and updateTitle skip the
    // view, including when the help window's destroyed handler runs just below.
    delete std::exchange(m_view, nullptr);
    // The help window saves its placement while the frame it reports to still exists.
    delete m_help.data();
    m_progress.reset();
}

void CMainFrame::createActions()
{
    // Each action takes its text, status tip, tooltip, shortcuts and optional icon from one table
    // entry, and triggering it runs runCommand with the id copied into the lambda.
    for (const MainCommand &command : MainCommands()) {
        auto *action = new QAction(LoadStr(command.TextId), this);
        action->setObjectName(QStringLiteral("Command%1").arg(command.Id));
        const QString prompt = LoadStr(command.PromptId);
        action->setStatusTip(CommandText::Prompt(prompt));
        action->setToolTip(CommandText::Tip(prompt));
        action->setShortcuts(command.Keys);
        if (command.Icon)
            action->setIcon(AppIcons::Get(*command.Icon));
        const int id = command.Id;
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        m_actions.insert(id, action);
    }
    // Toolbar and status bar start shown and so checked; Help starts unchecked because no help
    // window exists yet, and its check mark later follows m_help.
    for (int id : {CommandId::ViewToolbar, CommandId::ViewStatusBar, CommandId::Help}) {
        m_actions[id]->setCheckable(true);
        m_actions[id]->setChecked(id != CommandId::Help);
    }
}

void CMainFrame::createMenus()
{
    using namespace CommandId;
    // A 0 in the list stands for a separator; each menu refreshes the command states just before
    // it opens.
    const auto addMenu = [this](int titleId, std::initializer_list<int> ids) {
        QMenu *menu = menuBar()->addMenu(LoadStr(titleId));
        for (int id : ids)
            id == 0 ? static_cast<void>(menu->addSeparator()) : menu->addAction(m_actions[id]);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        return menu;
    };
    // The trailing 0 and m_recentSeparator enclose the recent entries, which updateRecentFileMenu
    // inserts before m_recentSeparator, just above Exit.
    m_fileMenu = addMenu(TextId::MenuFile, {FileNew, FileOpen, FileSave, FileSaveAs, 0, Parameter, 0});
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(m_actions[AppExit]);
    addMenu(TextId::MenuEdit, {EditUndo, 0, EditCut, EditCopy, EditPaste});
    addMenu(TextId::MenuAction, {Run, RetryRun});
    addMenu(TextId::MenuNavigation, {PageOption, PagePruefdatei, PageMuster, PageDatum, PageDateien, PageZip, PageUnzip});
    addMenu(TextId::MenuView, {ViewToolbar, ViewStatusBar});
    addMenu(TextId::MenuTools, {ToolStreams, ToolReplace, ToolRights});
    addMenu(TextId::MenuHelp, {Help, About, SoftwareUpdate});
}

void CMainFrame::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    // The toolbar stays at the top; its visibility changes only through the ViewToolbar action.
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    for (int id : ToolbarCommands())
        id == 0 ? static_cast<void>(m_toolBar->addSeparator()) : m_toolBar->addAction(m_actions[id]);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::createStatusBar()
{
    m_statusBar = new MainStatusBar(*statusBar());
}

void CMainFrame::connectCommands()
{
    // The two view actions show or hide their bar, and UpdateCommandStates reads the toolbar's
    // visibility back into its check mark.
    connect(m_actions[CommandId::ViewToolbar], &QAction::toggled, m_toolBar, &QWidget::setVisible);
    connect(m_actions[CommandId::ViewStatusBar], &QAction::toggled, statusBar(), &QWidget::setVisible);
    connect(m_doc.get(), &CZelvaronDoc::PathChanged, this, &CMainFrame::updateTitle);
    connect(m_files.get(), &ProjectCommands::RecentFilesChanged, this, &CMainFrame::updateRecentFileMenu);
    // The start request is queued, so the countdown comes after the opening has finished.
    connect(m_files.get(), &ProjectCommands::AutostartOpened, this, [this] {
        emit AutostartOpened();
        PostStartRequest();
    });
    // A dropped project opens once the drop has ended, since the save question is modal.
    connect(m_view, &CViewSich::ProjectFileDropped, this,
            [this](const QString &path) { m_files->OpenDocumentFile(path); }, Qt::QueuedConnection);
    // Focus decides whether undo, cut, copy and paste can run.
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::UpdateCommandStates);
    // CloseMainWindow queues the close, so the launcher's signal returns before the window begins
    // to close.
    connect(m_updates, &UpdateLauncher::CloseRequested, this, &CMainFrame::CloseMainWindow);
}

CDlgHilfe *CMainFrame::HelpWindow() const
{
    // Becomes null by itself once the help window is destroyed, since m_help is a QPointer.
    return m_help;
}

QMenu *CMainFrame::createPopupMenu()
{
    // With no menu returned, right-clicking the toolbar or menu bar offers no menu to hide them.
    return nullptr;
}

QString CMainFrame::BaseTitle() const
{
    return m_doc->Title() + QStringLiteral(" - ") + DocumentTemplate::AppName();
}

void CMainFrame::updateTitle()
{
    // While minimised the title may show the run's progress, so the new title is kept and
    // changeEvent puts it up on restore.
    if (isMinimized())
        m_titleWhileMinimized = BaseTitle();
    else
        setWindowTitle(BaseTitle());
    // m_view is null once the destructor has let go of it.
    if (m_view)
        m_view->OnTimer();
}

void CMainFrame::updateRecentFileMenu()
{
    // Deleting the old entries also takes them out of the menu.
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    const QStringList &files = m_files->RecentFiles();
    // An empty list shows one disabled placeholder, so the space between the separators is never
    // empty.
    if (files.isEmpty()) {
        auto *placeholder = new QAction(LoadStr(TextId::ItemRecentFile), m_fileMenu);
        placeholder->setObjectName(QStringLiteral("Command%1").arg(CommandId::RecentFile));
        placeholder->setEnabled(false);
        m_recentActions.append(placeholder);
    }
    // Entries are numbered from 1 in their object names: with two files, RecentFile1 and
    // RecentFile2.
    for (int index = 0; index < files.size(); ++index) {
        auto *entry = new QAction(RecentFileMenuText(index, files[index]), m_fileMenu);
        entry->setObjectName(QStringLiteral("RecentFile%1").arg(index + 1));
        entry->setStatusTip(CommandText::Prompt(LoadStr(TextId::PromptRecentFile)));
        // The path is copied into the handler, so an entry opens the file it was built for even
        // after the list changes.
        const QString path = files[index];
        connect(entry, &QAction::triggered, this, [this, path] { m_files->OpenDocumentFile(path); });
        m_recentActions.append(entry);
    }
    m_fileMenu->insertActions(m_recentSeparator, m_recentActions);
}

void CMainFrame::restorePlacement()
{
    if (const std::optional<model::WindowPlacement> placement
        = model::AppSettings().ReadPlacement(model::PlacementWindow::MainFrame))
        ApplyPlacement(*this, *placement);
}

void CMainFrame::savePlacement()
{
    // Settings are never worth an error message: a placement that cannot be kept is forgotten.
    (void)model::AppSettings().WritePlacement(model::PlacementWindow::MainFrame, PlacementOf(*this));
}
