#include "PageTestSupport.h"

#include "mainwindow/PageDateien.h"
#include "mainwindow/PageDatum.h"
#include "mainwindow/PageMuster.h"
#include "mainwindow/PageOption.h"
#include "mainwindow/PagePruefdatei.h"
#include "mainwindow/PageUnzip.h"
#include "mainwindow/PageZip.h"
#include "support/OptionNames.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

using Change = std::function<void(const QString &name, model::CProjectData &project)>;

// Each option of a group, named by the hand-written list, goes with a value other than the
// page's starting value from the project into the control its row names and back: the control
// must carry the row's name and show the value, and taking the page's values into a project
// set back to the start must give the value again.
class PageOptionFields : public PageTest {
protected:
    template <class Page, class Group> void expectEveryControlCarriesItsOption(const Change &change)
    {
        const model::CProjectData start = project;
        for (const QString &name : test::ExpectedOptionNames(Group{})) {
            const std::optional<model::OptionField<Group>> field = test::OptionFieldNamed<Group>(name);
            ASSERT_TRUE(field) << name.toStdString();
            // The date-filter mode and the date folder have controls of their own kind, which
            // PageDatumTest and PageOptionTest cover.
            if (field->ControlId == 0)
                continue;
            project = start;
            change(name, project);
            const Group changed = test::GroupOf<Group>(project);
            ASSERT_NE(changed, test::GroupOf<Group>(start)) << name.toStdString();
            Page page(Environment());
            expectShown(page, *field, changed);
            project = start;
            ASSERT_TRUE(page.TakeValues()) << name.toStdString();
            EXPECT_EQ(test::GroupOf<Group>(project), changed) << name.toStdString();
        }
    }

private:
    template <class Group>
    static void expectShown(const ui::CBasisPage &page, const model::OptionField<Group> &field, const Group &group)
    {
        const QString name = QString::fromLatin1(field.Name);
        QWidget *control = page.Control(field.ControlId);
        ASSERT_TRUE(control) << field.Name;
        EXPECT_EQ(control->objectName(), name);
        switch (field.Kind) {
        case model::OptionKind::Flag:
            EXPECT_EQ(Find<QCheckBox>(page, field.ControlId).isChecked(), group.*field.Signed != 0) << field.Name;
            return;
        case model::OptionKind::Number:
            EXPECT_EQ(Find<QLineEdit>(page, field.ControlId).text(), QString::number(field.NumberIn(group)))
                << field.Name;
            return;
        case model::OptionKind::Text:
            EXPECT_EQ(Find<QLineEdit>(page, field.ControlId).text(), group.*field.Text) << field.Name;
            return;
        }
    }
};

template <class Group> void changeByTable(const QString &name, model::CProjectData &project)
{
    test::ChangeOption(*test::OptionFieldNamed<Group>(name), test::GroupOf<Group>(project));
}

TEST_F(PageOptionFields, Option)
{
    // The options that others depend on are on, so that no rule clears the changed value.
    project.Option.ShutdownAfterCopy = 1;
    project.Option.DeleteEmptyTargetDirs = 1;
    expectEveryControlCarriesItsOption<ui::CPageOption, model::CPageOption>(changeByTable<model::CPageOption>);
}

TEST_F(PageOptionFields, Muster)
{
    expectEveryControlCarriesItsOption<ui::CPageMuster, model::CPageMuster>(changeByTable<model::CPageMuster>);
}

TEST_F(PageOptionFields, Dateien)
{
    expectEveryControlCarriesItsOption<ui::CPageDateien, model::CPageDateien>(changeByTable<model::CPageDateien>);
}

TEST_F(PageOptionFields, Datum)
{
    // Each text goes with the mode that uses it and is one the page accepts.
    expectEveryControlCarriesItsOption<ui::CPageDatum, model::CPageDatum>(
        [](const QString &name, model::CProjectData &changed) {
            const QHash<QString, QString> accepted{{u"DateFromText"_s, u"01.02.2015"_s},
                                                   {u"DateToText"_s, u"03.04.2015"_s},
                                                   {u"RelativeDays"_s, u"3"_s},
                                                   {u"RelativeHours"_s, u"4"_s}};
            model::CPageDatum &datum = changed.Datum;
            const bool absolute = name == u"DateFromText"_s || name == u"DateToText"_s;
            datum.DateFilterMode = absolute ? model::CPageDatum::AbsoluteRange : model::CPageDatum::RelativeToStart;
            datum.*test::OptionFieldNamed<model::CPageDatum>(name)->Text = accepted.value(name);
        });
}

TEST_F(PageOptionFields, Zip)
{
    project.Zip.CompressFiles = 1;
    expectEveryControlCarriesItsOption<ui::CPageZip, model::CPageZip>(changeByTable<model::CPageZip>);
}

TEST_F(PageOptionFields, Pruefdatei)
{
    expectEveryControlCarriesItsOption<ui::CPagePruefdatei, model::CPagePruefdatei>(
        changeByTable<model::CPagePruefdatei>);
}

TEST_F(PageOptionFields, Unzip)
{
    expectEveryControlCarriesItsOption<ui::CPageUnzip, model::CPageUnzip>(changeByTable<model::CPageUnzip>);
}

} // namespace
