/*
 * Tests ui::CUserPagePrompts, which turns page prompts into real message boxes and file dialogs.
 * The dialogs are shown through ScriptedPrompts. That object records each message and the object
 * name of each dialog, and lets a test replace a dialog's exec with a script that inspects or
 * drives the dialog and returns its result.
 */
#include "mainwindow/PageUserPrompts.h"

#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/gui/GuiTestApp.h"
#include "support/gui/ScriptedPrompts.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a GUI application, a scripted prompt recorder, and the page prompts built on top
// of it.
class PageUserPromptsTest : public ::testing::Test {
protected:
    PageUserPromptsTest() { GuiTestApp(); }

    ScriptedPrompts prompts;
    // Declared after prompts so that the recorder exists before the page prompts take it.
    ui::CUserPagePrompts pagePrompts{prompts};
};

TEST_F(PageUserPromptsTest, AWarningIsAMessageWithTheWarningIcon)
{
    pagePrompts.ShowWarning(nullptr, QStringLiteral("Zahl fehlt"));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Zahl fehlt"));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Warning);
}

TEST_F(PageUserPromptsTest, TheQuestionDefaultsToNo)
{
    QString defaultText;
    QString question;
    // The script closes the box as Rejected without pressing any button, recording what the box
    // would have shown.
    prompts.exec = [&](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        defaultText = box.defaultButton()->text();
        question = box.text();
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(pagePrompts.AskYesNoDefaultNo(nullptr, QStringLiteral("Wirklich?")), ui::Answer::No);
    // The question box is identified by its object name "PageQuestion".
    EXPECT_EQ(prompts.dialogs, QStringList{QStringLiteral("PageQuestion")});
    EXPECT_EQ(defaultText, LoadStr(TextId::No));
    EXPECT_EQ(question, QStringLiteral("Wirklich?"));
}

TEST_F(PageUserPromptsTest, ClickingYesAnswersYes)
{
    // Clicking the button with YesRole records it as the box's clicked button, and the answer
    // follows that button.
    prompts.exec = [](QDialog &dialog) {
        auto &box = static_cast<QMessageBox &>(dialog);
        for (QAbstractButton *button : box.buttons()) {
            if (box.buttonRole(button) == QMessageBox::YesRole)
                button->click();
        }
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(pagePrompts.AskYesNoDefaultNo(nullptr, QStringLiteral("Wirklich?")), ui::Answer::Yes);
}

TEST_F(PageUserPromptsTest, TheFileDialogAcceptsANameThatDoesNotExistYet)
{
    QTemporaryDir dir;
    const QString wanted = dir.filePath(QStringLiteral("neu"));
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    QStringList filters;
    prompts.exec = [&](QDialog &dialog) {
        auto &files = static_cast<QFileDialog &>(dialog);
        mode = files.fileMode();
        filters = files.nameFilters();
        files.selectFile(wanted);
        // Calling accept directly runs the dialog's own acceptance, so result() shows whether a
        // name that does not exist yet is accepted.
        QMetaObject::invokeMethod(&files, "accept", Qt::DirectConnection);
        return int(files.result());
    };
    const std::optional<QString> picked = pagePrompts.PickTextFile(nullptr, dir.filePath(QStringLiteral("alt.txt")));
    EXPECT_EQ(prompts.dialogs, QStringList{QStringLiteral("TextFileDialog")});
    // AnyFile mode is what allows a file name that does not exist yet.
    EXPECT_EQ(mode, QFileDialog::AnyFile);
    EXPECT_EQ(filters, (QStringList{LoadStr(TextId::TextFileFilter), LoadStr(TextId::AllFilesFilter)}));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, wanted);
}

TEST_F(PageUserPromptsTest, CancellingTheFileDialogPicksNothing)
{
    // No exec script is set here, and the test expects no file to be picked.
    EXPECT_FALSE(pagePrompts.PickTextFile(nullptr, QString()).has_value());
}

TEST_F(PageUserPromptsTest, AFileThatCannotBeShownIsReported)
{
    QTemporaryDir dir;
    // A directory is passed as the file to show, and the warning must name that path.
    pagePrompts.ShowFile(nullptr, dir.path());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(prompts.messages[0].text.contains(dir.path()));
}

TEST_F(PageUserPromptsTest, AFileThatIsNotThereIsSaidToBeMissing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("fehlt.txt"));
    pagePrompts.ShowFile(nullptr, missing);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Warning);
    // A missing file gets the FileMissing text with the path filled in, not a general failure
    // message.
    EXPECT_EQ(prompts.messages[0].text, FormatStr(TextId::FileMissing, {missing}));
}

} // namespace
