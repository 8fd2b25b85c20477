/*
 * Starts zelvaron-cli with its runtime, config and temporary folders inside `home`. It feeds
 * `input` on stdin and collects both output streams once the program ends.
 */
#include "CliProcess.h"

#include <QDir>
#include <QProcess>

namespace {

constexpr int kTimeoutMs = 60000;

} // namespace

CliProcessResult RunCliProcess(const QString &home, const QStringList &arguments, const QByteArray &input,
                               const QProcessEnvironment &extra)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed so that a value set in the caller's environment does not reach the program.
    environment.remove(QStringLiteral("U3_APP_DATA_PATH"));
    // Nothing a test starts may reach the real user's session bus or service manager.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    // extra is inserted last, so its entries override those set above; the schedule tests use this
    // for PATH.
    environment.insert(extra);
    QDir().mkpath(home + QStringLiteral("/tmp"));
    QDir().mkpath(home + QStringLiteral("/run"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    process.start(QStringLiteral(ZELVARON_CLI_PATH), arguments);
    CliProcessResult result;
    // A program that fails to start leaves the default result: exitCode -1 and empty outputs.
    if (!process.waitForStarted(kTimeoutMs))
        return result;
    process.write(input);
    // Closing stdin marks the end of the input, even when the input is empty.
    process.closeWriteChannel();
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // A crash counts as -1, whatever exit code it left.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
