/*
 * Tests the page for the three list files: copied, retry and skipped. The kFields table binds each
 * file-name member and delete-at-end flag of model::CPageDateien to its edit, pick, show and
 * delete controls. Most tests loop over that table, so every row is checked the same way. The page
 * is built lazily through PageTest's environment, so a test can set project values before the
 * first Page() call. Covered are the defaults after Reset, showing and taking values, immediate
 * take-over of edits, the .txt default on picking, showing only existing files, and the retry run.
 */
#include "PageTestSupport.h"

#include "mainwindow/PageDateien.h"
#include "resources/ControlIds.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using Group = model::CPageDateien;

// Member pointers let one loop read and write the matching field of any Group, e.g.
// project.Dateien.*row.file.
struct ListFileField {
    int editId;
    QString Group::*file;
    int pickId;
    int showId;
    int deleteId;
    qint32 Group::*deleteAtEnd;
};

const ListFileField kFields[] = {
    {ControlId::CopiedListFile, &Group::CopiedListFile, ControlId::PickCopiedListFile, ControlId::ShowCopiedListFile,
     ControlId::DeleteCopiedListAtEnd, &Group::DeleteCopiedListAtEnd},
    {ControlId::RetryListFile, &Group::RetryListFile, ControlId::PickRetryListFile, ControlId::ShowRetryListFile,
     ControlId::DeleteRetryListAtEnd, &Group::DeleteRetryListAtEnd},
    {ControlId::SkippedListFile, &Group::SkippedListFile, ControlId::PickSkippedListFile,
     ControlId::ShowSkippedListFile, ControlId::DeleteSkippedListAtEnd, &Group::DeleteSkippedListAtEnd},
};

class PageDateienTest : public PageTest {
protected:
    ui::CPageDateien &Page()
    {
        // Built on first use, so values set in the project before this call are what the
        // constructor sees.
        if (!m_page)
            m_page = std::make_unique<ui::CPageDateien>(Environment());
        return *m_page;
    }

private:
    std::unique_ptr<ui::CPageDateien> m_page;
};

TEST_F(PageDateienTest, ResetShowsTheDefaults)
{
    QTemporaryDir dir;
    project.Dateien.CopiedListFile = dir.filePath(QStringLiteral("kopiert.txt"));
    project.Dateien.DeleteRetryListAtEnd = 1;
    project.Reset();
    Page();
    for (const ListFileField &row : kFields) {
        EXPECT_TRUE(Find<QLineEdit>(Page(), row.editId).text().isEmpty()) << row.editId;
        // Group{} holds the model defaults, so each checkbox must show its field's default. The
        // two checks below pin Copied as on and Retry as off by default, even though Retry was set
        // to 1 before Reset.
        EXPECT_EQ(Find<QCheckBox>(Page(), row.deleteId).isChecked(), Group{}.*row.deleteAtEnd != 0) << row.deleteId;
    }
    EXPECT_FALSE(Find<QCheckBox>(Page(), ControlId::DeleteRetryListAtEnd).isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Page(), ControlId::DeleteCopiedListAtEnd).isChecked());
}

TEST_F(PageDateienTest, EveryFieldGoesToItsControlAndBack)
{
    for (const ListFileField &row : kFields) {
        project.Dateien.*row.file = QStringLiteral("/listen/%1.txt").arg(row.editId);
        // 1 - default flips a 0/1 flag. Every box therefore ends opposite to its default, so a
        // value left at the default cannot pass unnoticed.
        project.Dateien.*row.deleteAtEnd = 1 - (Group{}.*row.deleteAtEnd);
    }
    const Group loaded = project.Dateien;
    Page().ShowValues();
    for (const ListFileField &row : kFields) {
        EXPECT_EQ(Find<QLineEdit>(Page(), row.editId).text(), loaded.*row.file);
        EXPECT_EQ(Find<QCheckBox>(Page(), row.deleteId).isChecked(), loaded.*row.deleteAtEnd != 0);
    }
    // Clearing the group proves that TakeValues writes every field back. Modified must stay false,
    // because showing and taking values is no user change.
    project.Dateien = Group{};
    ASSERT_TRUE(Page().TakeValues());
    EXPECT_EQ(project.Dateien, loaded);
    EXPECT_FALSE(project.Modified);
}

TEST_F(PageDateienTest, ChangesAreTakenAtOnceAndMarkTheProjectModified)
{
    for (const ListFileField &row : kFields) {
        project.Modified = false;
        Find<QLineEdit>(Page(), row.editId).setText(QStringLiteral("/neu/liste.txt"));
        EXPECT_EQ(project.Dateien.*row.file, QStringLiteral("/neu/liste.txt"));
        EXPECT_TRUE(project.Modified);
        project.Modified = false;
        const qint32 before = project.Dateien.*row.deleteAtEnd;
        Find<QCheckBox>(Page(), row.deleteId).click();
        EXPECT_EQ(project.Dateien.*row.deleteAtEnd, 1 - before);
        EXPECT_TRUE(project.Modified);
    }
}

TEST_F(PageDateienTest, PickingANameWithoutExtensionStoresItWithTxt)
{
    for (const ListFileField &row : kFields) {
        prompts.pickedFile = QStringLiteral("/listen/liste%1").arg(row.pickId);
        Find<QPushButton>(Page(), row.pickId).click();
        // A picked name without extension gets .txt appended, e.g. /listen/liste<pickId> becomes
        // /listen/liste<pickId>.txt. The .log case below shows that an existing extension is kept.
        EXPECT_EQ(project.Dateien.*row.file, *prompts.pickedFile + QStringLiteral(".txt"));
        EXPECT_EQ(Find<QLineEdit>(Page(), row.editId).text(), project.Dateien.*row.file);
    }
    prompts.pickedFile = QStringLiteral("/listen/liste.log");
    Find<QPushButton>(Page(), ControlId::PickCopiedListFile).click();
    EXPECT_EQ(project.Dateien.CopiedListFile, QStringLiteral("/listen/liste.log"));
}

TEST_F(PageDateienTest, ShowButtonsShowOnlyExistingFiles)
{
    QTemporaryDir dir;
    for (const ListFileField &row : kFields) {
        const QString path = dir.filePath(QStringLiteral("liste%1.txt").arg(row.editId));
        Find<QLineEdit>(Page(), row.editId).setText(path);
        Find<QPushButton>(Page(), row.showId).click();
        // The file does not exist yet, so the click must show nothing. After the file is created,
        // the same click shows exactly that path.
        EXPECT_TRUE(prompts.shownFiles.isEmpty()) << row.showId;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        Find<QPushButton>(Page(), row.showId).click();
        EXPECT_EQ(prompts.shownFiles, QStringList{path}) << row.showId;
        prompts.shownFiles.clear();
    }
}

TEST_F(PageDateienTest, RetryRunStartsWithTheKopierdateiShown)
{
    Find<QLineEdit>(Page(), ControlId::RetryListFile).setText(QStringLiteral("/listen/kopierdatei.txt"));
    Find<QPushButton>(Page(), ControlId::RetryRun).click();
    EXPECT_EQ(retryRuns, QStringList{QStringLiteral("/listen/kopierdatei.txt")});
}

TEST_F(PageDateienTest, RetryRunWithoutKopierdateiLetsTheRunAskForIt)
{
    Find<QPushButton>(Page(), ControlId::RetryRun).click();
    // Without a retry list file the run is still started, with a null path.
    EXPECT_EQ(retryRuns, QStringList{QString()});
}

} // namespace
