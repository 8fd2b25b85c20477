/*
 * Tests the compression options page ui::CPageZip. The page works against the fixture's
 * project.Zip group. ShowValues copies the group into the controls and TakeValues copies them
 * back, warning about out-of-range sizes. Clicking boxes changes which controls are enabled and
 * marks the project modified. Typing a size updates the readable size text next to it.
 */
#include "PageTestSupport.h"

#include "mainwindow/PageZip.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

using Group = model::CPageZip;

class PageZipTest : public PageTest {
protected:
    // The page is built on first use, so a test can change project before the page reads it.
    ui::CPageZip &Page()
    {
        if (!m_page)
            m_page = std::make_unique<ui::CPageZip>(Environment());
        return *m_page;
    }
    // Find throws when the control is missing or has another type, so a wrong id fails the test
    // instead of crashing it.
    QCheckBox &Box(int id) { return Find<QCheckBox>(Page(), id); }
    QLineEdit &Edit(int id) { return Find<QLineEdit>(Page(), id); }
    QString Text(int id) { return Find<QLabel>(Page(), id).text(); }

private:
    std::unique_ptr<ui::CPageZip> m_page;
};

TEST_F(PageZipTest, ResetShowsTheDefaultsWithTheirSizes)
{
    // Nonzero values are set first so the test can show that Reset replaces them with the
    // defaults.
    project.Zip.CompressFiles = 1;
    project.Zip.CompressMinSize = 1;
    project.Reset();
    Page();
    EXPECT_FALSE(Box(ControlId::CompressFiles).isChecked());
    EXPECT_FALSE(Box(ControlId::VerifyCompressed).isChecked());
    EXPECT_FALSE(Box(ControlId::CompressExcludeEnabled).isChecked());
    EXPECT_EQ(Edit(ControlId::CompressExcludePatterns).text(), QStringLiteral("*.zip, *.jpg, *.pdf, *.mpg, *.mp3, "));
    EXPECT_EQ(Edit(ControlId::CompressMinSize).text(), QStringLiteral("256"));
    EXPECT_EQ(Edit(ControlId::CompressMaxSizeMB).text(), QStringLiteral("3840"));
    // The texts follow from the defaults: 256 bytes / 1024 = 0.25 KB and 3840 MB / 1024 = 3.75 GB.
    EXPECT_EQ(Text(ControlId::CompressMinSizeText), QStringLiteral("0.25 KB"));
    EXPECT_EQ(Text(ControlId::CompressMaxSizeText), QStringLiteral("3.75 GB"));
    // While CompressFiles is unchecked, every control that depends on it must be disabled.
    for (int id : {ControlId::VerifyCompressed, ControlId::CompressExcludeEnabled, ControlId::CompressExcludePatterns,
                   ControlId::CompressMinSize, ControlId::CompressMaxSizeMB})
        EXPECT_FALSE(Page().Control(id)->isEnabled()) << id;
    EXPECT_TRUE(Box(ControlId::CompressFiles).isEnabled());
}

TEST_F(PageZipTest, EveryFieldGoesToItsControlAndBack)
{
    // Every box is on and both sizes differ from the defaults, so any field that is not carried
    // over shows up in the comparison.
    const Group loaded{1, 1, 1, QStringLiteral("*.7z"), 1024, 100};
    project.Zip = loaded;
    Page().ShowValues();
    EXPECT_TRUE(Box(ControlId::CompressFiles).isChecked());
    EXPECT_TRUE(Box(ControlId::VerifyCompressed).isChecked());
    EXPECT_TRUE(Box(ControlId::CompressExcludeEnabled).isChecked());
    EXPECT_EQ(Edit(ControlId::CompressExcludePatterns).text(), QStringLiteral("*.7z"));
    EXPECT_EQ(Edit(ControlId::CompressMinSize).text(), QStringLiteral("1024"));
    EXPECT_EQ(Edit(ControlId::CompressMaxSizeMB).text(), QStringLiteral("100"));
    for (int id : {ControlId::VerifyCompressed, ControlId::CompressExcludeEnabled, ControlId::CompressExcludePatterns,
                   ControlId::CompressMinSize, ControlId::CompressMaxSizeMB})
        EXPECT_TRUE(Page().Control(id)->isEnabled()) << id;
    // The group is cleared before TakeValues, so equality can only come from reading the controls.
    project.Zip = Group{};
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Zip, loaded);
}

TEST_F(PageZipTest, SwitchingCompressionOffClearsAndDisablesItsDependants)
{
    // CompressFiles has to be checked first, since the other two boxes stay disabled until it is.
    Box(ControlId::CompressFiles).click();
    Box(ControlId::VerifyCompressed).click();
    Box(ControlId::CompressExcludeEnabled).click();
    EXPECT_TRUE(Edit(ControlId::CompressExcludePatterns).isEnabled());
    EXPECT_TRUE(project.Modified);
    // Switching compression off unchecks the dependent boxes and writes 0 into the project as
    // well.
    Box(ControlId::CompressFiles).click();
    EXPECT_FALSE(Box(ControlId::VerifyCompressed).isChecked());
    EXPECT_FALSE(Box(ControlId::CompressExcludeEnabled).isChecked());
    EXPECT_EQ(project.Zip.VerifyCompressed, 0);
    EXPECT_EQ(project.Zip.CompressExcludeEnabled, 0);
    for (int id : {ControlId::VerifyCompressed, ControlId::CompressExcludeEnabled, ControlId::CompressExcludePatterns,
                   ControlId::CompressMinSize, ControlId::CompressMaxSizeMB})
        EXPECT_FALSE(Page().Control(id)->isEnabled()) << id;
}

TEST_F(PageZipTest, ThePatternFieldFollowsItsBox)
{
    Box(ControlId::CompressFiles).click();
    Box(ControlId::CompressExcludeEnabled).click();
    EXPECT_TRUE(Edit(ControlId::CompressExcludePatterns).isEnabled());
    Box(ControlId::CompressExcludeEnabled).click();
    EXPECT_FALSE(Edit(ControlId::CompressExcludePatterns).isEnabled());
}

TEST_F(PageZipTest, SizeTextsFollowTheTypedBounds)
{
    const struct {
        int edit;
        const char16_t *typed;
        int text;
        const char16_t *shown;
    } rows[] = {
        {ControlId::CompressMinSize, u"1024", ControlId::CompressMinSizeText, u"1.00 KB"},
        {ControlId::CompressMinSize, u"0", ControlId::CompressMinSizeText, u"0.00 KB"},
        {ControlId::CompressMinSize, u"12abc", ControlId::CompressMinSizeText, u"0.01 KB"},
        {ControlId::CompressMinSize, u"", ControlId::CompressMinSizeText, u"0.00 KB"},
        {ControlId::CompressMaxSizeMB, u"1", ControlId::CompressMaxSizeText, u"1.00 MB"},
        {ControlId::CompressMaxSizeMB, u"2048", ControlId::CompressMaxSizeText, u"2.00 GB"},
        {ControlId::CompressMaxSizeMB, u"x", ControlId::CompressMaxSizeText, u"0.00 KB"},
        {ControlId::CompressMaxSizeMB, u"99999999999999999999", ControlId::CompressMaxSizeText, u"8589934592.00 GB"},
    };
    for (const auto &row : rows) {
        // Modified is cleared for each row, so each row must set it again on its own.
        project.Modified = false;
        Edit(row.edit).setText(QString::fromUtf16(row.typed));
        EXPECT_EQ(Text(row.text), QString::fromUtf16(row.shown))
            << row.edit << " " << Edit(row.edit).text().toStdString();
        EXPECT_TRUE(project.Modified);
    }
}

TEST_F(PageZipTest, LeavingABoundOutsideItsRangeIsRefused)
{
    Box(ControlId::CompressFiles).click();
    // The window must be active for the focus to move away and back the way the test expects.
    ShowActive(Page());
    Edit(ControlId::CompressMinSize).setFocus();
    Edit(ControlId::CompressMinSize).setText(QStringLiteral("70000"));
    Leave(Edit(ControlId::CompressMinSize));
    // The warning names the MinSize label and the allowed range 0 to 65535.
    EXPECT_EQ(prompts.warnings,
              QStringList{FormatStr(5882, {ControlText(LabelId::MinSize), qint64(0), qint64(65535)})});
    // After the refusal the focus returns to the field, and the project keeps its default of 256.
    EXPECT_TRUE(Edit(ControlId::CompressMinSize).hasFocus());
    EXPECT_EQ(project.Zip.CompressMinSize, 256u);
}

TEST_F(PageZipTest, LeavingAValidBoundTakesIt)
{
    // This test does not show the page; the focus-out event from Leave alone is enough to take the
    // value.
    Edit(ControlId::CompressMaxSizeMB).setText(QStringLiteral("1"));
    Leave(Edit(ControlId::CompressMaxSizeMB));
    EXPECT_TRUE(prompts.warnings.isEmpty());
    EXPECT_EQ(project.Zip.CompressMaxSizeMB, 1u);
    EXPECT_EQ(Text(ControlId::CompressMaxSizeText), QStringLiteral("1.00 MB"));
}

TEST_F(PageZipTest, BoundsAreValidated)
{
    const QString lower = ControlText(LabelId::MinSize);
    const QString upper = ControlText(LabelId::MaxSize);
    // Each row gives the minimum and maximum text and the warning TakeValues must raise; a null
    // warning means the values are accepted.
    const struct {
        const char16_t *minSize, *maxSize;
        QString warning;
    } rows[] = {
        {u"0", u"1", QString()},
        {u"65535", u"3840", QString()},
        {u"65536", u"3840", FormatStr(5882, {lower, qint64(0), qint64(65535)})},
        {u"-1", u"3840", FormatStr(5882, {lower, qint64(0), qint64(65535)})},
        {u"256", u"0", FormatStr(5882, {upper, qint64(1), qint64(3840)})},
        {u"256", u"3841", FormatStr(5882, {upper, qint64(1), qint64(3840)})},
        {u"viel", u"3840", FormatStr(5881, {lower})},
        {u"256", u"", FormatStr(5881, {upper})},
    };
    for (const auto &row : rows) {
        prompts.warnings.clear();
        project.Zip = Group{};
        Edit(ControlId::CompressMinSize).setText(QString::fromUtf16(row.minSize));
        Edit(ControlId::CompressMaxSizeMB).setText(QString::fromUtf16(row.maxSize));
        // TakeValues returns true exactly when it raised no warning.
        EXPECT_EQ(Page().TakeValues(), row.warning.isNull());
        EXPECT_EQ(prompts.warnings, row.warning.isNull() ? QStringList() : QStringList{row.warning});
        if (row.warning.isNull()) {
            // Accepted values must reach the project unchanged; comparing their decimal text
            // checks both bounds.
            EXPECT_EQ(QString::number(project.Zip.CompressMinSize), QString::fromUtf16(row.minSize));
            EXPECT_EQ(QString::number(project.Zip.CompressMaxSizeMB), QString::fromUtf16(row.maxSize));
        }
    }
}

TEST_F(PageZipTest, ARefusedBoundStopsTheEnablingRules)
{
    Box(ControlId::CompressFiles).click();
    Box(ControlId::VerifyCompressed).click();
    // A maximum of 0 is out of range, which the next click runs into.
    Edit(ControlId::CompressMaxSizeMB).setText(QStringLiteral("0"));
    // The refused bound stops the switch from clearing or disabling VerifyCompressed, and exactly
    // one warning is raised.
    Box(ControlId::CompressFiles).click();
    EXPECT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(Box(ControlId::VerifyCompressed).isChecked());
    EXPECT_TRUE(Box(ControlId::VerifyCompressed).isEnabled());
}

TEST_F(PageZipTest, VerifyAndPatternsMarkTheProjectModified)
{
    Box(ControlId::CompressFiles).click();
    // Modified is cleared after enabling compression, so the check covers only the verify click.
    project.Modified = false;
    Box(ControlId::VerifyCompressed).click();
    EXPECT_TRUE(project.Modified);
    project.Modified = false;
    // Typing patterns is enough to store them in the project, without leaving the field.
    Edit(ControlId::CompressExcludePatterns).setText(QStringLiteral("*.gz"));
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(project.Zip.CompressExcludePatterns, QStringLiteral("*.gz"));
}

} // namespace
