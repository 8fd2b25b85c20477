/*
 * Lists one directory with opendir and readdir, skipping "." and "..". Each entry is described
 * with fstatat relative to the open directory, without following links. ListDirectory counts one
 * call at the fault seam and hands over to ListDirectoryUncounted, which runs the stall point
 * first. An entry removed between readdir and fstatat is dropped. One that cannot be examined for
 * another reason is kept with only the type and inode readdir reported.
 */
#include "platform/DirectoryListing.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

struct DirHandle {
    DIR *dir = nullptr;
    explicit DirHandle(DIR *value) : dir(value) {}
    // Copying is deleted so the DIR is closed exactly once, when the handle leaves scope on any
    // return path.
    DirHandle(const DirHandle &) = delete;
    DirHandle &operator=(const DirHandle &) = delete;
    ~DirHandle()
    {
        if (dir)
            closedir(dir);
    }
};

bool IsDotOrDotDot(const char *name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

quint32 ModeFromDirentType(unsigned char type)
{
    switch (type) {
    case DT_REG:
        return S_IFREG;
    case DT_DIR:
        return S_IFDIR;
    case DT_LNK:
        return S_IFLNK;
    case DT_FIFO:
        return S_IFIFO;
    case DT_SOCK:
        return S_IFSOCK;
    case DT_CHR:
        return S_IFCHR;
    case DT_BLK:
        return S_IFBLK;
    default:
        // DT_UNKNOWN and any other value give 0, which leaves the entry's mode and type unset.
        return 0;
    }
}

// Returns false when the entry has vanished. An entry that cannot be examined for another
// reason keeps the type the directory reported and zero for the rest.
bool DescribeEntry(int dirFd, const QByteArray &prefix, const dirent &entry, ArchiveMarker marker,
                   DirectoryEntry *out)
{
    out->name = DecodeFileName(entry.d_name);
    struct stat st{};
    if (fstatat(dirFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        out->info = FileInfo();
        out->info.mode = ModeFromDirentType(entry.d_type);
        out->info.type = FileTypeFromMode(out->info.mode);
        out->info.inode = entry.d_ino;
        return true;
    }
    // The full path is built only for ArchiveMarker::Read; for any other marker FileInfoFromStat
    // gets an empty path.
    const QByteArray path = marker == ArchiveMarker::Read ? prefix + entry.d_name : QByteArray();
    out->info = FileInfoFromStat(path, st, LinkMode::DoNotFollow, marker);
    return true;
}

QByteArray EntryPrefix(const QByteArray &directory)
{
    // "/data" gives "/data/", while "/" stays "/".
    return directory.endsWith('/') ? directory : directory + '/';
}

} // namespace

Result<QList<DirectoryEntry>> ListDirectory(const QString &directory, ArchiveMarker marker)
{
    if (fault::Fails(fault::Operation::ListDirectory))
        return FailWithErrno();
    return ListDirectoryUncounted(directory, marker);
}

Result<QList<DirectoryEntry>> ListDirectoryUncounted(const QString &directory, ArchiveMarker marker)
{
    fault::StallPoint(fault::Operation::ListDirectory, directory);
    const QByteArray encoded = EncodeFileName(directory);
    DirHandle handle(opendir(encoded.constData()));
    if (!handle.dir)
        return FailWithErrno();
    QList<DirectoryEntry> entries;
    const int dirFd = dirfd(handle.dir);
    const QByteArray prefix = EntryPrefix(encoded);
    DirectoryEntry item;
    for (;;) {
        // readdir returns null both at the end and on an error and tells them apart only by errno,
        // so errno is cleared before each call.
        errno = 0;
        const dirent *entry = readdir(handle.dir);
        if (!entry && errno != 0)
            return FailWithErrno();
        if (!entry)
            return entries;
        if (IsDotOrDotDot(entry->d_name))
            continue;
        if (DescribeEntry(dirFd, prefix, *entry, marker, &item))
            entries.append(item);
    }
}

} // namespace platform
