/*
 * Triggers the main window's Tools commands and checks that each one opens its own dialog, and
 * that the replacement tool edits the open project in place. Dialogs are answered through the
 * fixture's scripted prompts, which also record every dialog's name.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using ToolsMenu = MainWindowTest;

TEST_F(ToolsMenu, EachCommandOpensItsWindowModally)
{
    const std::pair<int, const char *> rows[] = {
        {CommandId::ToolStreams, "CDlgStreams"},
        {CommandId::ToolReplace, "CDlgChangeString"},
        {CommandId::ToolRights, "CDlgFilerechte"},
    };
    // Every command is triggered in turn, and the prompts record the dialog names in the order
    // they were opened.
    for (const auto &[id, name] : rows)
        Frame().Action(id)->trigger();
    EXPECT_EQ(prompts.dialogs, (QStringList{u"CDlgStreams"_s, u"CDlgChangeString"_s, u"CDlgFilerechte"_s}));
}

TEST_F(ToolsMenu, ReplacementChangesTheOpenProjectAndMarksItModified)
{
    CListData job;
    job.SourceDir = u"C:/Quelle"_s;
    job.TargetDir = u"C:/Ziel"_s;
    OpenJobs({job});
    ASSERT_FALSE(Project().Modified);
    // The hook fills in the dialog and clicks Replace while it is open, then rejects it. The edits
    // therefore happen on the button, not when the dialog is accepted.
    prompts.exec = [](QDialog &dialog) {
        dialog.findChild<QLineEdit *>(u"OldEdit"_s)->setText(u"c:"_s);
        dialog.findChild<QLineEdit *>(u"NewEdit"_s)->setText(u"E:"_s);
        dialog.findChild<QCheckBox *>(u"TargetColumnCheck"_s)->setChecked(false);
        dialog.findChild<QPushButton *>(u"ReplaceButton"_s)->click();
        return int(QDialog::Rejected);
    };
    Frame().Action(CommandId::ToolReplace)->trigger();
    // The lower-case "c:" still matched the source's "C:", while the target column stayed
    // untouched because its check box was cleared. The view's source column shows the new text as
    // well.
    EXPECT_EQ(Project().Jobs[0].SourceDir, u"E:/Quelle"_s);
    EXPECT_EQ(Project().Jobs[0].TargetDir, u"C:/Ziel"_s);
    EXPECT_TRUE(Project().Modified);
    EXPECT_EQ(Column(CViewSich::ColSource).value(0), u"E:/Quelle"_s);
}

} // namespace
