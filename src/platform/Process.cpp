/*
 * Starts programs without waiting for them. StartDetached first checks that the program can be
 * found, so that ENOENT (not found) is told apart from ENOEXEC (found but not started). RunProgram
 * splits a command line and passes its first word as the program.
 */
#include "platform/Process.h"

#include "platform/FaultInjection.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace platform {

namespace {

bool Resolvable(const QString &program)
{
    // A name with a slash is taken as a path and need only exist; a bare name is searched for as
    // an executable on the path.
    if (program.contains(u'/'))
        return QFileInfo::exists(program);
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

Result<> StartDetached(const QString &program, const QStringList &arguments)
{
    if (fault::Fails(fault::Operation::RunProgram))
        return FailWithErrno();
    if (program.isEmpty() || !Resolvable(program))
        return Fail(ENOENT);
    if (!QProcess::startDetached(program, arguments))
        return Fail(ENOEXEC);
    return {};
}

Result<> RunProgram(const QString &commandLine)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty())
        return Fail(ENOENT);
    const QString program = words.takeFirst();
    return StartDetached(program, words);
}

} // namespace platform
