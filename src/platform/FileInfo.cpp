/*
 * Turns what stat or lstat reports about one path into a FileInfo. GetFileInfo and Exists stop at
 * the Stat fault-injection point before touching the system, then encode the path and call
 * StatPath. GetFileInfo passes those same encoded bytes and the stat result on to
 * FileInfoFromStat, which also derives the attribute word.
 */
#include "platform/FileInfo.h"

#include "platform/Attributes.h"
#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/FileTime.h"

#include <sys/stat.h>

namespace platform {

namespace {

bool StatPath(const QByteArray &encoded, LinkMode linkMode, struct stat *st)
{
    // stat describes a symbolic link's target and lstat the link itself, so a dangling link fails
    // only with Follow.
    const int rc = linkMode == LinkMode::Follow ? stat(encoded.constData(), st) : lstat(encoded.constData(), st);
    return rc == 0;
}

} // namespace

FileType FileTypeFromMode(quint32 mode)
{
    // S_IFMT keeps only the type bits, so permission bits never change the result; 0100644 gives
    // Regular.
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FileType::Regular;
    case S_IFDIR:
        return FileType::Directory;
    case S_IFLNK:
        return FileType::Symlink;
    case S_IFIFO:
        return FileType::Fifo;
    case S_IFSOCK:
        return FileType::Socket;
    case S_IFCHR:
        return FileType::CharacterDevice;
    case S_IFBLK:
        return FileType::BlockDevice;
    default:
        return FileType::Other;
    }
}

FileInfo FileInfoFromStat(const QByteArray &encodedPath, const struct stat &st, LinkMode linkMode,
                          ArchiveMarker marker)
{
    FileInfo info;
    info.type = FileTypeFromMode(st.st_mode);
    info.size = st.st_size;
    info.lastWriteTime = FileTimeFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    info.mode = st.st_mode;
    info.attributes = AttributesFromStat(encodedPath, st, linkMode, marker);
    info.device = st.st_dev;
    info.inode = st.st_ino;
    return info;
}

Result<FileInfo> GetFileInfo(const QString &path, LinkMode linkMode, ArchiveMarker marker)
{
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    const QByteArray encoded = EncodeFileName(path);
    struct stat st{};
    if (!StatPath(encoded, linkMode, &st))
        return FailWithErrno();
    return FileInfoFromStat(encoded, st, linkMode, marker);
}

Result<> Exists(const QString &path, LinkMode linkMode)
{
    // Exists builds no FileInfo, so it skips the attribute look-up that GetFileInfo makes.
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    struct stat st{};
    if (!StatPath(EncodeFileName(path), linkMode, &st))
        return FailWithErrno();
    return {};
}

} // namespace platform
