#pragma once

#include "platform/Result.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

// A plain file for the engine's own reads and writes (record files, comparisons), with the
// fault-injection points Open, Read, Write, Sync and Close.

namespace platform {

enum class OpenMode {
    Read,           // an existing regular file; anything else fails without being waited on
    CreateTruncate, // created when missing, emptied when present
    CreateAppend,   // a regular file, created when missing; every write goes to the end
    ReadNoFollow,   // as Read, but a symbolic link fails with ELOOP instead of being followed
};

class FileHandle {
public:
    FileHandle() = default;
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    FileHandle(FileHandle &&other) noexcept;
    FileHandle &operator=(FileHandle &&other) noexcept;
    ~FileHandle(); // closes an open file and ignores the result; call Close to see it

    // Opens `path`, closing a file this handle still holds. Read and append mode refuse a
    // directory with EISDIR and a FIFO, socket or device with EINVAL, without waiting for
    // the other end of a FIFO.
    bool Open(const QString &path, OpenMode mode);

    // Reads the file behind `descriptor` from its start, through a descriptor of its own
    // (which shares the file position with `descriptor`).
    bool OpenDuplicate(int descriptor);

    // Takes over an open descriptor, closing a file this handle still holds.
    void Adopt(int fd);

    // Moves the file position back to the start.
    bool Rewind();

    // Reads up to `maxSize` bytes; the count read (0 at the end of the file) or -1.
    qint64 Read(char *buffer, qint64 maxSize);

    // Writes all of `data`.
    bool Write(QByteArrayView data);

    // Waits until the data and the metadata written so far are on the disk (fsync), with
    // the fault-injection point Sync.
    bool Sync();

    // Closes the file; false when the system reports a failure (for example a delayed write
    // error). The handle is closed afterwards in either case.
    bool Close();

    // The file's size now. Fault-injection point: Stat.
    [[nodiscard]] Result<qint64> Size() const;

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
};

} // namespace platform
