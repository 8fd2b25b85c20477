/*
 * Starts the application object with given command-line arguments and checks where the start
 * leads: to a lone status window, or to the main window with or without the batch countdown, with
 * a project opened and recent files read and saved back. The Startup fixture gives each test its
 * own temporary environment and scripted prompts. Start builds a CZelvaronApp, calls InitInstance
 * and then runs the event loop a few times, so requests posted during the start are handled before
 * the checks. The prompts record each dialog by object name, so counting "CDlgBatchFenster"
 * entries counts countdowns.
 */
#include "MainWindowFixture.h"

#include "engine/StatusAutostartEntry.h"
#include "mainwindow/CZelvaronApp.h"
#include "model/CSettings.h"
#include "model/ProjectFile.h"
#include "resources/Strings.h"
#include "resources/TextIds.h"
#include "support/DesktopEntryArguments.h"
#include "support/gui/GuiTestApp.h"
#include "unattended/CDlgMessage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiTestApp();
        ASSERT_TRUE(temp.isValid());
        // The test environment is rooted in the temporary folder, so settings and the status
        // autostart entry land inside it, as the status-entry test asserts.
        UseTestEnvironment(temp);
    }

    void TearDown() override
    {
        // The modified flag is cleared before the app is destroyed, so closing the main window
        // asks no save question of the scripted prompts.
        if (app && app->MainFrame())
            app->MainFrame()->Doc().SetModified(false);
        app.reset();
        // Pending events, such as deferred deletions left by the destroyed windows, are handled
        // before the next test starts.
        QApplication::processEvents();
    }

    // Starts the program with `arguments` and lets the posted requests arrive.
    CZelvaronApp::StartResult Start(const QStringList &arguments)
    {
        app = std::make_unique<CZelvaronApp>(prompts);
        const CZelvaronApp::StartResult result = app->InitInstance(arguments);
        // Several rounds of event processing let events that were posted while earlier ones were
        // handled arrive as well.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return result;
    }

    // Writes a one-job project whose source folder "fehlt" is never created, with the Autostart
    // option on or off, to "auto.zelv" or "hand.zelv". An empty optional from SaveProject means
    // the save succeeded.
    QString Project(bool autostart)
    {
        model::CProjectData project;
        CListData job;
        job.SourceDir = temp.filePath(QStringLiteral("fehlt"));
        job.TargetDir = temp.filePath(QStringLiteral("ziel"));
        project.Jobs.append(job);
        project.Option.Autostart = autostart ? 1 : 0;
        const QString path = temp.filePath(autostart ? QStringLiteral("auto.zelv") : QStringLiteral("hand.zelv"));
        EXPECT_FALSE(model::SaveProject(path, project).has_value());
        return path;
    }

    qsizetype Countdowns() const { return prompts.dialogs.count(QStringLiteral("CDlgBatchFenster")); }

    QTemporaryDir temp;
    ScriptedPrompts prompts;
    std::unique_ptr<CZelvaronApp> app;
};

struct StatusCase {
    const char *name;
    QStringList arguments;
    CDlgMessage::Mode mode;
    QString text;
};

class StatusStart : public Startup, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusStart, ShowsOnlyTheStatusWindow)
{
    // The exec hook notes the mode and text of any CDlgMessage and accepts every dialog.
    std::optional<CDlgMessage::Mode> mode;
    QString text;
    prompts.exec = [&](QDialog &dialog) {
        if (auto *message = dynamic_cast<CDlgMessage *>(&dialog)) {
            mode = message->GetMode();
            text = message->Text();
        }
        return int(QDialog::Accepted);
    };
    QStringList arguments = GetParam().arguments;
    // An autostart project is added to show that a status start ignores it: there is no countdown,
    // no main frame and no other dialog.
    arguments.append(Project(true));
    EXPECT_EQ(Start(arguments), CZelvaronApp::StartResult::StatusShown);
    EXPECT_EQ(prompts.dialogs, QStringList{QStringLiteral("CDlgMessage")});
    EXPECT_EQ(app->MainFrame(), nullptr);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(*mode, GetParam().mode);
    EXPECT_EQ(text, GetParam().text);
}

// The entry path must lie inside the test's temporary folder before anything is written, so the
// test never touches a real autostart entry.
TEST_F(Startup, StatusStartRemovesTheAutostartEntrySoThatTheStatusShowsOnce)
{
    const QString entry = StatusAutostartEntry::UserPath();
    ASSERT_TRUE(entry.startsWith(temp.path()));
    QDir().mkpath(QFileInfo(entry).path());
    QFile(entry).open(QIODevice::WriteOnly);
    Start({QStringLiteral("/msg_ok=Keine Fehler.")});
    EXPECT_FALSE(QFile::exists(entry));
    // Removing the entry shows no message to the user.
    EXPECT_TRUE(prompts.messages.empty());
}

// What a run left for the next log-in starts the program as the desktop would: the status
// window shows the run's exact status text, and the entry is gone afterwards.
TEST_F(Startup, TheStatusEntryOfARunStartsTheStatusWindow)
{
    // Writes the entry for a run with 2 errors, then reads its command line as the desktop would.
    // The first argument is the program itself, so mid(1) passes only the status argument to
    // InitInstance.
    ASSERT_TRUE(StatusAutostartEntry::Write(2, QStringLiteral("/usr/bin/zelvaron")).has_value());
    const QStringList arguments = DesktopEntryArguments(StatusAutostartEntry::UserPath());
    ASSERT_EQ(arguments.size(), 2);
    std::optional<CDlgMessage::Mode> mode;
    QString text;
    prompts.exec = [&](QDialog &dialog) {
        if (auto *message = dynamic_cast<CDlgMessage *>(&dialog)) {
            mode = message->GetMode();
            text = message->Text();
        }
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(Start(arguments.mid(1)), CZelvaronApp::StartResult::StatusShown);
    // With errors the window is in error mode, and its text ends with the error count on its own
    // paragraph after a blank line.
    ASSERT_EQ(mode, CDlgMessage::Mode::Error);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Sicherung vom "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n2 Fehler."))) << text.toStdString();
    EXPECT_FALSE(QFile::exists(StatusAutostartEntry::UserPath()));
}

// The rows show that the status switch is matched regardless of case and may start with "/" or
// "-". The text after "=" is kept verbatim, line breaks included. An ok switch wins over an error
// switch, and a batch switch beside a status switch still leads only to the status window.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusStart,
    ::testing::Values(
        StatusCase{"ErrorText", {QStringLiteral("/msg_feh=Fehler")}, CDlgMessage::Mode::Error, QStringLiteral("Fehler")},
        StatusCase{"OkText", {QStringLiteral("/MSG_OK=Sicherung vom 1.1.2026\r\n\r\nKeine Fehler.")}, CDlgMessage::Mode::Ok,
                   QStringLiteral("Sicherung vom 1.1.2026\r\n\r\nKeine Fehler.")},
        StatusCase{"OkWinsOverError", {QStringLiteral("/msg_feh=rot"), QStringLiteral("-msg_ok=gruen")}, CDlgMessage::Mode::Ok,
                   QStringLiteral("gruen")},
        StatusCase{"WithBatch", {QStringLiteral("/BATCH"), QStringLiteral("/msg_feh=3 Fehler.")}, CDlgMessage::Mode::Error,
                   QStringLiteral("3 Fehler.")}),
    [](const ::testing::TestParamInfo<StatusCase> &info) { return std::string(info.param.name); });

struct CountdownCase {
    const char *name;
    QStringList switches;
    // Manual and Autostart pick the project's Autostart option; None adds no project argument at
    // all.
    enum class ProjectKind { None, Manual, Autostart } project;
    int countdowns;
};

class CountdownStart : public Startup, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownStart, PostsTheStartRequestOnce)
{
    QStringList arguments = GetParam().switches;
    if (GetParam().project != CountdownCase::ProjectKind::None)
        arguments.append(Project(GetParam().project == CountdownCase::ProjectKind::Autostart));
    ASSERT_EQ(Start(arguments), CZelvaronApp::StartResult::MainWindow);
    ASSERT_NE(app->MainFrame(), nullptr);
    EXPECT_TRUE(app->MainFrame()->isVisible());
    EXPECT_EQ(Countdowns(), GetParam().countdowns);
    // In every row the batch flag is off once the start is done, and the job list holds the one
    // job only when a project was given.
    EXPECT_FALSE(app->BatchFlag());
    EXPECT_EQ(app->MainFrame()->Doc().Project().Jobs.size(), GetParam().project == CountdownCase::ProjectKind::None ? 0 : 1);
}

// A countdown appears once for a batch switch or an autostart project, and only once when both are
// present. The switch is matched regardless of case and may start with "/" or "-": "-batchx"
// counts as batch while "-bat" does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownStart,
    ::testing::Values(
        CountdownCase{"Nothing", {}, CountdownCase::ProjectKind::None, 0},
        CountdownCase{"ProjectOnly", {}, CountdownCase::ProjectKind::Manual, 0},
        CountdownCase{"BatchAndProject", {QStringLiteral("/BATCH")}, CountdownCase::ProjectKind::Manual, 1},
        CountdownCase{"BatchAndAutostartGiveOne", {QStringLiteral("/BATCH")}, CountdownCase::ProjectKind::Autostart, 1},
        CountdownCase{"AutostartOnly", {}, CountdownCase::ProjectKind::Autostart, 1},
        CountdownCase{"LowerCaseBatchAlone", {QStringLiteral("/batch")}, CountdownCase::ProjectKind::None, 1},
        CountdownCase{"DashBatchxCounts", {QStringLiteral("-batchx")}, CountdownCase::ProjectKind::None, 1},
        CountdownCase{"OtherSwitchIsNoBatch", {QStringLiteral("-bat")}, CountdownCase::ProjectKind::None, 0}),
    [](const ::testing::TestParamInfo<CountdownCase> &info) { return std::string(info.param.name); });

TEST_F(Startup, CountdownToTheEndStartsTheRunWhichStopsAtTheStartCheckForAnEmptyProject)
{
    // Returning 1 for the countdown dialog lets it run to its end, and every other dialog is
    // answered with 0.
    prompts.exec = [](QDialog &dialog) { return dialog.objectName() == QStringLiteral("CDlgBatchFenster") ? 1 : 0; };
    // With no project the run that the countdown starts has an empty job list. It ends at the
    // start check with one stop message, and no progress window opens.
    Start({QStringLiteral("/batch")});
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, LoadStr(TextId::StartCheckFailed));
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Stop);
    EXPECT_FALSE(app->MainFrame()->Progress().IsWindowOpen());
}

TEST_F(Startup, CancelledCountdownStartsNothing)
{
    // With the scripted prompts' default answer, the countdown shows once and leads to no run and
    // no message.
    Start({QStringLiteral("/BATCH"), Project(true)});
    EXPECT_EQ(Countdowns(), 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(app->MainFrame()->Progress().IsWindowOpen());
}

TEST_F(Startup, OpeningAnAutostartProjectLaterShowsTheCountdownAgain)
{
    Start({});
    ASSERT_EQ(Countdowns(), 0);
    // Opening an autostart project after a plain start posts the countdown request again, and the
    // next processEvents delivers it.
    ASSERT_TRUE(app->MainFrame()->Files().OpenDocumentFile(Project(true)));
    QApplication::processEvents();
    EXPECT_EQ(Countdowns(), 1);
}

// A project that fails to open leaves the new, untitled project in place. Its error message names
// the path, and the batch switch still brings the countdown.
TEST_F(Startup, ProjectThatCannotBeOpenedLeavesTheNewProjectAndBatchStillCounts)
{
    const QString missing = temp.filePath(QStringLiteral("gibt-es-nicht.zelv"));
    Start({QStringLiteral("/BATCH"), missing});
    ASSERT_NE(app->MainFrame(), nullptr);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(missing));
    EXPECT_TRUE(app->MainFrame()->Doc().PathName().isEmpty());
    EXPECT_EQ(Countdowns(), 1);
}

// The list read from the settings gets the opened project in front, and ExitInstance writes the
// whole list back in that order.
TEST_F(Startup, RecentFilesComeFromTheSettingsAndGoBackAtTheEnd)
{
    const QString first = Project(false);
    ASSERT_TRUE(model::AppSettings().WriteRecentFiles({QStringLiteral("/alt/eins.zelv")}));
    Start({first});
    EXPECT_EQ(app->MainFrame()->Files().RecentFiles(), (QStringList{first, QStringLiteral("/alt/eins.zelv")}));
    app->ExitInstance();
    EXPECT_EQ(model::AppSettings().RecentFiles(), (QStringList{first, QStringLiteral("/alt/eins.zelv")}));
}

TEST_F(Startup, RelativeProjectPathOpensFromTheCurrentFolder)
{
    const QString path = Project(false);
    const QString previous = QDir::currentPath();
    // The relative argument is resolved against the current folder at start time. The old folder
    // is restored right after Start, before any check, so a failed expectation cannot leave later
    // tests in the wrong folder.
    QDir::setCurrent(temp.path());
    Start({QStringLiteral("hand.zelv")});
    QDir::setCurrent(previous);
    EXPECT_EQ(app->MainFrame()->Doc().PathName(), path);
}

} // namespace
