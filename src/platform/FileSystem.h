#pragma once

#include "platform/Result.h"

#include <QString>

// Plain file-system changes with fault-injection points, for everything the engine creates,
// renames and removes.

namespace platform {

enum class RenameMode {
    ReplaceExisting,
    KeepExisting, // fails with EEXIST when the new name is taken
};

// Removes a file or a symbolic link (not its target).
[[nodiscard]] Result<> RemoveFile(const QString &path);

// Removes a file even when it is read-only (a symbolic link goes without its target being
// touched). The value says whether something had the name: a missing path (ENOENT, ENOTDIR)
// is no failure; a path that cannot be examined or removed is one.
[[nodiscard]] Result<bool> RemoveFileForced(const QString &path);

[[nodiscard]] Result<> RenameFile(const QString &from, const QString &to, RenameMode mode);

// Creates one directory; its parent must exist. Permissions 0777 less the umask.
[[nodiscard]] Result<> CreateDirectory(const QString &path);

// `path` without any '/' at its end ("/" becomes "", the top of every tree).
QString WithoutTrailingSlashes(QString path);

// What `path` names as a place for a directory, symbolic links followed; a path that cannot
// be examined counts as missing.
enum class PathState {
    Directory,
    OtherThing,
    Missing,
};
PathState StateOf(const QString &path);

// Creates `path` (trailing '/' ignored) and every missing parent, top-down. Succeeds when
// `path` is a directory afterwards (a symbolic link to a directory counts); an existing
// directory is left alone, and one that another thread or process creates at the same moment
// is no failure. Fails with the failing creation's errno, or ENOTDIR when something other
// than a directory has the name.
[[nodiscard]] Result<> CreateDirectoryTree(const QString &path);

// Removes an empty directory.
[[nodiscard]] Result<> RemoveDirectory(const QString &path);

// Sets the permission bits (07777) of a file, following symbolic links. Fault-injection point:
// SetAttributes.
[[nodiscard]] Result<> SetPermissionBits(const QString &path, quint32 permissions);
// The same for a file that is open.
[[nodiscard]] Result<> SetPermissionBits(int descriptor, quint32 permissions);

} // namespace platform
