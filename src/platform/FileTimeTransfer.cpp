/*
 * Copies access and write times unchanged, as timespec values, between files named by path or by
 * open descriptor. Both readers go through ReadStamps, which uses statx; the writers use utimensat
 * or futimens, and each side checks its fault-injection point first.
 */
#include "platform/FileTimeTransfer.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

Result<FileStamps> ReadStamps(int directory, const char *path, int flags)
{
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    struct statx info{};
    // Only the two times are requested. Flags 0 with a path follows links, and AT_EMPTY_PATH with
    // the empty path makes statx describe the descriptor's own file.
    if (statx(directory, path, flags, STATX_ATIME | STATX_MTIME, &info) != 0)
        return FailWithErrno();
    FileStamps stamps;
    // statx_timestamp and timespec differ in type, so the fields are copied one by one.
    stamps.lastAccess.tv_sec = info.stx_atime.tv_sec;
    stamps.lastAccess.tv_nsec = info.stx_atime.tv_nsec;
    stamps.lastWrite.tv_sec = info.stx_mtime.tv_sec;
    stamps.lastWrite.tv_nsec = info.stx_mtime.tv_nsec;
    return stamps;
}

} // namespace

Result<FileStamps> ReadFileStamps(const QString &source)
{
    return ReadStamps(AT_FDCWD, EncodeFileName(source).constData(), 0);
}

Result<FileStamps> ReadFileStamps(int source)
{
    return ReadStamps(source, "", AT_EMPTY_PATH);
}

Result<> WriteFileStamps(const QString &target, const FileStamps &stamps)
{
    if (fault::Fails(fault::Operation::SetFileTime))
        return FailWithErrno();
    const timespec times[2] = {stamps.lastAccess, stamps.lastWrite};
    if (utimensat(AT_FDCWD, EncodeFileName(target).constData(), times, 0) != 0)
        return FailWithErrno();
    return {};
}

Result<> WriteFileStamps(int target, const FileStamps &stamps)
{
    if (fault::Fails(fault::Operation::SetFileTime))
        return FailWithErrno();
    const timespec times[2] = {stamps.lastAccess, stamps.lastWrite};
    if (futimens(target, times) != 0)
        return FailWithErrno();
    return {};
}

} // namespace platform
