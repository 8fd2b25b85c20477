#pragma once

#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Saves that survive a crash, a kill or a power loss at any moment.

namespace platform {

// Replaces the content of `path` so that whatever happens on the way, the old file or the
// new one is found under the name, never a mix: the content goes to a new file in the same
// directory, is flushed to the disk, renamed over `path`, and the directory is flushed too.
// A symbolic link at `path` stays; the file it leads to is replaced. The new file takes the
// security settings of the old one, or, for a new path, the permissions of any newly created
// file (0666 less the umask). An existing file whose owner-write bit is clear stays as it is
// and the call fails with EACCES, also for root. No temporary file is left after a failure,
// which carries the errno of the step that failed.
[[nodiscard]] Result<> WriteFileAtomically(const QString &path, QByteArrayView content);

class FileHandle;

// The same for content too large to be held at once: `writeContent` writes it through the
// handle of the new file and returns false when a write failed (the last error tells why).
using ContentWriter = std::function<bool(FileHandle &file)>;
[[nodiscard]] Result<> WriteFileAtomically(const QString &path, const ContentWriter &writeContent);

// Flushes everything written to the file system that holds `path` (a file or a directory)
// to the disk, so that a record naming files written there can be saved without naming
// files a power loss would take back.
[[nodiscard]] Result<> SyncFileSystemOf(const QString &path);

} // namespace platform
