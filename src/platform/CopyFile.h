#pragma once

#include "platform/FileInfo.h"
#include "platform/Result.h"
#include "platform/StagedFile.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <utility>

// Copying one regular file with progress and cancel.

namespace platform {

enum class CopyProgressAction {
    Continue,
    Cancel,
};

// Called after every chunk with the source's size at the start of the copy (or the bytes
// done, when the file has grown since) and the bytes written so far.
using CopyProgressCallback = std::function<CopyProgressAction(qint64 totalBytes, qint64 bytesDone)>;

inline constexpr qint64 kDefaultCopyChunkBytes = 8 * 1024 * 1024;

// The times the target takes from the source: the modification time as the copy began, or
// both the access and the modification time as the source shows them once its data has been
// read, which is what a separate transfer of the file times right after the copy would set.
enum class CopyTimes {
    Modification,
    AccessAndModification,
};

// What a copy reads: the file at `Path`, which the copy opens itself; or, with `Descriptor`
// set, a file the caller holds open (a temporary file of the program's own), read from its
// start through a descriptor of its own, whatever its name points to meanwhile.
struct CopySource {
    CopySource(QString path) : Path(std::move(path)) {} // NOLINT(google-explicit-constructor): a path is the usual source
    CopySource(QString path, int descriptor) : Path(std::move(path)), Descriptor(descriptor) {}

    QString Path;
    int Descriptor = -1;
};

// Copies `source` into `staged`, a new file for `target`; the caller publishes it under the
// target's name once it has checked it, or lets it go, which leaves the target as it was.
//
// Symbolic links are followed on the source side; whether to copy a link is the caller's
// choice. Only a regular source is copied: a directory fails with EISDIR, any other kind
// (FIFO, socket, device) with EINVAL, and neither is ever read or waited on. What the target's
// name may hold is judged when the copy is published (StagedFile::Publish): a symbolic link is
// replaced, never followed; a directory, a FIFO, a read-only file (EACCES, also for root) and
// the source itself under another name (EINVAL) are refused and stay as they are.
//
// The data moves in chunks of `chunkBytes` (copy_file_range, or read and write where the
// kernel cannot copy between the two files). Before every chunk `cancelFlag` (may be null)
// is read; after every chunk `callback` (may be empty) is called. A set flag or a Cancel
// answer ends the copy with ECANCELED.
//
// On success the staged file holds the source's permission bits (without set-user-ID and
// set-group-ID), its user extended attributes and the times `times` names; the archive marker
// (see Attributes.h) is not copied, so a freshly written copy shows the archive attribute set.
// A target file system that cannot store extended attributes or permission bits keeps the
// data without them. `copiedSource` (may be null) receives the source as it was opened, so
// that the caller can tell later whether it is still the file that was copied.
// On failure or cancel the staged file is discarded and the result tells why.
//
// Fault-injection points: Open (source), Open (staged file), CopyData (every chunk) and
// SetFileTime (the final time transfer).
[[nodiscard]] Result<> CopyFileToStaged(const CopySource &source, const QString &target, StagedFile &staged,
                                        const CopyProgressCallback &callback, const std::atomic<bool> *cancelFlag,
                                        qint64 chunkBytes = kDefaultCopyChunkBytes,
                                        CopyTimes times = CopyTimes::Modification, FileInfo *copiedSource = nullptr);

// Copies `source` into `target`, a file the caller holds open for reading and writing (such as
// its temporary file), in place of what it held, as CopyFileToStaged copies into a new file:
// the same progress, cancel, permission bits, times and fault-injection points (without the
// staged file's Open), and user extended attributes exactly the source's. The source itself
// is refused with EINVAL. On failure the file holds an unfinished copy.
[[nodiscard]] Result<> CopyFileIntoOpenFile(const CopySource &source, int target, const CopyProgressCallback &callback,
                                            const std::atomic<bool> *cancelFlag,
                                            qint64 chunkBytes = kDefaultCopyChunkBytes,
                                            CopyTimes times = CopyTimes::Modification);

// CopyFileToStaged followed by publishing the copy under `target`'s name (fault-injection
// point Rename). On any failure the target is left exactly as it was.
[[nodiscard]] Result<> CopyFileWithProgress(const QString &source, const QString &target,
                                            const CopyProgressCallback &callback, const std::atomic<bool> *cancelFlag,
                                            qint64 chunkBytes = kDefaultCopyChunkBytes,
                                            CopyTimes times = CopyTimes::Modification);

} // namespace platform
