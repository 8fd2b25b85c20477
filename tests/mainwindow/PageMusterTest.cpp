/*
 * Tests the pattern page, which pairs four on/off boxes with four pattern fields. The fixture
 * builds the page lazily over the shared project. Each test changes either the project or a
 * control and checks the other side. The kFields table drives every loop, so a new box-and-field
 * pair needs only a new row there. ShowValues is expected to copy the project into the controls
 * and TakeValues to copy them back, while a click or an edit writes the project at once and sets
 * Modified.
 */
#include "PageTestSupport.h"

#include "mainwindow/PageMuster.h"
#include "resources/ControlIds.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

using Group = model::CPageMuster;

// One row per pair: the control ids of the box and its field, plus member pointers to the Group
// fields they show, so a loop can reach project.Muster.*enabled and find the control by id.
struct PatternField {
    int boxId;
    qint32 Group::*enabled;
    int editId;
    QString Group::*patterns;
};

// The rows cover file include, file exclude, directory include and directory exclude, in that
// order.
const PatternField kFields[] = {
    {ControlId::FileIncludeEnabled, &Group::FileIncludeEnabled, ControlId::FileIncludePatterns,
     &Group::FileIncludePatterns},
    {ControlId::FileExcludeEnabled, &Group::FileExcludeEnabled, ControlId::FileExcludePatterns,
     &Group::FileExcludePatterns},
    {ControlId::DirIncludeEnabled, &Group::DirIncludeEnabled, ControlId::DirIncludePatterns,
     &Group::DirIncludePatterns},
    {ControlId::DirExcludeEnabled, &Group::DirExcludeEnabled, ControlId::DirExcludePatterns,
     &Group::DirExcludePatterns},
};

class PageMusterTest : public PageTest {
protected:
    // The page is built on first call, so a test can set up the project before the page reads it.
    ui::CPageMuster &Page()
    {
        if (!m_page)
            m_page = std::make_unique<ui::CPageMuster>(Environment());
        return *m_page;
    }

private:
    std::unique_ptr<ui::CPageMuster> m_page;
};

TEST_F(PageMusterTest, ResetShowsAllBoxesOffAndThePatternFieldsEmptyAndDisabled)
{
    // Non-default values are set before Reset, so the checks below fail if Reset keeps them or the
    // page shows them.
    project.Muster.FileIncludeEnabled = 1;
    project.Muster.DirExcludePatterns = QStringLiteral("*/temp");
    project.Reset();
    // The page is built here, after Reset, so it starts from the reset project.
    Page();
    for (const PatternField &row : kFields) {
        EXPECT_FALSE(Find<QCheckBox>(Page(), row.boxId).isChecked()) << row.boxId;
        EXPECT_TRUE(Find<QLineEdit>(Page(), row.editId).text().isEmpty()) << row.editId;
        EXPECT_FALSE(Find<QLineEdit>(Page(), row.editId).isEnabled()) << row.editId;
    }
}

TEST_F(PageMusterTest, EveryFieldGoesToItsControlAndBack)
{
    for (const PatternField &row : kFields) {
        // The %1 is replaced by each field's control id, so the four texts differ and a mix-up
        // between two controls shows.
        project.Muster.*row.enabled = 1;
        project.Muster.*row.patterns = QStringLiteral("*.%1, x?").arg(row.editId);
    }
    // One box is left off so both states are covered; its disabled field must still show and
    // return its text.
    project.Muster.FileExcludeEnabled = 0;
    const Group loaded = project.Muster;
    Page().ShowValues();
    for (const PatternField &row : kFields) {
        EXPECT_EQ(Find<QCheckBox>(Page(), row.boxId).isChecked(), loaded.*row.enabled != 0) << row.boxId;
        EXPECT_EQ(Find<QLineEdit>(Page(), row.editId).text(), loaded.*row.patterns) << row.editId;
        EXPECT_EQ(Find<QLineEdit>(Page(), row.editId).isEnabled(), loaded.*row.enabled != 0) << row.editId;
    }
    // Clearing the group first proves that TakeValues writes every field instead of leaving old
    // values in place.
    project.Muster = Group{};
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Muster, loaded);
}

TEST_F(PageMusterTest, EachBoxEnablesItsPatternFieldAndMarksTheProjectModified)
{
    for (const PatternField &row : kFields) {
        project.Modified = false;
        auto &box = Find<QCheckBox>(Page(), row.boxId);
        auto &edit = Find<QLineEdit>(Page(), row.editId);
        // The first click must set the field to 1 and enable the edit; the second click must undo
        // both.
        box.click();
        EXPECT_TRUE(edit.isEnabled()) << row.boxId;
        EXPECT_EQ(project.Muster.*row.enabled, 1) << row.boxId;
        EXPECT_TRUE(project.Modified) << row.boxId;
        box.click();
        EXPECT_FALSE(edit.isEnabled()) << row.boxId;
        EXPECT_EQ(project.Muster.*row.enabled, 0) << row.boxId;
    }
}

TEST_F(PageMusterTest, TypingAPatternWritesItAndMarksTheProjectModified)
{
    for (const PatternField &row : kFields) {
        project.Modified = false;
        // setText alone, with no focus change, is expected to write the project.
        Find<QLineEdit>(Page(), row.editId).setText(QStringLiteral("*.bak, *.tmp"));
        EXPECT_EQ(project.Muster.*row.patterns, QStringLiteral("*.bak, *.tmp")) << row.editId;
        EXPECT_TRUE(project.Modified) << row.editId;
    }
}

} // namespace
