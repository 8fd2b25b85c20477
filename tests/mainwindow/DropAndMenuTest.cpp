/*
 * Tests how the main view takes dropped paths, which context menu it builds, and the directory
 * test report. The fixture opens two jobs. Job 0 points at folders made in the temporary folder,
 * and job 1 at paths that do not exist, so every case can compare existing and missing
 * directories. Drops are sent as a drag-move and a drop event straight to the view. Each case then
 * reads the project data, the list's cell texts and the prompts the fixture records: save
 * questions, opened folders and messages.
 */
#include "MainWindowFixture.h"

#include "mainwindow/DirectoryTest.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

class DropAndMenu : public MainWindowTest {
protected:
    // Showing the window and processing events before any test runs means CellRect already
    // describes laid-out cells.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        source = Dir(QStringLiteral("quelle"));
        target = Dir(QStringLiteral("ziel"));
        OpenJobs({CListData{1, 1, source, target}, CListData{1, 1, QStringLiteral("/fehlt/q"), QStringLiteral("/fehlt/z")}});
        Frame().resize(1000, 700);
        Frame().show();
        QApplication::processEvents();
    }

    // The centre of a cell in the view's coordinates.
    QPoint CellPoint(int row, int column) const
    {
        // CellRect is in viewport coordinates but the events go to the view, so the point is
        // mapped from the viewport into the view.
        return List().viewport()->mapTo(&View(), List().CellRect(row, column).center());
    }

    // Drags `paths` to `point` and drops them there; returns whether the drop was taken. The
    // events go straight to the view: the application would route them through the drag
    // manager of a real drag.
    bool Drop(const QStringList &paths, const QPoint &point)
    {
        QObject &view = View();
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // The move comes before the drop, as in a real drag. The check below requires both to
        // reach the same decision.
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.event(&move);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        view.event(&drop);
        EXPECT_EQ(move.isAccepted(), drop.isAccepted()) << "dragging and dropping decide alike";
        return drop.isAccepted();
    }

    QString source;
    QString target;
};

TEST_F(DropAndMenu, OneFolderOnASourceOrTargetCellReplacesThatDirectory)
{
    const QString folder = Dir(QStringLiteral("neu"));
    // Row 1's old source is one of the missing paths, so this shows that a drop replaces it
    // whether or not the old folder exists.
    EXPECT_TRUE(Drop({folder}, CellPoint(1, CViewSich::ColSource)));
    EXPECT_EQ(Project().Jobs[1].SourceDir, folder);
    EXPECT_EQ(List().CellText(1, CViewSich::ColSource), folder);
    EXPECT_TRUE(Frame().Doc().IsModified());
    // Dropping on the target cell of row 0 changes only its target, as the unchanged source shows.
    EXPECT_TRUE(Drop({folder}, CellPoint(0, CViewSich::ColTarget)));
    EXPECT_EQ(Project().Jobs[0].TargetDir, folder);
    EXPECT_EQ(Project().Jobs[0].SourceDir, source);
}

TEST_F(DropAndMenu, RefusedDropsChangeNothing)
{
    const QString folder = Dir(QStringLiteral("neu"));
    const QString other = Dir(QStringLiteral("anders"));
    const QString file = temp.filePath(QStringLiteral("datei.txt"));
    // An empty file is made so that the refusal comes from what it is, not from its absence.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(Drop({folder, other}, CellPoint(0, CViewSich::ColSource))) << "two folders";
    EXPECT_FALSE(Drop({folder}, CellPoint(0, CViewSich::ColActive))) << "not a directory cell";
    EXPECT_FALSE(Drop({file}, CellPoint(0, CViewSich::ColSource))) << "a file that is no project";
    EXPECT_FALSE(Drop({temp.filePath(QStringLiteral("weg"))}, CellPoint(0, CViewSich::ColSource))) << "nothing there";
    // An empty path list is refused as well.
    EXPECT_FALSE(Drop({}, CellPoint(0, CViewSich::ColSource)));
    EXPECT_EQ(Project().Jobs[0].SourceDir, source);
    EXPECT_FALSE(Frame().Doc().IsModified());
}

TEST_F(DropAndMenu, ProjectFileDroppedAnywhereOpensAfterTheSaveQuestion)
{
    const QString project = WriteProject(QStringLiteral("GROSS.ZELV"), {CListData{1, 1, QStringLiteral("/x"), QStringLiteral("/y")}});
    Frame().Doc().SetModified(true);
    // Discard answers the question for the modified document, so the open goes ahead after exactly
    // one question.
    prompts.saveChoice = SaveChoice::Discard;
    // The point sits near the bottom-left of the view, outside any cell, because a project file is
    // taken wherever it lands.
    EXPECT_TRUE(Drop({project}, QPoint(3, View().height() - 3)));
    // Lets any work queued by the drop run before the checks.
    QApplication::processEvents();
    EXPECT_EQ(prompts.saveQuestions.size(), 1);
    EXPECT_EQ(Frame().Doc().PathName(), project);
    EXPECT_EQ(Column(CViewSich::ColSource), QStringList{QStringLiteral("/x")});
}

TEST_F(DropAndMenu, ContextMenuOffersTheDirectoriesThatExist)
{
    std::unique_ptr<QMenu> menu(View().CreateContextMenu(List().CellRect(0, CViewSich::ColActive).center()));
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> actions = menu->actions();
    // Both folders of row 0 exist, so there are two show entries, then a separator and Abbrechen.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Quellverzeichnis anzeigen: ") + source);
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Zielverzeichnis anzeigen: ") + target);
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Abbrechen"));
    actions[1]->trigger();
    EXPECT_EQ(prompts.openedFolders, QStringList{target});

    // Both folders of row 1 are missing, so neither show entry is offered.
    std::unique_ptr<QMenu> missing(View().CreateContextMenu(List().CellRect(1, CViewSich::ColSource).center()));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->actions().size(), 2) << "only the separator and Abbrechen";
    // The point lies below the last of the two rows, so it hits no job and no menu is made.
    EXPECT_EQ(View().CreateContextMenu(QPoint(5, List().viewport()->height() - 2)), nullptr) << "no row";
}

TEST_F(DropAndMenu, FolderOpensWithoutTheLongPathPrefix)
{
    View().OpenDirectory(QStringLiteral("\\\\?\\/daten/quelle"));
    View().OpenDirectory(QStringLiteral("/daten/ziel"));
    EXPECT_EQ(prompts.openedFolders, (QStringList{QStringLiteral("/daten/quelle"), QStringLiteral("/daten/ziel")}));
}

TEST_F(DropAndMenu, AmpersandInAPathStaysText)
{
    const QString odd = Dir(QStringLiteral("A&B"));
    // Replaces the jobs with one whose source folder has an & in its name and whose target is
    // empty.
    OpenJobs({CListData{1, 1, odd, QString()}});
    std::unique_ptr<QMenu> menu(View().CreateContextMenu(List().CellRect(0, CViewSich::ColSource).center()));
    ASSERT_NE(menu, nullptr);
    // Menu texts read & as a mnemonic marker, so the path must appear with the & doubled to show
    // as text.
    EXPECT_TRUE(menu->actions()[0]->text().endsWith(QStringLiteral("A&&B")));
}

TEST_F(DropAndMenu, TestReportListsMissingDirectoriesOfActiveJobsOnly)
{
    View().OnTest();
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The report the view shows must equal DirectoryTestReport for the fixture's jobs.
    EXPECT_EQ(prompts.messages[0].text, DirectoryTestReport(Project().Jobs));
    // The job with first flag 0 has its missing source left out, while /fehlt/q, with first flag
    // 1, is listed. The empty target of the first job adds the warning line after the
    // missing-target text.
    const QList<CListData> jobs = {CListData{1, 1, source, QString()}, CListData{0, 1, QStringLiteral("/fehlt/inaktiv"), target},
                                   CListData{1, 0, QStringLiteral("/fehlt/q"), target}};
    EXPECT_EQ(DirectoryTestReport(jobs),
              QStringLiteral("Folgende aktive Quellverzeichnisse sind nicht vorhanden:\r\n/fehlt/q\r\n\r\n") + LoadStr(TextId::MissingTargets)
                  + QStringLiteral("Achtung: Verzeichnis nicht angegeben !!\r\n"));
    // When nothing is missing, each section gives its all-present line instead of a list.
    EXPECT_EQ(DirectoryTestReport({CListData{1, 1, source, target}}),
              QStringLiteral("Alle aktiven Quellverzeichnisse sind vorhanden.\r\n\r\n\r\n") + LoadStr(TextId::AllTargetsExist));
}

} // namespace
