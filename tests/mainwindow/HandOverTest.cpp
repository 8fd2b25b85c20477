/*
 * Tests how a second start of the program hands its file to one that is already running. The
 * fixture listens on the session socket with its own InstanceServer and wires OpenRequested to the
 * frame's OpenHandedOverFile, as a running main window would. The tests then start the real GUI
 * program as a child process, or call HandOverToRunningInstance on another thread, and check what
 * the frame receives. Every wait runs this thread's event loop, because the server accepts and
 * answers only from there. The last test runs two real programs without the fixture and checks the
 * first one's recently used list after SIGTERM ends it.
 */
#include "MainWindowFixture.h"

#include "mainwindow/CZelvaronApp.h"
#include "mainwindow/InstanceChannel.h"
#include "model/CSettings.h"
#include "model/ProjectFile.h"
#include "platform/FileName.h"
#include "support/gui/GuiTestApp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>

#include <future>

#include <csignal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Bound for every wait in this file: 60000 ms is one minute.
constexpr int kTimeoutMs = 60000;

// The running program of a test: its main window answers on the test's own session socket.
class HandOverTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the frame that the connection below targets is ready.
        MainWindowTest::SetUp();
        server = std::make_unique<InstanceServer>(InstanceSocketPath());
        // A failed Listen carries an error code, EADDRINUSE when the path is already taken, so the
        // test stops here if another listener holds the socket.
        ASSERT_TRUE(server->Listen().has_value());
        QObject::connect(server.get(), &InstanceServer::OpenRequested, &Frame(), &CMainFrame::OpenHandedOverFile);
    }

    void TearDown() override
    {
        // The server goes before the base tear-down, which ends its connection to the frame while
        // the frame still exists.
        server.reset();
        MainWindowTest::TearDown();
    }

    // Starts the desktop program as a file manager does, in this test's session, and waits
    // for its end while this program's event loop answers it.
    int startSecondProgram(const QStringList &arguments)
    {
        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The child needs no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Any D-Bus session bus that the child tries to reach does not exist, so the hand-over can
        // only go through the instance socket.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/zelvaron-test-bus"));
        second.setProcessEnvironment(environment);
        // The spy is made before start, so a child that finishes at once is still recorded.
        QSignalSpy finished(&second, &QProcess::finished);
        second.start(QStringLiteral(ZELVARON_GUI_PATH), arguments);
        // QSignalSpy::wait runs the event loop, which lets this process's server accept and answer
        // the child. A blocking waitForFinished would leave the child waiting for an answer until
        // it timed out.
        if (!finished.wait(kTimeoutMs)) {
            second.kill();
            second.waitForFinished();
            return -1;
        }
        // A crash or a signal gives -1 rather than an exit code that means nothing.
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    // Waits for the hand-over's request, which the server sends from the event loop.
    static void waitForRequest(QSignalSpy &requests)
    {
        // The request may already have arrived while startSecondProgram ran the event loop, and
        // the spy keeps it. The result of the wait is ignored because callers check the count.
        if (requests.isEmpty())
            requests.wait(kTimeoutMs);
    }

    std::unique_ptr<InstanceServer> server;
};

TEST_F(HandOverTest, ASecondStartHandsItsProjectToTheRunningWindow)
{
    const QString path = WriteProject(QStringLiteral("Büro.zelv"), {CListData{1, 1, Dir(QStringLiteral("q")), Dir(QStringLiteral("z"))}});
    // The open project is changed and the answer is Discard, so the hand-over must pass through
    // exactly one save question before it loads the file.
    Frame().Doc().SetModified(true);
    prompts.saveChoice = SaveChoice::Discard;
    QSignalSpy requests(server.get(), &InstanceServer::OpenRequested);

    EXPECT_EQ(startSecondProgram({path}), 0) << "the second start ends once the running window has the file";
    waitForRequest(requests);
    ASSERT_EQ(requests.size(), 1);
    // The path arrives unchanged as the signal's first argument.
    EXPECT_EQ(requests.at(0).at(0).toString(), path);
    EXPECT_EQ(prompts.saveQuestions.size(), 1) << "the changed project is asked about first";
    EXPECT_EQ(Frame().Doc().PathName(), path);
    EXPECT_EQ(Project().Jobs.size(), 1);
}

TEST_F(HandOverTest, AStartWithoutAFileOnlyBringsTheWindowToTheFront)
{
    // Without a file the request carries an empty string. The frame keeps its project and asks
    // nothing.
    const QString before = Frame().Doc().PathName();
    QSignalSpy requests(server.get(), &InstanceServer::OpenRequested);
    EXPECT_EQ(startSecondProgram({}), 0);
    waitForRequest(requests);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(Frame().Doc().PathName(), before);
    EXPECT_TRUE(prompts.saveQuestions.isEmpty());
}

// The sender blocks until the answer comes; it runs on a thread of its own while this
// thread's event loop is the receiver.
TEST_F(HandOverTest, NameBytesThatAreNotUtf8ArriveUnchanged)
{
    // The name's bytes are not valid UTF-8. They must come back unchanged through DecodeFileName,
    // the socket and EncodeFileName.
    const QString path = platform::DecodeFileName("/daten/caf\xE9-\xFF.zelv");
    QSignalSpy requests(server.get(), &InstanceServer::OpenRequested);
    // The sender blocks until it gets an answer, and the answer comes only from this thread's
    // event loop. std::launch::async therefore puts it on a thread of its own.
    std::future<HandOver> sent = std::async(std::launch::async, [&] {
        return HandOverToRunningInstance(InstanceSocketPath(), path);
    });
    // The refusal of the missing file is no concern of this test.
    QObject::disconnect(server.get(), &InstanceServer::OpenRequested, &Frame(), &CMainFrame::OpenHandedOverFile);
    waitForRequest(requests);
    // get() is called only after the request has been seen, so the sender has its answer by then.
    EXPECT_EQ(sent.get(), HandOver::Delivered);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(platform::EncodeFileName(requests.at(0).at(0).toString()), QByteArray("/daten/caf\xE9-\xFF.zelv"));
}

TEST_F(HandOverTest, WhileTheRunsWindowIsOpenTheFileIsRefusedWithAMessage)
{
    const QString other = WriteProject(QStringLiteral("anderes.zelv"), {});
    OpenJobs({CListData{1, 1, Dir(QStringLiteral("quelle")), temp.filePath(QStringLiteral("ziel"))}});
    const QString opened = Frame().Doc().PathName();
    // A user run opens the progress window, and while it is open OpenHandedOverFile refuses the
    // file.
    View().StartRun(model::StartKind::User);
    ASSERT_TRUE(Frame().Progress().IsWindowOpen());

    Frame().OpenHandedOverFile(other);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.contains(other)) << prompts.messages[0].text.toStdString();
    EXPECT_EQ(prompts.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(Frame().Doc().PathName(), opened);
    EXPECT_TRUE(prompts.saveQuestions.isEmpty());

    // The run is left to end, with the event loop served in 20 ms slices, so that no run thread
    // outlives the test.
    QDeadlineTimer deadline(kTimeoutMs);
    while (Frame().Progress().IsRunInProgress() || Frame().Progress().IsRunThreadAlive()) {
        ASSERT_FALSE(deadline.hasExpired()) << "the run did not end";
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    Frame().Progress().Cancel();
}

TEST_F(HandOverTest, OneProgramListensAndASocketLeftBehindIsReplaced)
{
    // The fixture's server already listens on this path, so a second listener is refused with
    // EADDRINUSE.
    InstanceServer second(InstanceSocketPath());
    const platform::Result<> taken = second.Listen();
    ASSERT_FALSE(taken.has_value());
    EXPECT_EQ(taken.error().Code, EADDRINUSE);

    // A program killed with SIGKILL leaves its socket file; nobody answers on it.
    const QByteArray stale = QFile::encodeName(temp.filePath(QStringLiteral("run/alt.socket")));
    // A socket that is bound and closed without listen leaves its file behind, and a connect to it
    // is refused.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled, so the path needs one byte less than sun_path for the copy to
    // keep a terminating zero.
    ASSERT_LT(size_t(stale.size()), sizeof(address.sun_path));
    std::copy(stale.begin(), stale.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QFile::decodeName(stale)));
    // Listen succeeds on a socket file that nobody answers on, so it replaces the file.
    InstanceServer replacing(QFile::decodeName(stale));
    EXPECT_TRUE(replacing.Listen().has_value());
}

// An unattended start runs in a program of its own, beside a running one.
TEST_F(HandOverTest, ABatchStartKeepsItsOwnWindow)
{
    const QString path = WriteProject(QStringLiteral("nacht.zelv"), {});
    QSignalSpy requests(server.get(), &InstanceServer::OpenRequested);
    CZelvaronApp app(prompts);
    // With /BATCH, InitInstance opens its own main window, even though the fixture's server is
    // listening.
    EXPECT_EQ(app.InitInstance({path, QStringLiteral("/BATCH")}), CZelvaronApp::StartResult::MainWindow);
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_EQ(app.MainFrame()->Doc().PathName(), path);
    // A few event passes give any queued request the chance to arrive before the spy is checked.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(requests.isEmpty());
    app.MainFrame()->Doc().SetModified(false);
}

// Two real programs: the second start's project shows up in the first one's recently used
// list, which it writes when a signal ends it.
TEST(HandOverBetweenPrograms, TheFirstProgramOpensTheSecondStartsProject)
{
    // No fixture: this test has its own application, temporary directory and environment, and
    // these are set before the children's environment is copied from the system environment below.
    GuiTestApp();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    UseTestEnvironment(temp);
    model::CProjectData project;
    project.Jobs.append(CListData{1, 1, temp.path(), temp.filePath(QStringLiteral("ziel"))});
    const QString path = temp.filePath(QStringLiteral("übergeben.zelv"));
    // SaveProject returns an error only on failure, so an empty result means the file was written.
    ASSERT_FALSE(model::SaveProject(path, project).has_value());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/zelvaron-test-bus"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/zelvaron-test-bus"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(ZELVARON_GUI_PATH), QStringList());
    ASSERT_TRUE(first.waitForStarted(kTimeoutMs));
    // The hand-over point: the first program answers on the session socket.
    QDeadlineTimer deadline(kTimeoutMs);
    // Polls until the first program answers on the socket. Each try waits up to kTimeoutMs, the
    // loop fails early if the program has ended or the overall deadline has passed, and it pauses
    // 5 ms between tries.
    for (;;) {
        QLocalSocket probe;
        probe.connectToServer(InstanceSocketPath());
        if (probe.waitForConnected(kTimeoutMs))
            break;
        ASSERT_EQ(first.state(), QProcess::Running) << "the first program ended: " << first.readAllStandardError().toStdString();
        ASSERT_FALSE(deadline.hasExpired()) << "the first program never listened";
        QThread::msleep(5);
    }

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(ZELVARON_GUI_PATH), {path});
    // The second start must end on its own, with exit code 0, once the first program has the file.
    ASSERT_TRUE(second.waitForFinished(kTimeoutMs));
    EXPECT_EQ(second.exitCode(), 0);

    // The first program opened the file before it takes the signal, which arrives later.
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGTERM), 0);
    ASSERT_TRUE(first.waitForFinished(kTimeoutMs));
    EXPECT_EQ(first.exitCode(), 4) << first.readAllStandardError().toStdString();
    // Settings are read again from disk, because the first program wrote them after this process
    // loaded them.
    model::InitAppSettings();
    EXPECT_EQ(model::AppSettings().RecentFiles().value(0), path);
}

} // namespace
