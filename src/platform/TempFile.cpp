#include "platform/TempFile.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString WithTrailingSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path.append(u'/');
    return path;
}

PrivateDirectory Refusal(PrivateDirectory reason, int fd)
{
    ::close(fd);
    return reason;
}

// The checks run on the opened directory, so that the answer is about the directory that
// will be used and not about whatever the name points to a moment later.
Result<PrivateDirectory> CheckOpenedDirectory(int fd)
{
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Fail(err);
    }
    if (S_ISLNK(st.st_mode))
        return Refusal(PrivateDirectory::SymbolicLink, fd);
    if (!S_ISDIR(st.st_mode))
        return Refusal(PrivateDirectory::NotADirectory, fd);
    if (st.st_uid != ::geteuid())
        return Refusal(PrivateDirectory::ForeignOwner, fd);
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Refusal(PrivateDirectory::OpenToOthers, fd);
    ::close(fd);
    return PrivateDirectory::Ready;
}

} // namespace

Result<TempFile> MakeTempFile(const QString &directory)
{
    if (fault::Fails(fault::Operation::Open))
        return FailWithErrno();
    const QString pattern = WithTrailingSlash(directory.isEmpty() ? QStringLiteral(".") : directory)
        + QStringLiteral("~XXXXXX.tmp");
    QByteArray name = EncodeFileName(pattern);
    const int fd = mkostemps(name.data(), 4, O_CLOEXEC);
    if (fd < 0)
        return FailWithErrno();
    TempFile file;
    file.Handle.Adopt(fd);
    file.Path = DecodeFileName(name);
    return file;
}

QString SystemTempPath()
{
    const QByteArray variable = qgetenv("TMPDIR");
    if (variable.isEmpty())
        return QStringLiteral("/tmp/");
    return WithTrailingSlash(DecodeFileName(variable));
}

QString UserTempFolder(const QString &baseName)
{
    return SystemTempPath() + baseName + u'-' + QString::number(::geteuid()) + u'/';
}

Result<PrivateDirectory> PreparePrivateDirectory(const QString &path)
{
    // A trailing slash would make the system follow a symbolic link in place of the folder.
    QByteArray name = EncodeFileName(path);
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    if (fault::Fails(fault::Operation::CreateDirectory))
        return FailWithErrno();
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return FailWithErrno();
    // O_PATH opens a symbolic link itself and never a device, FIFO or socket for real.
    const int fd = ::open(name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return FailWithErrno();
    return CheckOpenedDirectory(fd);
}

} // namespace platform
