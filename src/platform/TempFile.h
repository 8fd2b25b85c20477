#pragma once

#include "platform/FileHandle.h"
#include "platform/Result.h"

#include <QString>

namespace platform {

// A temporary file as MakeTempFile created it: open for reading and writing, so that its
// content never depends on what the name points to later.
struct TempFile {
    FileHandle Handle;
    QString Path;
};

// Creates a new empty file named "~XXXXXX.tmp" (six random characters) in `directory`,
// readable and writable by the owner only, and keeps the descriptor mkstemps returned open.
[[nodiscard]] Result<TempFile> MakeTempFile(const QString &directory);

// $TMPDIR, else /tmp, always ending with '/'.
QString SystemTempPath();

// SystemTempPath() + `baseName` + "-" + the effective user id + '/': one folder per user, so
// that no user can see or swap another user's temporary files.
QString UserTempFolder(const QString &baseName);

enum class PrivateDirectory {
    Ready,
    SymbolicLink,
    NotADirectory,
    ForeignOwner,  // owned by another user
    OpenToOthers,  // group or others may write in it
};

// Creates `path` with mode 0700 when it is missing (its parent must exist). An existing one is
// accepted only as a real directory of the effective user that neither group nor others may
// write; a symbolic link is never followed. Fails with the errno when the folder cannot be
// made or examined.
[[nodiscard]] Result<PrivateDirectory> PreparePrivateDirectory(const QString &path);

} // namespace platform
