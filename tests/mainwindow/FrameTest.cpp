/*
 * Checks the main frame against the command table and the string resources. Menus and the toolbar
 * are compared by action object names in order, and texts, tips and shortcuts by command. Further
 * cases drive the frame as a user would: tab navigation, edit commands that follow the focused
 * text field, the height limit, the title while minimised, and closing with the save question. A
 * parameterised suite writes the window placement through one frame and reads it back into the
 * next.
 */
#include "MainWindowFixture.h"

#include "controls/CMyListEditControl.h"
#include "controls/CMyTabCtrl.h"
#include "mainwindow/CommandIds.h"
#include "mainwindow/MainCommands.h"
#include "model/CSettings.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

namespace C = CommandId;

class MainFrame : public MainWindowTest {
protected:
    // Separators are named - so that a menu's order can be compared as a list of command names,
    // independent of the display texts.
    QStringList MenuIds(int index) const
    {
        QStringList names;
        for (QAction *action : Frame().menuBar()->actions()[index]->menu()->actions())
            names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return names;
    }

    // A fatal ASSERT inside this void helper only returns from the helper, so a caller goes on
    // even if the window never became active.
    void ShowActive()
    {
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    // Object names are compared in this form, so id 5 gives Command5.
    QString Command(int id) const { return QStringLiteral("Command%1").arg(id); }
};

TEST_F(MainFrame, MenusHoldTheCommandsInOrder)
{
    const QList<QAction *> menus = Frame().menuBar()->actions();
    // There are seven menus. The first five take their titles from strings 5720 to 5724, and the
    // Tools and Hilfe titles are fixed texts.
    ASSERT_EQ(menus.size(), 7);
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(menus[index]->text(), LoadStr(5720 + index));
    EXPECT_EQ(menus[5]->text(), QStringLiteral("&Tools"));
    EXPECT_EQ(MenuIds(5), (QStringList{Command(C::ToolStreams), Command(C::ToolReplace), Command(C::ToolRights)}));
    EXPECT_EQ(Frame().Action(C::ToolStreams)->text(), QStringLiteral("Streams ..."));
    EXPECT_EQ(Frame().Action(C::ToolReplace)->text(), QStringLiteral("Zeichenketten austauschen ..."));
    EXPECT_EQ(Frame().Action(C::ToolRights)->text(), QStringLiteral("Verzeichnisrechte kopieren ..."));
    EXPECT_EQ(menus[6]->text(), QStringLiteral("&Hilfe"));
    EXPECT_EQ(MenuIds(0), (QStringList{Command(C::FileNew), Command(C::FileOpen), Command(C::FileSave), Command(C::FileSaveAs),
                                       QStringLiteral("-"), Command(C::Parameter), QStringLiteral("-"), Command(C::RecentFile),
                                       QStringLiteral("-"), Command(C::AppExit)}));
    EXPECT_EQ(MenuIds(1), (QStringList{Command(C::EditUndo), QStringLiteral("-"), Command(C::EditCut), Command(C::EditCopy),
                                       Command(C::EditPaste)}));
    EXPECT_EQ(MenuIds(2), (QStringList{Command(C::Run), Command(C::RetryRun)}));
    EXPECT_EQ(MenuIds(3), (QStringList{Command(C::PageOption), Command(C::PagePruefdatei), Command(C::PageMuster),
                                       Command(C::PageDatum), Command(C::PageDateien), Command(C::PageZip), Command(C::PageUnzip)}));
    EXPECT_EQ(MenuIds(4), (QStringList{Command(C::ViewToolbar), Command(C::ViewStatusBar)}));
    EXPECT_EQ(MenuIds(6), (QStringList{Command(C::Help), Command(C::About), Command(C::SoftwareUpdate)}));
    EXPECT_EQ(Frame().Action(C::Help)->text(), QStringLiteral("Hilfe ..."));
    EXPECT_EQ(Frame().Action(C::About)->text(), QStringLiteral("Inf&o über Zelvaron..."));
    EXPECT_EQ(Frame().Action(C::SoftwareUpdate)->text(), QStringLiteral("Suche nach Softwareupdate ..."));
    // The recent-file entry has an object name in the File menu, but no action is registered under
    // its id.
    EXPECT_FALSE(Frame().Action(C::RecentFile) != nullptr) << "the placeholder is no command";
}

TEST_F(MainFrame, CommandsTakeTextsPromptsTipsAndKeysFromTheirTable)
{
    // Every table entry must have an action whose text and keys match. The run command's status
    // tip and tooltip are then checked as literal texts.
    for (const MainCommand &command : MainCommands()) {
        QAction *action = Frame().Action(command.Id);
        ASSERT_NE(action, nullptr) << command.Id;
        EXPECT_EQ(action->text(), LoadStr(command.TextId)) << command.Id;
        EXPECT_EQ(action->shortcuts(), command.Keys) << command.Id;
    }
    QAction *run = Frame().Action(C::Run);
    EXPECT_EQ(run->statusTip(), QStringLiteral("Kopieren wird begonnen. Alle aktiven Einträge werden abgearbeitet"));
    EXPECT_EQ(run->toolTip(), QStringLiteral("Kopieren wird begonnen"));
    // Copy and undo each have a second key combination besides the usual one.
    EXPECT_EQ(Frame().Action(C::EditCopy)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
    EXPECT_EQ(Frame().Action(C::EditUndo)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}));
}

TEST_F(MainFrame, ToolbarFollowsTheCommandOrderWithIcons)
{
    QStringList names;
    // Separators become - so that the groups can be compared. Every other button must have an
    // icon.
    for (QAction *action : Frame().ToolBar()->actions()) {
        names.append(action->isSeparator() ? QStringLiteral("-") : action->objectName());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(names, (QStringList{Command(C::FileNew), Command(C::FileOpen), Command(C::FileSave), QStringLiteral("-"),
                                  Command(C::EditCut), Command(C::EditCopy), Command(C::EditPaste), QStringLiteral("-"),
                                  Command(C::Run), Command(C::RetryRun), QStringLiteral("-"), Command(C::About)}));
    // The toolbar command toggles visibility, so a second trigger brings the toolbar back.
    Frame().Action(C::ViewToolbar)->trigger();
    EXPECT_TRUE(Frame().ToolBar()->isHidden());
    Frame().Action(C::ViewToolbar)->trigger();
    EXPECT_FALSE(Frame().ToolBar()->isHidden());
}

TEST_F(MainFrame, NavigationCommandsSelectTheirTab)
{
    const int ids[] = {C::PageOption, C::PagePruefdatei, C::PageMuster, C::PageDatum, C::PageDateien, C::PageZip, C::PageUnzip};
    ASSERT_EQ(View().Tabs().count(), 7);
    // Going from the last tab to the first means every trigger is a real change, even for tab 0,
    // which may be current at the start. Tab titles come from strings 5810 onward.
    for (int tab = 6; tab >= 0; --tab) {
        Frame().Action(ids[tab])->trigger();
        EXPECT_EQ(View().Tabs().currentIndex(), tab);
        EXPECT_EQ(View().Tabs().tabText(tab), LoadStr(5810 + tab));
    }
}

TEST_F(MainFrame, EditCommandsActOnlyOnTheFocusedTextField)
{
    OpenJobs({CListData{1, 1, QStringLiteral("/quelle/pfad"), QStringLiteral("/ziel")}});
    ShowActive();
    // Gives one digit each for undo, cut, copy and paste, with 1 for enabled. It recomputes the
    // states first so that they reflect the current focus.
    const auto states = [this] {
        Frame().UpdateCommandStates();
        QString text;
        for (int id : {C::EditUndo, C::EditCut, C::EditCopy, C::EditPaste})
            text += Frame().Action(id)->isEnabled() ? u'1' : u'0';
        return text;
    };
    // An empty clipboard keeps paste disabled until the copy below.
    QApplication::clipboard()->clear();
    List().setFocus();
    EXPECT_EQ(states(), QStringLiteral("0000")) << "no text field has the focus";

    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().CellRect(0, CViewSich::ColSource).center());
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().CellRect(0, CViewSich::ColSource).center());
    auto *edit = dynamic_cast<CMyListEditControl *>(List().ActiveEditor());
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    edit->deselect();
    EXPECT_EQ(states(), QStringLiteral("0000"));
    // Start 1 and length 6 in /quelle/pfad select quelle, so cut and copy turn on while paste
    // stays off.
    edit->setSelection(1, 6);
    EXPECT_EQ(states(), QStringLiteral("0110"));
    Frame().Action(C::EditCopy)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("quelle"));
    // The copy filled the clipboard, so paste is enabled as well.
    EXPECT_EQ(states(), QStringLiteral("0111"));
    Frame().Action(C::EditCut)->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("//pfad"));
    EXPECT_EQ(states().at(0), u'1') << "the cut can be undone";
    Frame().Action(C::EditUndo)->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("/quelle/pfad"));
    edit->setCursorPosition(0);
    // After the undo the text is /quelle/pfad again, and pasting quelle at position 0 puts it in
    // front.
    Frame().Action(C::EditPaste)->trigger();
    EXPECT_EQ(edit->text(), QStringLiteral("quelle/quelle/pfad"));
}

TEST_F(MainFrame, WindowIsNeverLowerThan560Pixels)
{
    EXPECT_EQ(Frame().minimumHeight(), 560);
    Frame().show();
    // A resize to 300 is clamped to the 560-pixel minimum.
    Frame().resize(800, 300);
    EXPECT_EQ(Frame().height(), 560);
}

TEST_F(MainFrame, TitleNamesTheProjectAndTheProgram)
{
    EXPECT_EQ(Frame().windowTitle(), LoadStr(TextId::Untitled) + QStringLiteral(" - Zelvaron"));
}

TEST_F(MainFrame, RestoringTheWindowBringsBackTheTitleItHadBeforeMinimising)
{
    Frame().show();
    const QString title = Frame().windowTitle();
    // The frame is driven through its IProgressHost interface. The title set while minimised must
    // give way to the earlier title on restore.
    IProgressHost &host = Frame();
    host.MinimizeMainWindow();
    ASSERT_TRUE(host.IsMainWindowMinimized());
    host.SetMinimizedTitle(QStringLiteral("Job 1 / 2 (45%)"));
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Job 1 / 2 (45%)"));
    host.RestoreMainWindow();
    EXPECT_FALSE(host.IsMainWindowMinimized());
    EXPECT_EQ(Frame().windowTitle(), title);
}

TEST_F(MainFrame, ParameterCommandRunsTheSheet)
{
    Frame().Action(C::Parameter)->trigger();
    EXPECT_EQ(prompts.dialogs, QStringList{QStringLiteral("CSheetParam")});
}

TEST_F(MainFrame, ClosingAsksToSaveAndCancelKeepsTheWindowOpen)
{
    OpenJobs({CListData{}});
    Frame().show();
    Frame().Doc().SetModified(true);
    prompts.saveChoice = SaveChoice::Cancel;
    // Cancel refuses the close and keeps the window. Discard then lets it close and clears the
    // jobs. Each attempt asks once, which makes two questions.
    EXPECT_FALSE(Frame().close());
    EXPECT_TRUE(Frame().isVisible());
    prompts.saveChoice = SaveChoice::Discard;
    EXPECT_TRUE(Frame().close());
    EXPECT_EQ(prompts.saveQuestions.size(), 2);
    EXPECT_TRUE(Project().Jobs.isEmpty()) << "the project was closed";
}

// One window state, the value expected in the stored ShowCommand, and whether the reopened frame
// is maximised.
struct PlacementCase {
    const char *name;
    Qt::WindowState state;
    qint32 savedCommand;
    bool maximisedAfter;
};

class FramePlacementRoundTrip : public MainFrame, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FramePlacementRoundTrip, KeepsGeometryAndStateInSectionFrame)
{
    CreateFrame();
    // For example, a hint of 600x560 is raised to 700x580, so the normal rectangle is 720x600 at
    // (40,30), above any minimum.
    const QSize least = Frame().minimumSizeHint().expandedTo(QSize(700, 580));
    const QRect normal(QPoint(40, 30), least + QSize(20, 20));
    Frame().setGeometry(normal);
    Frame().show();
    Frame().setWindowState(GetParam().state);
    // By the time this replacement returns, the first frame's placement must be in section Frame,
    // key Position, as 44 bytes.
    CreateFrame();
    const std::optional<QByteArray> bytes
        = model::AppSettings().File().GetBinary(QStringLiteral("Frame"), QStringLiteral("Position"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 44);
    const std::optional<model::WindowPlacement> raw = model::WindowPlacement::FromBytes(*bytes);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(raw->ShowCommand, GetParam().savedCommand);
    // The stored rectangle is kept as edges. Left 40 and right 760 give back width 720, and the
    // same holds for the height.
    EXPECT_EQ(QRect(raw->Left, raw->Top, raw->Right - raw->Left, raw->Bottom - raw->Top), normal);

    // The new frame applies the stored placement when shown. A minimised state comes back as a
    // normal window, and the normal geometry is kept in every case.
    Frame().show();
    EXPECT_EQ(Frame().isMaximized(), GetParam().maximisedAfter);
    EXPECT_FALSE(Frame().isMinimized()) << "a minimised window opens normal";
    EXPECT_EQ(Frame().normalGeometry(), normal);
}

INSTANTIATE_TEST_SUITE_P(
    States, FramePlacementRoundTrip,
    ::testing::Values(PlacementCase{"Normal", Qt::WindowNoState, 1, false},
                      PlacementCase{"Maximised", Qt::WindowMaximized, 3, true},
                      PlacementCase{"Minimised", Qt::WindowMinimized, 2, false}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

TEST_F(MainFrame, PlacementOfNoSizeIsIgnored)
{
    model::WindowPlacement broken;
    // Left equals Right, so the stored width is zero. The frame ignores this placement and still
    // meets its minimum height.
    broken.Left = 10;
    broken.Right = 10;
    ASSERT_TRUE(model::AppSettings().WritePlacement(model::PlacementWindow::MainFrame, broken));
    CreateFrame();
    EXPECT_GE(Frame().height(), 560);
    EXPECT_GT(Frame().width(), 0);
}

} // namespace
