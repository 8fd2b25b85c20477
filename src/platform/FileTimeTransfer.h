#pragma once

#include "platform/Result.h"

#include <QString>

#include <ctime>

// Carrying the file times of one file over to another to the nanosecond; the creation time
// cannot be set on Linux. Symbolic links are followed on both sides. Only the owner (or
// root) may set times, but neither side needs write permission, so a read-only target takes
// them without its attributes being touched.

namespace platform {

// The last-access and last-write times of a file as the kernel keeps them.
struct FileStamps {
    timespec lastAccess{};
    timespec lastWrite{};
};

// Fault-injection point: Stat. The source is a path or an open descriptor, such as a
// temporary file that is used through the descriptor it was created with.
[[nodiscard]] Result<FileStamps> ReadFileStamps(const QString &source);
[[nodiscard]] Result<FileStamps> ReadFileStamps(int source);

// Fault-injection point: SetFileTime. The target is a path or an open descriptor, such as a
// copy not yet named.
[[nodiscard]] Result<> WriteFileStamps(const QString &target, const FileStamps &stamps);
[[nodiscard]] Result<> WriteFileStamps(int target, const FileStamps &stamps);

} // namespace platform
