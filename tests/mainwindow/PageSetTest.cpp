/*
 * Tests ui::CreatePages, which builds the seven option pages over one environment. It checks their
 * order, captions, title notes and lack of a parent. It checks that every control directly under
 * the content or inside a group box has a nonzero control id and an object name. It also checks
 * that the pages show the project's values on creation without marking it modified. The caller
 * owns the returned pages, so each test frees them with qDeleteAll.
 */
#include "PageTestSupport.h"

#include "controls/CMyStaticTitel.h"
#include "mainwindow/PageDateien.h"
#include "mainwindow/PageDatum.h"
#include "mainwindow/PageMuster.h"
#include "mainwindow/PageOption.h"
#include "mainwindow/PagePruefdatei.h"
#include "mainwindow/PageSet.h"
#include "mainwindow/PageUnzip.h"
#include "mainwindow/PageZip.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "support/Child.h"

#include <QLineEdit>

namespace {

using PageSetTest = PageTest;

template <class Page>
bool is(IOptionPage *page)
{
    // True when the page's dynamic type is Page or derives from it.
    return dynamic_cast<Page *>(page) != nullptr;
}

TEST_F(PageSetTest, TheSevenPagesComeInTabOrderWithTheirCaptionsAndNotes)
{
    const QList<IOptionPage *> pages = ui::CreatePages(Environment());
    ASSERT_EQ(pages.size(), 7);
    EXPECT_TRUE(is<ui::CPageOption>(pages[0]));
    EXPECT_TRUE(is<ui::CPagePruefdatei>(pages[1]));
    EXPECT_TRUE(is<ui::CPageMuster>(pages[2]));
    EXPECT_TRUE(is<ui::CPageDatum>(pages[3]));
    EXPECT_TRUE(is<ui::CPageDateien>(pages[4]));
    EXPECT_TRUE(is<ui::CPageZip>(pages[5]));
    EXPECT_TRUE(is<ui::CPageUnzip>(pages[6]));
    for (int tab = 0; tab < pages.size(); ++tab) {
        QWidget &widget = pages[tab]->Widget();
        // Captions come from consecutive string ids, one per tab in order.
        EXPECT_EQ(widget.windowTitle(), LoadStr(5810 + tab)) << tab;
        EXPECT_EQ(widget.parentWidget(), nullptr) << tab;
        auto *page = dynamic_cast<ui::CBasisPage *>(pages[tab]);
        ASSERT_NE(page, nullptr);
        // Tabs 0 and 4 carry the note about starred options; the other tabs carry the whole-page
        // note.
        const QString note = tab == 0 || tab == 4 ? PageNoteStarredOptions() : PageNoteWholePage();
        EXPECT_EQ(page->Title().Text(), note) << tab;
        EXPECT_EQ(ui::CBasisPage::ControlId(page->Title()), ControlId::PageTitle);
    }
    qDeleteAll(pages.begin(), pages.end());
}

TEST_F(PageSetTest, EveryControlHasANumberAndAName)
{
    const QList<IOptionPage *> pages = ui::CreatePages(Environment());
    for (IOptionPage *page : pages) {
        // Controls are searched below the child named PageContent, not the page's title.
        auto *content = &test::Child<QWidget>(page->Widget(), "PageContent");
        ASSERT_NE(content, nullptr);
        for (QWidget *control : content->findChildren<QWidget *>()) {
            if (control->parentWidget() != content && !control->parentWidget()->inherits("QGroupBox"))
                continue; // parts of composite controls
            EXPECT_NE(ui::CBasisPage::ControlId(*control), 0) << control->metaObject()->className();
            EXPECT_FALSE(control->objectName().isEmpty()) << ui::CBasisPage::ControlId(*control);
        }
    }
    qDeleteAll(pages.begin(), pages.end());
}

TEST_F(PageSetTest, EveryPageShowsTheProjectItIsGiven)
{
    // Values in three different pages; the date mode is relative so that the days field is the one
    // in use.
    project.Option.ThreadCount = 3;
    project.Zip.CompressMinSize = 1000;
    project.Datum.DateFilterMode = model::CPageDatum::RelativeToStart;
    project.Datum.RelativeDays = QStringLiteral("4");
    const QList<IOptionPage *> pages = ui::CreatePages(Environment());
    auto &option = dynamic_cast<ui::CBasisPage &>(*pages[0]);
    auto &datum = dynamic_cast<ui::CBasisPage &>(*pages[3]);
    auto &zip = dynamic_cast<ui::CBasisPage &>(*pages[5]);
    EXPECT_EQ(Find<QLineEdit>(option, ControlId::ThreadCount).text(), QStringLiteral("3"));
    EXPECT_EQ(Find<QLineEdit>(datum, ControlId::RelativeDays).text(), QStringLiteral("4"));
    EXPECT_EQ(Find<QLineEdit>(zip, ControlId::CompressMinSize).text(), QStringLiteral("1000"));
    // Creating pages over non-default values must not count as a change.
    EXPECT_FALSE(project.Modified);
    qDeleteAll(pages.begin(), pages.end());
}

} // namespace
