/*
 * Wraps unlink, renameat2, mkdir, rmdir and chmod on paths encoded with EncodeFileName, each
 * behind its own fault-injection point, and reports errno through Result. CreateDirectoryTree
 * climbs with StateOf and ParentOf to the first existing ancestor, then creates each missing level
 * on the way back down through CreateOneLevel.
 */
#include "platform/FileSystem.h"

#include "platform/Attributes.h"
#include "platform/FaultInjection.h"
#include "platform/FileInfo.h"
#include "platform/FileName.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Everything in front of the last '/' ("" for a name without one, which the tree top ends).
QString ParentOf(const QString &path)
{
    // Without a '/', lastIndexOf gives -1 and qMax turns that into left(0), the empty string; "/a"
    // also gives "", and for "/x//y" left(3) is "/x/", trimmed to "/x".
    return WithoutTrailingSlashes(path.left(qMax<qsizetype>(path.lastIndexOf(u'/'), 0)));
}

Result<> CreateOneLevel(const QString &path)
{
    Result<> created = CreateDirectory(path);
    // EEXIST alone does not mean success: a directory made by someone else between StateOf and
    // mkdir is accepted, but a file that took the name still fails.
    if (!created && created.error().Code == EEXIST && StateOf(path) == PathState::Directory)
        return {};
    return created;
}

} // namespace

Result<> RemoveFile(const QString &path)
{
    if (fault::Fails(fault::Operation::RemoveFile))
        return FailWithErrno();
    if (::unlink(EncodeFileName(path).constData()) != 0)
        return FailWithErrno();
    return {};
}

Result<bool> RemoveFileForced(const QString &path)
{
    // DoNotFollow makes a symbolic link describe itself, so a dangling link is still found and
    // removed.
    const Result<FileInfo> info = GetFileInfo(path, LinkMode::DoNotFollow);
    if (!info) {
        const int err = info.error().Code;
        if (err == ENOENT || err == ENOTDIR)
            return false;
        return std::unexpected(info.error());
    }
    // A permission that stays is reported by the removal itself.
    if (info->type != FileType::Symlink) {
        const Result<quint32> attributes = GetAttributes(path);
        if (attributes && (*attributes & kAttributeReadOnly))
            (void)SetAttributes(path, *attributes & ~kAttributeReadOnly);
    }
    if (Result<> removed = RemoveFile(path); !removed)
        return std::unexpected(removed.error());
    return true;
}

Result<> RenameFile(const QString &from, const QString &to, RenameMode mode)
{
    if (fault::Fails(fault::Operation::Rename))
        return FailWithErrno();
    // With RENAME_NOREPLACE the kernel tests the new name and renames in one step, so no other
    // process can take the name in between.
    const unsigned flags = mode == RenameMode::KeepExisting ? RENAME_NOREPLACE : 0;
    const int rc = ::renameat2(AT_FDCWD, EncodeFileName(from).constData(), AT_FDCWD, EncodeFileName(to).constData(), flags);
    if (rc != 0)
        return FailWithErrno();
    return {};
}

Result<> CreateDirectory(const QString &path)
{
    if (fault::Fails(fault::Operation::CreateDirectory))
        return FailWithErrno();
    if (::mkdir(EncodeFileName(path).constData(), 0777) != 0)
        return FailWithErrno();
    return {};
}

QString WithoutTrailingSlashes(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

PathState StateOf(const QString &path)
{
    const Result<FileInfo> info = GetFileInfo(path, LinkMode::Follow);
    if (!info)
        return PathState::Missing;
    return info->type == FileType::Directory ? PathState::Directory : PathState::OtherThing;
}

Result<> CreateDirectoryTree(const QString &path)
{
    const QString clean = WithoutTrailingSlashes(path);
    if (clean.isEmpty())
        return {};
    const PathState state = StateOf(clean);
    // Stops at the first existing ancestor; because StateOf follows links, a symbolic link to a
    // directory counts as one.
    if (state != PathState::Missing)
        return state == PathState::Directory ? Result<>() : Fail(ENOTDIR);
    // Parents are created before children: for "/a/b" with only "/" present the recursion reaches
    // "", succeeds there, then creates "/a" and finally "/a/b".
    if (Result<> parent = CreateDirectoryTree(ParentOf(clean)); !parent)
        return parent;
    return CreateOneLevel(clean);
}

Result<> RemoveDirectory(const QString &path)
{
    if (fault::Fails(fault::Operation::RemoveDirectory))
        return FailWithErrno();
    if (::rmdir(EncodeFileName(path).constData()) != 0)
        return FailWithErrno();
    return {};
}

Result<> SetPermissionBits(const QString &path, quint32 permissions)
{
    if (fault::Fails(fault::Operation::SetAttributes))
        return FailWithErrno();
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
    // an st_mode value, so 0100644 sets 0644.
    if (::chmod(EncodeFileName(path).constData(), mode_t(permissions & 07777)) != 0)
        return FailWithErrno();
    return {};
}

Result<> SetPermissionBits(int descriptor, quint32 permissions)
{
    if (fault::Fails(fault::Operation::SetAttributes))
        return FailWithErrno();
    if (::fchmod(descriptor, mode_t(permissions & 07777)) != 0)
        return FailWithErrno();
    return {};
}

} // namespace platform
