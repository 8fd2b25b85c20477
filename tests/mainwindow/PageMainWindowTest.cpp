/*
 * Tests the option pages as they sit in the main window's tab control: their order, names and
 * icons, and how project values reach them. It also tests how a page's controls act through the
 * window, through the modified flag, the run start and the prompts. The fixture reaches a control
 * by tab index and control id through CBasisPage::Control, so every test works on the page widgets
 * the view actually inserted.
 */
#include "MainWindowFixture.h"

#include "controls/CMyTabCtrl.h"
#include "mainwindow/PageBasis.h"
#include "progress/CDlgSichProgress.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

class PageMainWindowTest : public MainWindowTest {
protected:
    // A reference dynamic_cast throws std::bad_cast if the tab is not a CBasisPage.
    ui::CBasisPage &Page(int tab) const { return dynamic_cast<ui::CBasisPage &>(*View().Pages()[tab]); }

    template <class Widget>
    Widget &Control(int tab, int controlId) const
    {
        // qobject_cast gives null when the id is unknown on that tab or the widget has another
        // type; ADD_FAILURE then records which id and tab.
        auto *control = qobject_cast<Widget *>(Page(tab).Control(controlId));
        if (!control)
            ADD_FAILURE() << "no control " << controlId << " on tab " << tab;
        return *control;
    }
};

TEST_F(PageMainWindowTest, TheSevenPagesFillTheTabsInOrderWithTheirImages)
{
    const char *names[] = {"CPageOption", "CPagePruefdatei", "CPageMuster", "CPageDatum",
                           "CPageDateien", "CPageZip",       "CPageUnzip"};
    CMyTabCtrl &tabs = View().Tabs();
    ASSERT_EQ(tabs.count(), 7);
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_EQ(tabs.widget(tab)->objectName(), QString::fromLatin1(names[tab]));
        // Tab captions are consecutive string resources, starting at 5810 for the first tab.
        EXPECT_EQ(tabs.tabText(tab), LoadStr(5810 + tab));
        EXPECT_FALSE(tabs.tabIcon(tab).isNull()) << tab;
    }
    View().SelectPage(3);
    EXPECT_EQ(tabs.currentWidget()->objectName(), QStringLiteral("CPageDatum"));
}

TEST_F(PageMainWindowTest, AnOpenedProjectShowsItsOptionsAndAnEditMarksItModified)
{
    Frame().Files().OpenDocumentFile(WriteProject(QStringLiteral("auto.zelv"), {}, true));
    EXPECT_TRUE(Control<QCheckBox>(0, ControlId::Autostart).isChecked());
    // Loading a file is no edit, so the document starts unmodified. The typed log file is stored
    // at once and marks the document modified.
    EXPECT_FALSE(Frame().Doc().IsModified());
    Control<QLineEdit>(0, ControlId::LogFile).setText(QStringLiteral("/protokolle/heute.txt"));
    EXPECT_TRUE(Frame().Doc().IsModified());
    EXPECT_EQ(Project().Option.LogFile, QStringLiteral("/protokolle/heute.txt"));
}

TEST_F(PageMainWindowTest, ARefusedThreadCountStopsTheRunWithAMessageOnItsPage)
{
    OpenJobs({CListData{1, 1, Dir(QStringLiteral("q")), Dir(QStringLiteral("z"))}});
    View().SelectPage(5);
    // The thread count lives on tab 0 while page 5 is selected. The refused run must switch back
    // to tab 0 and open no progress window.
    Control<QLineEdit>(0, ControlId::ThreadCount).setText(QStringLiteral("5"));
    View().StartRun(model::StartKind::User);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              FormatStr(5882, {ControlText(LabelId::ThreadCount), qint64(1), qint64(3)}));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
    EXPECT_EQ(View().Tabs().currentIndex(), 0);
}

TEST_F(PageMainWindowTest, TheDeleteSourcesQuestionIsAskedThroughTheWindowsPrompts)
{
    Control<QCheckBox>(0, ControlId::DeleteSourceAfterCopy).click();
    EXPECT_EQ(prompts.dialogs, QStringList{QStringLiteral("PageQuestion")});
    // With the prompts as scripted here, the box ends unchecked, yet the click already marks the
    // document modified.
    EXPECT_FALSE(Control<QCheckBox>(0, ControlId::DeleteSourceAfterCopy).isChecked());
    EXPECT_TRUE(Frame().Doc().IsModified());
}

TEST_F(PageMainWindowTest, TheRetryButtonStartsTheRunOfTheView)
{
    const QString missing = temp.filePath(QStringLiteral("fehlt.txt"));
    Control<QLineEdit>(4, ControlId::RetryListFile).setText(missing);
    // The retry list file does not exist, so the run stops with one message naming its path.
    Control<QPushButton>(4, ControlId::RetryRun).click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(missing));
    EXPECT_FALSE(Frame().Progress().IsWindowOpen());
}

} // namespace
