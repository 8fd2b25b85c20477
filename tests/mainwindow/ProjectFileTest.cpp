/*
 * Tests opening, saving and replacing project files through the main window's file handling. Files
 * are written and read with the model's WriteProject, SaveProject and LoadProject, the same code
 * the command-line program uses. Results are compared as bytes or after reading back. Scripted
 * prompts supply file names and answers, and they record messages, save questions and the initial
 * paths of the file dialogs.
 */
#include "MainWindowFixture.h"

#include "model/CSettings.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/Child.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>

namespace {

// Builds a job with only source and target set; all other fields keep their defaults.
CListData job(const QString &source, const QString &target)
{
    CListData data;
    data.SourceDir = source;
    data.TargetDir = target;
    return data;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be read gives an empty array, which fails the byte comparisons instead of
    // throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProjectFiles : public MainWindowTest {
protected:
    // Adds a job through the job entry dialog, as the user does.
    void AddJobByDialog(const QString &source)
    {
        // The script types the source into the job dialog's "SourceDir" field and accepts the
        // dialog.
        prompts.exec = [source](QDialog &dialog) {
            test::Child<QLineEdit>(dialog, "SourceDir").setText(source);
            return int(QDialog::Accepted);
        };
        View().OnNew();
        // The script is cleared so that later dialogs in the test are not filled in by it.
        prompts.exec = nullptr;
    }
};

TEST_F(ProjectFiles, SaveAsWritesTheSameBytesAsTheCommandLineProgramAndNamesTheProject)
{
    AddJobByDialog(QStringLiteral("/daten"));
    const QString path = temp.filePath(QStringLiteral("neu"));
    // The chosen name has no extension; saving adds ".zelv".
    prompts.saveFile = path;
    ASSERT_TRUE(Frame().Files().OnFileSave()) << "an untitled project is saved under a chosen name";
    const QString saved = path + QStringLiteral(".zelv");
    // The saved file must match WriteProject byte for byte for the same project.
    EXPECT_EQ(fileBytes(saved), model::WriteProject(Project()));
    model::CProjectData read;
    // LoadProject returns an error only on failure, so an empty optional means the file was read.
    ASSERT_FALSE(model::LoadProject(saved, read).has_value());
    ASSERT_EQ(read.Jobs.size(), 1);
    EXPECT_EQ(read.Jobs[0].SourceDir, QStringLiteral("/daten"));
    // A job added through the dialog is stored as active.
    EXPECT_EQ(read.Jobs[0].Active, 1);
    EXPECT_FALSE(Frame().Doc().IsModified());
    EXPECT_EQ(Frame().Doc().PathName(), saved);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("neu.zelv - Zelvaron"));
    EXPECT_EQ(Frame().Files().RecentFiles(), QStringList{saved});
}

TEST_F(ProjectFiles, OpenShowsAProjectTheCommandLineProgramWrote)
{
    model::CProjectData project;
    project.Jobs = {job(QStringLiteral("/a"), QStringLiteral("/b")), job(QStringLiteral("/c"), QStringLiteral("/d"))};
    project.Option.ThreadCount = 3;
    const QString path = temp.filePath(QStringLiteral("cli.zelv"));
    ASSERT_FALSE(model::SaveProject(path, project).has_value());
    prompts.openFile = path;
    Frame().Files().OnFileOpen();
    EXPECT_EQ(Column(CViewSich::ColSource), (QStringList{QStringLiteral("/a"), QStringLiteral("/c")}));
    EXPECT_EQ(Project().Option.ThreadCount, 3);
    EXPECT_EQ(Frame().windowTitle(), QStringLiteral("cli.zelv - Zelvaron"));
}

TEST_F(ProjectFiles, FileThatIsNoProjectKeepsTheCurrentProjectAndItsFile)
{
    OpenJobs({job(QStringLiteral("/a"), QStringLiteral("/b"))});
    const QString current = Frame().Doc().PathName();
    const QString other = temp.filePath(QStringLiteral("fremd.zelv"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The written content is not a valid project, so opening it must fail.
    file.write(QByteArrayLiteral("\x02\x00\x00\x00kein Projekt, nur Text"));
    file.close();
    const QByteArray otherBytes = fileBytes(other);

    EXPECT_FALSE(Frame().Files().OpenDocumentFile(other));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStr(TextId::NoProjectFile));
    EXPECT_EQ(Frame().Doc().PathName(), current);
    EXPECT_EQ(Project().Jobs.size(), 1);

    // Saving goes to the current project's file without a save dialog and leaves the rejected file
    // untouched.
    ASSERT_TRUE(Frame().Files().OnFileSave());
    EXPECT_EQ(fileBytes(other), otherBytes) << "a later save must not write over the file that failed to open";
    EXPECT_TRUE(prompts.saveFileInitials.isEmpty());
}

TEST_F(ProjectFiles, TruncatedProjectIsReportedAndNotTaken)
{
    model::CProjectData project;
    project.Jobs = {job(QStringLiteral("/a"), QStringLiteral("/b"))};
    QByteArray bytes = model::WriteProject(project);
    // Cutting the last 10 bytes makes the file end in the middle of the project.
    bytes.chop(10);
    const QString path = temp.filePath(QStringLiteral("kurz.zelv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_FALSE(Frame().Files().OpenDocumentFile(path));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(path));
    // Nothing was open before, so the window stays untitled and empty.
    EXPECT_TRUE(Frame().Doc().PathName().isEmpty());
    EXPECT_TRUE(Project().Jobs.isEmpty());
}

TEST_F(ProjectFiles, SaveQuestionBeforeNewDecidesWhatHappens)
{
    AddJobByDialog(QStringLiteral("/daten"));
    // Cancel at the save question must stop File New and keep the job.
    prompts.saveChoice = SaveChoice::Cancel;
    Frame().Files().OnFileNew();
    ASSERT_EQ(prompts.saveQuestions.size(), 1);
    EXPECT_EQ(prompts.saveQuestions[0], FormatStr(TextId::SaveChangesQuestion, {LoadStr(TextId::Untitled)}));
    EXPECT_EQ(Project().Jobs.size(), 1) << "cancel keeps the project";

    prompts.saveChoice = SaveChoice::Save;
    prompts.saveFile = temp.filePath(QStringLiteral("gesichert.zelv"));
    Frame().Files().OnFileNew();
    EXPECT_TRUE(Project().Jobs.isEmpty());
    EXPECT_TRUE(QFile::exists(prompts.saveFile));

    AddJobByDialog(QStringLiteral("/wieder"));
    prompts.saveChoice = SaveChoice::Save;
    // With no file name supplied, the save does not happen and File New must keep the project.
    prompts.saveFile.clear();
    Frame().Files().OnFileNew();
    EXPECT_EQ(Project().Jobs.size(), 1) << "a save that did not happen keeps the project";

    // Discard drops the changes and starts an empty, untitled project.
    prompts.saveChoice = SaveChoice::Discard;
    Frame().Files().OnFileNew();
    EXPECT_TRUE(Project().Jobs.isEmpty());
    EXPECT_TRUE(Frame().Doc().PathName().isEmpty());
}

TEST_F(ProjectFiles, ClosingAProjectDeletesTheListFilesFlaggedForDeletion)
{
    const QString copied = temp.filePath(QStringLiteral("kopiert.txt"));
    const QString retry = temp.filePath(QStringLiteral("kopierdatei.txt"));
    for (const QString &path : {copied, retry}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    model::CProjectData project;
    project.Dateien.CopiedListFile = copied;
    // Only the copied list is marked for deletion; the retry list has its flag cleared and must
    // survive.
    project.Dateien.DeleteCopiedListAtEnd = 1;
    project.Dateien.RetryListFile = retry;
    project.Dateien.DeleteRetryListAtEnd = 0;
    const QString path = temp.filePath(QStringLiteral("listen.zelv"));
    ASSERT_FALSE(model::SaveProject(path, project).has_value());
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(path));
    EXPECT_TRUE(QFile::exists(copied));
    // Replacing the project with File New counts as closing it, which deletes the marked list
    // file.
    Frame().Files().OnFileNew();
    EXPECT_FALSE(QFile::exists(copied));
    EXPECT_TRUE(QFile::exists(retry));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ProjectFiles, RecentListPutsTheLastProjectOnTopAndOpensFromTheMenu)
{
    const QString first = WriteProject(QStringLiteral("eins.zelv"), {job(QStringLiteral("/1"), QString())});
    const QString second = WriteProject(QStringLiteral("zwei.zelv"), {job(QStringLiteral("/2"), QString())});
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(first));
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(second));
    // Opening the first file again moves it back to the top without adding a second entry, giving
    // the order first, second.
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(first));
    EXPECT_EQ(Frame().Files().RecentFiles(), (QStringList{first, second}));
    // "RecentFile2" is the second menu entry, and its text starts with the "&2 " mnemonic.
    QAction *entry = &test::Child<QAction>(*Frame().FileMenu(), "RecentFile2");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->text().startsWith(QStringLiteral("&2 ")));
    entry->trigger();
    EXPECT_EQ(Frame().Doc().PathName(), second);
    EXPECT_EQ(Column(CViewSich::ColSource), QStringList{QStringLiteral("/2")});
}

} // namespace
