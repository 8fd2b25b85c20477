/*
 * Thin POSIX queries for the checks made before unpacking. lstat or fstat classifies what is at a
 * path or descriptor, and statvfs or fstatvfs gives the free space. Two string helpers trim
 * trailing slashes and take a path's parent. A failing call yields Missing, or no value, rather
 * than an error.
 */
#include "zip/ZipFileSystem.h"

#include "platform/FileName.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace {

ZipFileSystem::PathState StateOf(const struct stat &status)
{
    using ZipFileSystem::PathKind;
    if (S_ISLNK(status.st_mode))
        return {PathKind::SymbolicLink, 0};
    // Directories, devices and pipes all count as Other, with size 0.
    if (!S_ISREG(status.st_mode))
        return {PathKind::Other, 0};
    return {PathKind::RegularFile, int64_t(status.st_size)};
}

uint64_t WritableBytes(const struct statvfs &status)
{
    // f_bavail leaves out blocks reserved for the privileged user, and f_frsize is the unit of
    // those counts: 1000 blocks of 4096 bytes give 4096000.
    return uint64_t(status.f_bavail) * status.f_frsize;
}

} // namespace

ZipFileSystem::PathState ZipFileSystem::Examine(const QString &path)
{
    struct stat status {};
    if (::lstat(platform::EncodeFileName(path).constData(), &status) != 0)
        return {};
    return StateOf(status);
}

ZipFileSystem::PathState ZipFileSystem::Examine(int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return {};
    return StateOf(status);
}

std::optional<uint64_t> ZipFileSystem::AvailableBytes(const QString &path)
{
    struct statvfs status {};
    if (::statvfs(platform::EncodeFileName(path).constData(), &status) != 0)
        return std::nullopt;
    return WritableBytes(status);
}

std::optional<uint64_t> ZipFileSystem::AvailableBytes(int descriptor)
{
    struct statvfs status {};
    if (::fstatvfs(descriptor, &status) != 0)
        return std::nullopt;
    return WritableBytes(status);
}

QString ZipFileSystem::WithoutTrailingSlashes(const QString &path)
{
    QString result = path;
    // The size test keeps a lone "/": "a//" becomes "a", while "/" stays "/".
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString ZipFileSystem::ParentOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    // "/x" gives "/", "a/b/c" gives "a/b", and "name" gives an empty string.
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}
