/*
 * Drives the window that replaces strings in a project. A project with one job, a log file and a
 * check file in the fixture's temporary folder is handed in; the test fills the old and new
 * strings, ticks or unticks columns and clicks Replace. It then checks the project emitted through
 * ProjectEdited, the rewritten UTF-16LE check file, the status text and the messages the scripted
 * prompts recorded.
 */
#include "ToolDialogFixture.h"

#include "platform/TestFiles.h"
#include "support/Utf16Le.h"
#include "tools/CDlgChangeString.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

class ReplaceWindow : public ToolDialogTest {
protected:
    // The drive letters differ in case ("C:" and "c:"), so replacing "c:" shows whether matching
    // ignores case.
    model::CProjectData Project()
    {
        model::CProjectData project;
        CListData job;
        job.SourceDir = u"C:/Quelle"_s;
        job.TargetDir = u"c:/Ziel"_s;
        project.Jobs = {job};
        project.Option.LogFile = u"C:/log.txt"_s;
        project.Pruefdatei.CheckFile = Path(u"check.txt"_s);
        return project;
    }
};

TEST_F(ReplaceWindow, OpensWithTheChoicesOfTheProject)
{
    ASSERT_TRUE(testfiles::WriteFile(Path(u"check.txt"_s), testsupport::Utf16Le(u"x\n"_s)));
    model::CProjectData project = Project();
    // An empty target directory is expected to leave the target column unticked while the source
    // column stays ticked.
    project.Jobs[0].TargetDir.clear();
    CDlgChangeString dialog(project, m_prompts);
    EXPECT_TRUE(test::Child<QCheckBox>(dialog, "SourceColumnCheck").isChecked());
    EXPECT_FALSE(test::Child<QCheckBox>(dialog, "TargetColumnCheck").isChecked());
    EXPECT_TRUE(test::Child<QCheckBox>(dialog, "LogPathCheck").isChecked());
    EXPECT_EQ(test::Child<QLineEdit>(dialog, "LogPathEdit").text(), u"C:/log.txt"_s);
    auto *retryPath = &test::Child<QCheckBox>(dialog, "RetryPathCheck");
    EXPECT_FALSE(retryPath->isChecked());
    EXPECT_FALSE(retryPath->isEnabled()) << "no Kopierdatei is set";
    EXPECT_TRUE(test::Child<QCheckBox>(dialog, "CheckContentCheck").isChecked());
    EXPECT_EQ(test::Child<QLineEdit>(dialog, "CheckContentEdit").text(), Path(u"check.txt"_s));
    EXPECT_FALSE(test::Child<QCheckBox>(dialog, "RetryContentCheck").isChecked());
}

TEST_F(ReplaceWindow, ReplacesInTheJobListPathsAndFileAndHandsTheProjectBack)
{
    ASSERT_TRUE(testfiles::WriteFile(Path(u"check.txt"_s), testsupport::Utf16Le(u"C:/Quelle/a|1\n"_s)));
    CDlgChangeString dialog(Project(), m_prompts);
    QList<model::CProjectData> handedBack;
    QObject::connect(&dialog, &CDlgChangeString::ProjectEdited,
                     [&](const model::CProjectData &project) { handedBack.append(project); });
    // Worked case: with old "c:" and new "D:", the target "c:/Ziel", the log "C:/log.txt" and the
    // line "C:/Quelle/a|1" in the check file all become "D:…" despite the differing case, while
    // the source "C:/Quelle" stays because its column is unticked.
    test::Child<QLineEdit>(dialog, "OldEdit").setText(u"c:"_s);
    test::Child<QLineEdit>(dialog, "NewEdit").setText(u"D:"_s);
    test::Child<QCheckBox>(dialog, "SourceColumnCheck").setChecked(false);
    test::Child<QPushButton>(dialog, "ReplaceButton").click();

    ASSERT_EQ(handedBack.size(), 1);
    EXPECT_EQ(handedBack[0].Jobs[0].SourceDir, u"C:/Quelle"_s);
    EXPECT_EQ(handedBack[0].Jobs[0].TargetDir, u"D:/Ziel"_s);
    EXPECT_EQ(handedBack[0].Option.LogFile, u"D:/log.txt"_s);
    EXPECT_EQ(test::Child<QLineEdit>(dialog, "LogPathEdit").text(), u"D:/log.txt"_s);
    EXPECT_EQ(testfiles::ReadFile(Path(u"check.txt"_s)), testsupport::Utf16Le(u"D:/Quelle/a|1\n"_s));
    EXPECT_EQ(test::Child<QLabel>(dialog, "StatusText").text(), u"Fertig !!"_s);

    // Nothing left to replace: nothing is handed back.
    test::Child<QPushButton>(dialog, "ReplaceButton").click();
    // The second click finds no "c:" left in the ticked columns, so the count stays at one.
    EXPECT_EQ(handedBack.size(), 1);
}

TEST_F(ReplaceWindow, FileThatCannotBeRewrittenIsNamedAndStaysAsItWas)
{
    // Five bytes are an odd length and cannot be whole UTF-16 code units; the file must come back
    // byte for byte, with one message naming it, while the run still ends with the status "Fertig
    // !!".
    const QByteArray odd("C\0:\0x", 5); // no UTF-16 text
    ASSERT_TRUE(testfiles::WriteFile(Path(u"check.txt"_s), odd));
    CDlgChangeString dialog(Project(), m_prompts);
    test::Child<QLineEdit>(dialog, "OldEdit").setText(u"C:"_s);
    test::Child<QLineEdit>(dialog, "NewEdit").setText(u"D:"_s);
    test::Child<QPushButton>(dialog, "ReplaceButton").click();
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_TRUE(m_prompts.messages[0].text.startsWith(u"Die Datei \""_s + Path(u"check.txt"_s) + u"\" wurde nicht umgeschrieben"_s));
    EXPECT_EQ(testfiles::ReadFile(Path(u"check.txt"_s)), odd);
    EXPECT_EQ(test::Child<QLabel>(dialog, "StatusText").text(), u"Fertig !!"_s);
}

TEST_F(ReplaceWindow, EmptyOldStringIsRefused)
{
    CDlgChangeString dialog(Project(), m_prompts);
    bool edited = false;
    QObject::connect(&dialog, &CDlgChangeString::ProjectEdited, [&] { edited = true; });
    // With the old string left empty, Replace is expected to show only the message and never emit
    // ProjectEdited.
    test::Child<QPushButton>(dialog, "ReplaceButton").click();
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].text, u"Feld \"Alte Zeichenkette\" darf nicht leer sein !"_s);
    EXPECT_FALSE(edited);
}

TEST_F(ReplaceWindow, PickedFileWithoutExtensionGetsTxt)
{
    CDlgChangeString dialog(Project(), m_prompts);
    // The scripted prompt answers the file dialog with a name that has no extension; the edit is
    // expected to show it with ".txt" appended.
    m_prompts.openFile = Path(u"liste"_s);
    test::Child<QPushButton>(dialog, "RetryContentPickButton").click();
    EXPECT_EQ(test::Child<QLineEdit>(dialog, "RetryContentEdit").text(), Path(u"liste.txt"_s));
}

} // namespace
