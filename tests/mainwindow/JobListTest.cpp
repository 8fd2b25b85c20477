/*
 * Tests the job list of the main view: how a project's jobs fill the rows, editing in place, and
 * the commands that change the job list. A cell opens its editor on the second click. The editor
 * commits when focus moves away or Return is pressed, writes into the project and marks it
 * modified, and Escape discards. JobButtonStates decides from the selection which buttons the
 * view's timer enables. The move, delete, new, change and copy commands edit both the list and the
 * project, with the CDlgNeuAen dialog caught through prompts.exec. The title's modified marker and
 * the status column are checked too.
 */
#include "MainWindowFixture.h"

#include "controls/CMyListButtonControl.h"
#include "controls/CMyListEditControl.h"
#include "mainwindow/CDlgNeuAen.h"
#include "mainwindow/JobButtonStates.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "support/Child.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Active and WithSubdirs default to 1, as a ticked box does.
CListData job(const QString &source, const QString &target, qint32 active = 1, qint32 subdirs = 1)
{
    CListData data;
    data.Active = active;
    data.WithSubdirs = subdirs;
    data.SourceDir = source;
    data.TargetDir = target;
    return data;
}

QList<CListData> threeJobs()
{
    // The middle job is inactive and has no subdirectories, so rows 0 to 2 show Ja, Nein, Ja in
    // both flag columns.
    return {job(QStringLiteral("/q/a"), QStringLiteral("/z/a")), job(QStringLiteral("/q/b"), QStringLiteral("/z/b"), 0, 0),
            job(QStringLiteral("/q/c"), QStringLiteral("/z/c"))};
}

class JobList : public MainWindowTest {
protected:
    // The editor commits in these tests come from focus moves, so the frame must be the active
    // window before any click.
    void ShowActive()
    {
        Frame().show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }

    void Click(int row, int column)
    {
        // The click lands at the centre of the cell's rectangle in the viewport, and the event
        // pass after it lets the list react.
        QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, List().CellRect(row, column).center());
        QApplication::processEvents();
    }

    QPushButton *Button(const char *name) const
    {
        return &test::Child<QPushButton>(View(), name);
    }

    QStringList Sources() const { return Column(CViewSich::ColSource); }
};

TEST_F(JobList, OpenedProjectFillsTheListRowByRow)
{
    OpenJobs(threeJobs());
    // Job numbers count from 0, in row order.
    EXPECT_EQ(Column(CViewSich::ColJob), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Column(CViewSich::ColActive), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Ja")}));
    EXPECT_EQ(Column(CViewSich::ColSubdirs), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Ja")}));
    EXPECT_EQ(Sources(), (QStringList{QStringLiteral("/q/a"), QStringLiteral("/q/b"), QStringLiteral("/q/c")}));
    EXPECT_EQ(Column(CViewSich::ColTarget), (QStringList{QStringLiteral("/z/a"), QStringLiteral("/z/b"), QStringLiteral("/z/c")}));
    EXPECT_EQ(List().horizontalHeaderItem(CViewSich::ColTarget)->text(), LoadStr(5795));
}

TEST_F(JobList, SecondClickOpensTheEditorAndEscapeKeepsTheTextAndTheProject)
{
    OpenJobs(threeJobs());
    ShowActive();
    // The first click only selects the row. The editor opens on the second click.
    Click(1, CViewSich::ColSource);
    ASSERT_EQ(List().ActiveEditor(), nullptr);
    Click(1, CViewSich::ColSource);
    auto *edit = dynamic_cast<CMyListEditControl *>(List().ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("/anders"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(List().CellText(1, CViewSich::ColSource), QStringLiteral("/q/b"));
    EXPECT_EQ(Project().Jobs[1].SourceDir, QStringLiteral("/q/b"));
    EXPECT_FALSE(Frame().Doc().IsModified());
}

TEST_F(JobList, CommittedTextGoesIntoTheProjectAndMarksItModified)
{
    OpenJobs(threeJobs());
    ShowActive();
    Click(2, CViewSich::ColTarget);
    Click(2, CViewSich::ColTarget);
    auto *edit = dynamic_cast<CMyListEditControl *>(List().ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("/neu/ziel"));
    // Moving focus to another button commits the editor's text.
    Button("NewButton")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Project().Jobs[2].TargetDir, QStringLiteral("/neu/ziel"));
    EXPECT_TRUE(Frame().Doc().IsModified());
}

TEST_F(JobList, LowerCaseJaStartsCheckedAndIsWrittenBackAsJa)
{
    OpenJobs(threeJobs());
    ShowActive();
    // The cell is set to lower-case ja, which the box editor still reads as checked, and the
    // commit writes back Ja.
    List().SetCellText(1, CViewSich::ColSubdirs, QStringLiteral("ja"));
    Click(1, CViewSich::ColSubdirs);
    Click(1, CViewSich::ColSubdirs);
    auto *box = dynamic_cast<CMyListButtonControl *>(List().ActiveEditor());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    Button("NewButton")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(List().CellText(1, CViewSich::ColSubdirs), QStringLiteral("Ja"));
    EXPECT_EQ(Project().Jobs[1].WithSubdirs, 1);
    EXPECT_TRUE(Frame().Doc().IsModified()) << "every commit marks the project modified";
}

TEST_F(JobList, UnchangedCommitStillMarksTheProjectModified)
{
    OpenJobs(threeJobs());
    ShowActive();
    Click(0, CViewSich::ColActive);
    Click(0, CViewSich::ColActive);
    ASSERT_NE(List().ActiveEditor(), nullptr);
    // Return commits an unchanged value, and the project is still marked modified.
    QTest::keyClick(&List().ActiveEditor()->Widget(), Qt::Key_Return);
    EXPECT_EQ(Project().Jobs[0], threeJobs()[0]);
    EXPECT_TRUE(Frame().Doc().IsModified());
}

TEST_F(JobList, SaveQuestionKnowsOfACellStillBeingEdited)
{
    OpenJobs(threeJobs());
    ShowActive();
    Click(0, CViewSich::ColSource);
    Click(0, CViewSich::ColSource);
    auto *edit = dynamic_cast<CMyListEditControl *>(List().ActiveEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("/noch/im/editor"));
    prompts.saveChoice = SaveChoice::Save;
    // Choosing Save on the new-file question writes the text still in the open editor into
    // jobs.zelv before the project is emptied.
    Frame().Files().OnFileNew();
    ASSERT_EQ(prompts.saveQuestions.size(), 1);
    model::CProjectData saved;
    ASSERT_FALSE(model::LoadProject(temp.filePath(QStringLiteral("jobs.zelv")), saved).has_value());
    EXPECT_EQ(saved.Jobs[0].SourceDir, QStringLiteral("/noch/im/editor"));
    EXPECT_TRUE(Project().Jobs.isEmpty());
}

TEST(JobButtonStates, FollowTheSelection)
{
    // The six flags are in the order Change, Copy, Delete, Test, MoveUp and MoveDown, as the timer
    // test below shows. With two of three rows selected, Change and Copy are off and the other
    // four are on. With no rows, all six are off.
    const struct {
        int selected;
        int rows;
        JobButtonStates expected;
    } table[] = {
        {0, 0, {false, false, false, false, false, false}},
        {0, 3, {false, false, false, true, false, false}},
        {1, 3, {true, true, true, true, true, true}},
        {2, 3, {false, false, true, true, true, true}},
        {3, 3, {false, false, true, true, true, true}},
    };
    for (const auto &row : table)
        EXPECT_EQ(JobButtonStates::For(row.selected, row.rows), row.expected) << row.selected << "/" << row.rows;
}

TEST_F(JobList, TimerSetsTheButtonsBySelection)
{
    // Collects the names of the enabled buttons. NewButton is left out because it is enabled in
    // every case.
    const auto enabled = [this] {
        QStringList names;
        for (const char *name : {"ChangeButton", "CopyButton", "DeleteButton", "TestButton", "MoveUpButton", "MoveDownButton"}) {
            if (Button(name)->isEnabled())
                names.append(QString::fromLatin1(name));
        }
        return names;
    };
    View().OnTimer();
    EXPECT_EQ(enabled(), QStringList());
    OpenJobs(threeJobs());
    Select({});
    View().OnTimer();
    EXPECT_EQ(enabled(), QStringList{QStringLiteral("TestButton")});
    Select({1});
    View().OnTimer();
    EXPECT_EQ(enabled().size(), 6);
    Select({0, 2});
    View().OnTimer();
    EXPECT_EQ(enabled(), (QStringList{QStringLiteral("DeleteButton"), QStringLiteral("TestButton"),
                                      QStringLiteral("MoveUpButton"), QStringLiteral("MoveDownButton")}));
    EXPECT_TRUE(Button("NewButton")->isEnabled());
}

struct MoveCase {
    // The name becomes the test's name. The other fields are the direction, the rows selected
    // before the move, the source order expected after it, and the selection expected after it.
    const char *name;
    bool up;
    QList<int> selected;
    QStringList sources;
    QList<int> selectedAfter;
};

class JobMoves : public JobList, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(JobMoves, MoveTheJobsAndTheSelectionWithThem)
{
    OpenJobs(threeJobs());
    // The status text is set on row 0 and stays on row 0 whichever job moves there.
    View().SetJobStatus(0, QStringLiteral("erste"));
    Select(GetParam().selected);
    GetParam().up ? View().OnMoveUp() : View().OnMoveDown();
    EXPECT_EQ(Sources(), GetParam().sources);
    QStringList projectSources;
    for (const CListData &data : Project().Jobs)
        projectSources.append(data.SourceDir);
    EXPECT_EQ(projectSources, GetParam().sources);
    EXPECT_EQ(List().SelectedRows(), GetParam().selectedAfter);
    EXPECT_EQ(List().CellText(0, CViewSich::ColStatus), QStringLiteral("erste")) << "the status stays with its row";
    // The project counts as modified only if the order actually changed.
    const bool moved = GetParam().sources != (QStringList{QStringLiteral("/q/a"), QStringLiteral("/q/b"), QStringLiteral("/q/c")});
    EXPECT_EQ(Frame().Doc().IsModified(), moved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JobMoves,
    ::testing::Values(
        MoveCase{"Rows0And2UpChangeNothing", true, {0, 2}, {QStringLiteral("/q/a"), QStringLiteral("/q/b"), QStringLiteral("/q/c")}, {0, 2}},
        MoveCase{"Row2Up", true, {2}, {QStringLiteral("/q/a"), QStringLiteral("/q/c"), QStringLiteral("/q/b")}, {1}},
        MoveCase{"Rows1And2Up", true, {1, 2}, {QStringLiteral("/q/b"), QStringLiteral("/q/c"), QStringLiteral("/q/a")}, {0, 1}},
        MoveCase{"Rows1And2DownChangeNothing", false, {1, 2}, {QStringLiteral("/q/a"), QStringLiteral("/q/b"), QStringLiteral("/q/c")}, {1, 2}},
        MoveCase{"Rows0And1DownMoveBoth", false, {0, 1}, {QStringLiteral("/q/c"), QStringLiteral("/q/a"), QStringLiteral("/q/b")}, {1, 2}}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

TEST_F(JobList, DeleteAsksWithTheCountAndRemovesOnlyOnYes)
{
    OpenJobs(threeJobs());
    Select({0, 2});
    prompts.yesNo = YesNo::No;
    View().OnDelete();
    // The question states how many entries are selected. No leaves all three rows and the project
    // unchanged.
    ASSERT_EQ(prompts.questions, QStringList{QStringLiteral("Sollen die 2 Einträge aus der Liste entfernt werden ?")});
    EXPECT_EQ(List().rowCount(), 3);
    EXPECT_FALSE(Frame().Doc().IsModified());

    // After rows 0 and 2 are deleted, the status set on row 1 moves up with its job to row 0. The
    // job numbers change only when the timer runs.
    View().SetJobStatus(1, QStringLiteral("mitte"));
    prompts.yesNo = YesNo::Yes;
    View().OnDelete();
    EXPECT_EQ(Sources(), QStringList{QStringLiteral("/q/b")});
    EXPECT_EQ(Project().Jobs.size(), 1);
    EXPECT_EQ(List().CellText(0, CViewSich::ColStatus), QStringLiteral("mitte"));
    EXPECT_TRUE(Frame().Doc().IsModified());
    View().OnTimer();
    EXPECT_EQ(Column(CViewSich::ColJob), QStringList{QStringLiteral("0")}) << "renumbered by the timer";
}

TEST_F(JobList, WithoutSelectionChangeCopyAndDeleteDoNothing)
{
    OpenJobs(threeJobs());
    Select({});
    View().OnChange();
    View().OnCopy();
    View().OnDelete();
    EXPECT_TRUE(prompts.dialogs.isEmpty());
    EXPECT_TRUE(prompts.questions.isEmpty());
}

TEST_F(JobList, NewOpensWithBothBoxesTickedAndEmptyDirectoriesAndAppendsTheJob)
{
    OpenJobs(threeJobs());
    // A new job starts with both boxes ticked and empty folders. Accepting it as it is appends
    // such a job without any check.
    prompts.exec = [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neu"));
        EXPECT_TRUE(test::Child<QCheckBox>(dialog, "Active").isChecked());
        EXPECT_TRUE(test::Child<QCheckBox>(dialog, "WithSubdirs").isChecked());
        EXPECT_TRUE(test::Child<QLineEdit>(dialog, "SourceDir").text().isEmpty());
        EXPECT_TRUE(test::Child<QLineEdit>(dialog, "TargetDir").text().isEmpty());
        return int(QDialog::Accepted);
    };
    View().OnNew();
    ASSERT_EQ(Project().Jobs.size(), 4);
    EXPECT_EQ(Project().Jobs[3], job(QString(), QString())) << "nothing is validated";
    EXPECT_EQ(List().rowCount(), 4);
    EXPECT_TRUE(Frame().Doc().IsModified());
}

TEST_F(JobList, ChangeShowsTheSelectedJobAndRewritesItsRow)
{
    OpenJobs(threeJobs());
    Select({1});
    // The Change dialog shows job 1 as it is. The edited source and the ticked Active box replace
    // that job in both the project and its row.
    prompts.exec = [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ändern"));
        EXPECT_FALSE(test::Child<QCheckBox>(dialog, "Active").isChecked());
        auto *source = &test::Child<QLineEdit>(dialog, "SourceDir");
        EXPECT_EQ(source->text(), QStringLiteral("/q/b"));
        source->setText(QStringLiteral("/q/geaendert"));
        test::Child<QCheckBox>(dialog, "Active").setChecked(true);
        return int(QDialog::Accepted);
    };
    View().OnChange();
    EXPECT_EQ(Project().Jobs[1], job(QStringLiteral("/q/geaendert"), QStringLiteral("/z/b"), 1, 0));
    EXPECT_EQ(List().CellText(1, CViewSich::ColActive), QStringLiteral("Ja"));
    EXPECT_EQ(Project().Jobs.size(), 3);
}

TEST_F(JobList, CopyAppendsTheEditedCopyAndCancelChangesNothing)
{
    OpenJobs(threeJobs());
    Select({0});
    // The default prompts.exec cancels, so the first copy adds nothing. The second copy changes
    // only the target and appends the copy, leaving job 0 as it was.
    View().OnCopy();
    EXPECT_EQ(Project().Jobs.size(), 3) << "the dialog was cancelled";
    prompts.exec = [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kopieren"));
        test::Child<QLineEdit>(dialog, "TargetDir").setText(QStringLiteral("/z/kopie"));
        return int(QDialog::Accepted);
    };
    View().OnCopy();
    ASSERT_EQ(Project().Jobs.size(), 4);
    EXPECT_EQ(Project().Jobs[0], threeJobs()[0]);
    EXPECT_EQ(Project().Jobs[3], job(QStringLiteral("/q/a"), QStringLiteral("/z/kopie")));
}

TEST_F(JobList, JobEntryPickersUseTheirTitlesAndStartFolders)
{
    prompts.folder = QStringLiteral("/gewaehlt");
    // The source is given with a trailing slash, and the picker starts from it without that slash.
    CDlgNeuAen dialog(CDlgNeuAen::Mode::Change, job(QStringLiteral("/q/a/"), QStringLiteral("/z/a")), prompts);
    dialog.OnBrowseSource();
    // Without a chosen folder the picker counts as cancelled and leaves the target field as it
    // was.
    prompts.folder.reset();
    dialog.OnBrowseTarget();
    EXPECT_EQ(prompts.folderTitles, (QStringList{QStringLiteral("Verzeichnis der Quelldateien aussuchen"),
                                                 QStringLiteral("Verzeichnis der Zieldateien aussuchen")}));
    EXPECT_EQ(prompts.folderStarts, (QStringList{QStringLiteral("/q/a"), QStringLiteral("/z/a")}));
    EXPECT_EQ(dialog.Job().SourceDir, QStringLiteral("/gewaehlt"));
    EXPECT_EQ(dialog.Job().TargetDir, QStringLiteral("/z/a")) << "a cancelled picker keeps the field";
}

TEST_F(JobList, ModifiedMarkerFollowsTheProject)
{
    OpenJobs(threeJobs());
    const QString base = Frame().BaseTitle();
    EXPECT_EQ(base, QStringLiteral("jobs.zelv - Zelvaron"));
    View().OnTimer();
    EXPECT_EQ(Frame().windowTitle(), base);
    Select({0});
    prompts.yesNo = YesNo::Yes;
    View().OnDelete();
    View().OnTimer();
    // The timer adds two spaces and (*) to the title once, however often it runs, and removes them
    // after a save.
    EXPECT_EQ(Frame().windowTitle(), base + QStringLiteral("  (*)"));
    View().OnTimer();
    EXPECT_EQ(Frame().windowTitle(), base + QStringLiteral("  (*)")) << "the marker is added once";
    ASSERT_TRUE(Frame().Files().OnFileSave());
    View().OnTimer();
    EXPECT_EQ(Frame().windowTitle(), base);
}

TEST_F(JobList, RunStatusTextsFillTheStatusColumn)
{
    OpenJobs(threeJobs());
    // The frame takes status texts through its IProgressHost interface. Each text goes into the
    // status column of the given row, and the other rows stay empty.
    IProgressHost &host = Frame();
    host.ShowJobStatus(2, QStringLiteral("45 %"));
    EXPECT_EQ(Column(CViewSich::ColStatus), (QStringList{QString(), QString(), QStringLiteral("45 %")}));
}

} // namespace
