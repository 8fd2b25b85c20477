#include "platform/DurableFile.h"

#include "platform/FaultInjection.h"
#include "platform/FileHandle.h"
#include "platform/FileName.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "platform/Security.h"
#include "platform/TempFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The failure the platform call that just failed recorded.
std::unexpected<Error> lastFailure()
{
    return Fail(LastError());
}

// The file a save replaces: a symbolic link is kept and the file it leads to is written,
// as users link a settings or project file into a folder they keep elsewhere.
QString fileBehindLinks(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

QString directoryOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The umask cannot be read without changing it, which would race with other threads
// creating files; the kernel shows it here. Unknown, the new file stays private.
mode_t newFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0600;
    // The file shows a size of 0, so it is read to its end instead of asked for its end.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("Umask:"))
            continue;
        bool ok = false;
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        return ok ? mode_t(0666 & ~mask) : mode_t(0600);
    }
    return 0600;
}

std::optional<struct stat> existingFile(const QString &path)
{
    struct stat st{};
    if (::stat(EncodeFileName(path).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

// The permissions travel before the data is flushed, so that they reach the disk with it.
// When they cannot be carried over the new content is still worth more than the old
// permissions, so the save goes on.
void givePermissions(const TempFile &temp, const std::optional<struct stat> &previous, const QString &target)
{
    if (!previous) {
        ::fchmod(temp.Handle.Descriptor(), newFileMode());
        return;
    }
    // The new file keeps the permissions it was made with when the old settings do not carry over.
    if (const Result<SecurityDescriptor> descriptor = GetSecurity(target))
        (void)SetSecurity(temp.Path, *descriptor);
}

// Written through the descriptor the temporary file was made with, never reopened by name.
bool writeAndFlush(TempFile &temp, const ContentWriter &writeContent, const std::optional<struct stat> &previous,
                   const QString &target)
{
    if (!writeContent(temp.Handle))
        return false;
    givePermissions(temp, previous, target);
    if (!temp.Handle.Sync())
        return false;
    return temp.Handle.Close();
}

// A renamed file survives a power loss only once its directory entry is on the disk.
// File systems that cannot flush a directory (EINVAL) keep their entries by other means.
bool flushDirectory(const QString &directory)
{
    if (fault::Fails(fault::Operation::Sync))
        return false;
    const int fd = ::open(EncodeFileName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return FailFromErrno();
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    return flushed || FailWith(error);
}

void removeKeepingError(const QString &path)
{
    const int error = LastError();
    (void)RemoveFile(path);
    SetLastError(error);
}

} // namespace

Result<> WriteFileAtomically(const QString &path, QByteArrayView content)
{
    return WriteFileAtomically(path, [content](FileHandle &file) { return file.Write(content); });
}

Result<> WriteFileAtomically(const QString &path, const ContentWriter &writeContent)
{
    const QString target = fileBehindLinks(path);
    const std::optional<struct stat> previous = existingFile(target);
    if (previous && !(previous->st_mode & S_IWUSR))
        return Fail(EACCES);
    const QString directory = directoryOf(target);
    Result<TempFile> made = MakeTempFile(directory);
    if (!made)
        return std::unexpected(made.error());
    TempFile &temp = *made;
    if (!writeAndFlush(temp, writeContent, previous, target)) {
        removeKeepingError(temp.Path);
        return lastFailure();
    }
    if (Result<> renamed = RenameFile(temp.Path, target, RenameMode::ReplaceExisting); !renamed) {
        (void)RemoveFile(temp.Path);
        return renamed;
    }
    if (!flushDirectory(directory))
        return lastFailure();
    return {};
}

Result<> SyncFileSystemOf(const QString &path)
{
    if (fault::Fails(fault::Operation::Sync))
        return lastFailure();
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return FailWithErrno();
    const bool synced = ::syncfs(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        return Fail(error);
    return {};
}

} // namespace platform
