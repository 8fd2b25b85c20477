/*
 * Sets up the main-window tests. UseTestEnvironment points the configuration, temporary and
 * runtime directories into the test's own temporary folder and then initialises the settings
 * again. SetUp builds a CMainFrame and replaces the sound player and taskbar of its progress with
 * the do-nothing stubs below. The helpers write projects through the real project file code, open
 * them as the user would, and read or select rows of the job list. TearDown clears the document's
 * modified flag before it destroys the frame.
 */
#include "MainWindowFixture.h"

#include "mainwindow/ProjectCommands.h"
#include "model/CSettings.h"
#include "model/ProjectFile.h"
#include "progress/CDlgSichProgress.h"
#include "progress/CTaskbarProgress.h"
#include "progress/SoundPlayer.h"
#include "support/gui/GuiTestApp.h"

#include <QApplication>
#include <QDir>

namespace {

// Stands in for the run sounds; every sound request is dropped, so tests stay silent.
class SilentSound : public ISoundPlayer {
public:
    void Play(RunSound) override {}
};

class NoTaskbar : public ITaskbarProgress {
public:
    void Show(const RunProgress &) override {}
};

} // namespace

void UseTestEnvironment(const QTemporaryDir &root)
{
    const QString config = root.filePath(QStringLiteral("config"));
    const QString tmp = root.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("TMPDIR", tmp.toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("system")).toLocal8Bit());
    // The socket that makes a second start hand its project to this program: a test's own.
    const QString runtime = root.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qunsetenv("U3_APP_DATA_PATH");
    // Comes after the variables above, because the settings location is decided from them.
    model::InitAppSettings();
}

void MainWindowTest::SetUp()
{
    GuiTestApp();
    ASSERT_TRUE(temp.isValid());
    UseTestEnvironment(temp);
    CreateFrame();
}

void MainWindowTest::TearDown()
{
    if (m_frame)
        m_frame->Doc().SetModified(false);
    m_frame.reset();
    QApplication::processEvents();
}

void MainWindowTest::CreateFrame(const QStringList &recentFiles)
{
    // The window that goes writes its placement, which the new one reads.
    if (m_frame)
        m_frame->Doc().SetModified(false);
    // Resetting first destroys the old window before the new one is built. Assigning make_unique
    // directly would construct the new frame while the old one still exists.
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>(prompts, recentFiles);
    m_frame->Progress().SetSoundPlayer(std::make_unique<SilentSound>());
    m_frame->Progress().SetTaskbar(std::make_unique<NoTaskbar>());
}

QString MainWindowTest::Dir(const QString &name) const
{
    const QString path = temp.filePath(name);
    QDir().mkpath(path);
    return path;
}

QString MainWindowTest::WriteProject(const QString &name, const QList<CListData> &jobs, bool autostart) const
{
    model::CProjectData project;
    project.Jobs = jobs;
    project.Option.Autostart = autostart ? 1 : 0;
    const QString path = temp.filePath(name);
    // The path is returned even when the save fails; the EXPECT records that failure.
    EXPECT_FALSE(model::SaveProject(path, project).has_value());
    return path;
}

void MainWindowTest::OpenJobs(const QList<CListData> &jobs)
{
    ASSERT_TRUE(Frame().Files().OpenDocumentFile(WriteProject(QStringLiteral("jobs.zelv"), jobs)));
    // Runs the view's timer handler directly, so its work is done before the test goes on without
    // waiting for a real timer.
    View().OnTimer();
}

void MainWindowTest::Select(const QList<int> &rows)
{
    List().clearSelection();
    for (int row : rows)
        List().SetRowSelected(row, true);
}

QStringList MainWindowTest::Column(int column) const
{
    QStringList texts;
    for (int row = 0; row < List().rowCount(); ++row)
        texts.append(List().CellText(row, column));
    return texts;
}

CListData MainWindowTest::Job(const QString &source, const QString &target, qint32 active)
{
    CListData data;
    data.Active = active;
    data.SourceDir = source;
    data.TargetDir = target;
    return data;
}
