/*
 * Deletes the update program's copy, retrying while that fails, then tries to remove its folder
 * unless the folder is the system temporary path.
 */
#include "update/UpdateCleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <unistd.h>

namespace {

QString withoutTrailingSeparators(QString path)
{
    // Trailing slashes are cut but a lone "/" is kept, so "/tmp/" and "/tmp" compare equal below.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

platform::Result<> DeleteUpdateProgram(const QString &path, const QString &systemTemp, const CleanupRetries &retries)
{
    const QByteArray encoded = QFile::encodeName(path);
    int error = 0;
    // If Attempts is 0 or less, no attempt is made, error stays 0, and the call reports success.
    for (int attempt = 0; attempt < retries.Attempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(retries.IntervalMs);
        // A file that is already gone (ENOENT) counts as deleted; any other error is kept and
        // retried after the interval. With the defaults of 100 attempts at 100 ms, the call can
        // block for about ten seconds.
        if (::unlink(encoded.constData()) == 0 || errno == ENOENT) {
            error = 0;
            break;
        }
        error = errno;
    }
    if (error != 0)
        return platform::Fail(error);
    const QString folder = withoutTrailingSeparators(QFileInfo(path).absolutePath());
    if (folder != withoutTrailingSeparators(systemTemp))
        ::rmdir(QFile::encodeName(folder).constData()); // only an empty folder goes
    return {};
}
