/*
 * Runs systemd's command-line tools found on PATH as child processes and turns their outcome into
 * Results. runTool starts a program, waits at most two minutes each for it to start and to end,
 * kills one that overruns, and returns its exit code with its trimmed output.
 * CheckCalendarExpression and RunUserSystemctl each look up their tool, call runTool and turn a
 * non-zero exit code into an error that carries the tool's messages.
 */
#include "platform/UserServiceManager.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace platform {

namespace {

// systemctl waits for the manager's answer; a manager that never answers must not hang the
// command for ever.
constexpr int kToolTimeoutMs = 120000;

struct ToolRun {
    int ExitCode = 0;
    QString Messages;
};

Result<ToolRun> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Standard output and error share one channel, so Messages holds both in the order they came.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(kToolTimeoutMs))
        return Fail(ENOEXEC, process.errorString());
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        // The killed process is awaited before the timeout is reported.
        process.waitForFinished();
        return Fail(ETIMEDOUT);
    }
    const QString messages = QString::fromLocal8Bit(process.readAll()).trimmed();
    // A tool that crashed or was killed by a signal has no meaningful exit code, so only its
    // output is passed on.
    if (process.exitStatus() != QProcess::NormalExit)
        return Fail(EINTR, messages);
    return ToolRun{process.exitCode(), messages};
}

} // namespace

Result<CalendarCheck> CheckCalendarExpression(const QString &expression)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("systemd-analyze"));
    // A missing tool is not an error here: the expression is merely left unchecked.
    if (tool.isEmpty())
        return CalendarCheck::Unchecked;
    const Result<ToolRun> run = runTool(tool, {QStringLiteral("calendar"), expression});
    if (!run)
        return std::unexpected(run.error());
    if (run->ExitCode != 0)
        return Fail(EINVAL, run->Messages);
    return CalendarCheck::Checked;
}

Result<> RunUserSystemctl(const QStringList &arguments)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (tool.isEmpty())
        return Fail(ENOENT);
    // "--user" goes before the caller's arguments, so {"start", "x.timer"} runs "systemctl --user
    // start x.timer".
    const Result<ToolRun> run = runTool(tool, QStringList{QStringLiteral("--user")} + arguments);
    if (!run)
        return std::unexpected(run.error());
    if (run->ExitCode != 0)
        return Fail(EIO, run->Messages);
    return {};
}

} // namespace platform
