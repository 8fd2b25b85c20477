#pragma once

#include "platform/FileInfo.h"
#include "platform/Result.h"

#include <QList>
#include <QString>

// One directory's entries, for walking a tree. Symbolic links are listed as links and never
// followed.

namespace platform {

struct DirectoryEntry {
    QString name; // decoded with DecodeFileName, so every name round-trips
    FileInfo info;
};

// Lists the entries of `directory` except "." and "..", in the order the file system
// returns them. An entry that vanishes while it is listed is left out.
[[nodiscard]] Result<QList<DirectoryEntry>> ListDirectory(const QString &directory,
                                                          ArchiveMarker marker = ArchiveMarker::Read);

// The same listing without asking the fault seam: for a listing made ahead of time, whose
// hand-over is counted instead (DirectoryReadAhead).
[[nodiscard]] Result<QList<DirectoryEntry>> ListDirectoryUncounted(const QString &directory, ArchiveMarker marker);

} // namespace platform
