/*
 * Tests the two smallest pages: Unzip with its single decompress box, and Pruefdatei with a
 * check-file path, a checksum box and pick and show buttons. Both follow the cycle of the larger
 * pages. A page built after Reset shows defaults, ShowValues loads the project, TakeValues writes
 * the controls back, and a click or edit writes the project at once and marks it modified.
 */
#include "PageTestSupport.h"

#include "mainwindow/PagePruefdatei.h"
#include "mainwindow/PageUnzip.h"
#include "resources/ControlIds.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using PageUnzipTest = PageTest;
using PagePruefdateiTest = PageTest;

TEST_F(PageUnzipTest, ResetLoadAndTakeOfDecompressFiles)
{
    // Non-default before Reset, so the box must show the reset value, not this one.
    project.Unzip.DecompressFiles = 1;
    project.Reset();
    ui::CPageUnzip page(Environment());
    auto &box = Find<QCheckBox>(page, ControlId::DecompressFiles);
    EXPECT_FALSE(box.isChecked());
    project.Unzip.DecompressFiles = 1;
    page.ShowValues();
    EXPECT_TRUE(box.isChecked());
    // Cleared in the project so TakeValues can be seen to restore 1 from the checked box.
    project.Unzip.DecompressFiles = 0;
    ASSERT_TRUE(page.TakeValues());
    EXPECT_EQ(project.Unzip.DecompressFiles, 1);
}

TEST_F(PageUnzipTest, TheBoxChangesTheOptionAndMarksTheProjectModified)
{
    ui::CPageUnzip page(Environment());
    Find<QCheckBox>(page, ControlId::DecompressFiles).click();
    EXPECT_EQ(project.Unzip.DecompressFiles, 1);
    EXPECT_TRUE(project.Modified);
}

TEST_F(PagePruefdateiTest, ResetLoadAndTake)
{
    // Aggregate order is the check-file path, then the checksum flag.
    project.Pruefdatei = {QStringLiteral("/alt/pruef.txt"), 1};
    project.Reset();
    ui::CPagePruefdatei page(Environment());
    EXPECT_TRUE(Find<QLineEdit>(page, ControlId::CheckFile).text().isEmpty());
    EXPECT_FALSE(Find<QCheckBox>(page, ControlId::ChecksumEnabled).isChecked());
    const model::CPagePruefdatei loaded{QStringLiteral("/daten/pruefdatei.txt"), 1};
    project.Pruefdatei = loaded;
    page.ShowValues();
    EXPECT_EQ(Find<QLineEdit>(page, ControlId::CheckFile).text(), loaded.CheckFile);
    EXPECT_TRUE(Find<QCheckBox>(page, ControlId::ChecksumEnabled).isChecked());
    project.Pruefdatei = {};
    ASSERT_TRUE(page.TakeValues());
    EXPECT_EQ(project.Pruefdatei, loaded);
    // Showing and taking values must not mark the project modified.
    EXPECT_FALSE(project.Modified);
}

TEST_F(PagePruefdateiTest, ChangesMarkTheProjectModified)
{
    ui::CPagePruefdatei page(Environment());
    Find<QCheckBox>(page, ControlId::ChecksumEnabled).click();
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(project.Pruefdatei.ChecksumEnabled, 1);
    project.Modified = false;
    Find<QLineEdit>(page, ControlId::CheckFile).setText(QStringLiteral("/p.txt"));
    EXPECT_TRUE(project.Modified);
    EXPECT_EQ(project.Pruefdatei.CheckFile, QStringLiteral("/p.txt"));
}

TEST_F(PagePruefdateiTest, PickAndShowTheCheckFile)
{
    QTemporaryDir dir;
    ui::CPagePruefdatei page(Environment());
    // The picked name lacks an extension, so the page appends .txt, as the options page does for
    // the log file.
    prompts.pickedFile = dir.filePath(QStringLiteral("pruefdatei"));
    Find<QPushButton>(page, ControlId::PickCheckFile).click();
    const QString picked = dir.filePath(QStringLiteral("pruefdatei.txt"));
    EXPECT_EQ(project.Pruefdatei.CheckFile, picked);
    EXPECT_EQ(Find<QLineEdit>(page, ControlId::CheckFile).text(), picked);
    // Show does nothing until the file exists, so the file is created before the second click.
    Find<QPushButton>(page, ControlId::ShowCheckFile).click();
    EXPECT_TRUE(prompts.shownFiles.isEmpty());
    QFile file(picked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Find<QPushButton>(page, ControlId::ShowCheckFile).click();
    EXPECT_EQ(prompts.shownFiles, QStringList{picked});
}

} // namespace
