#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace {

// The signals the process catches, from the kernel's view of it.
quint64 caughtSignals(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

// The desktop program, started as a user starts it, without a display or a session bus.
pid_t startDesktopProgram(const QTemporaryDir &dir)
{
    const QByteArray config = QFile::encodeName(dir.filePath(QStringLiteral("config")));
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
    ::setenv("TMPDIR", QFile::encodeName(dir.path()).constData(), 1);
    // Its own session socket: another program of the session would take the start over.
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()).constData(), 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zelvaron-test-bus", 1);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/zelvaron-test-bus", 1);
    ::unsetenv("U3_APP_DATA_PATH");
    char program[] = ZELVARON_GUI_PATH;
    char *argv[] = {program, nullptr};
    pid_t pid = -1;
    if (::posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    return pid;
}

class DesktopStopSignal : public testing::TestWithParam<int> {};

TEST_P(DesktopStopSignal, EndsTheProgramWithItsOwnStatus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const pid_t pid = startDesktopProgram(dir);
    ASSERT_GT(pid, 0);
    // The hand-over point: the program has installed its handler.
    const quint64 bit = quint64(1) << (GetParam() - 1);
    int status = 0;
    while (!(caughtSignals(pid) & bit)) {
        ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the program ended before it was stopped";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(::kill(pid, GetParam()), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 4);
}

INSTANTIATE_TEST_SUITE_P(Signals, DesktopStopSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));

} // namespace
