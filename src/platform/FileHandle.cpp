/*
 * Wraps one POSIX descriptor, -1 when empty, which the handle owns and closes on destruction,
 * reassignment, Adopt or a new Open. Open chooses flags per mode. For reads and appends it refuses
 * anything but a regular file before keeping the descriptor. Read, Write, Sync, Size and Close
 * each consult the fault seam first and report failures through the last error.
 */
#include "platform/FileHandle.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/LastError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

int OpenFlags(OpenMode mode)
{
    switch (mode) {
    case OpenMode::Read:
        // O_NONBLOCK keeps the open from waiting on a FIFO with no partner; CheckRegular clears it
        // again once the file is known to be regular.
        return O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    case OpenMode::CreateTruncate:
        return O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    case OpenMode::CreateAppend:
        return O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC;
    case OpenMode::ReadNoFollow:
        return O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC;
    }
    // Reached only for a value outside the enumeration.
    return O_RDONLY | O_CLOEXEC;
}

// A FIFO opened without a partner would block every read or write, and a device may block
// or never end; such files are refused right after the non-blocking open.
bool CheckRegular(int fd)
{
    struct stat st{};
    if (fstat(fd, &st) != 0)
        return FailFromErrno();
    if (S_ISDIR(st.st_mode))
        return FailWith(EISDIR);
    if (!S_ISREG(st.st_mode))
        return FailWith(EINVAL);
    const int flags = fcntl(fd, F_GETFL);
    // The non-blocking flag is dropped so that reads and writes on the regular file behave as
    // ordinary blocking calls.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return FailFromErrno();
    return true;
}

} // namespace

FileHandle::FileHandle(FileHandle &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileHandle::Open(const QString &path, OpenMode mode)
{
    // Any descriptor held so far is closed first, so the handle is empty after a failed Open.
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (fault::Fails(fault::Operation::Open))
        return false;
    // 0666 is the creation mode before the process umask is applied.
    const int fd = ::open(EncodeFileName(path).constData(), OpenFlags(mode), 0666);
    // A FIFO without a reader refuses a non-blocking open for writing with ENXIO.
    if (fd < 0 && errno == ENXIO && mode == OpenMode::CreateAppend)
        return FailWith(EINVAL);
    if (fd < 0)
        return FailFromErrno();
    const bool reading = mode == OpenMode::Read || mode == OpenMode::ReadNoFollow;
    if ((reading || mode == OpenMode::CreateAppend) && !CheckRegular(fd)) {
        // close may overwrite errno, so the check's error is kept across it.
        const int err = LastError();
        ::close(fd);
        return FailWith(err);
    }
    fd_ = fd;
    return true;
}

bool FileHandle::OpenDuplicate(int descriptor)
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (fault::Fails(fault::Operation::Open))
        return false;
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return FailFromErrno();
    Adopt(fd);
    // A duplicate shares its file offset with the original, so rewinding here also moves the
    // offset of `descriptor` to the start.
    return Rewind();
}

void FileHandle::Adopt(int fd)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

bool FileHandle::Rewind()
{
    return ::lseek(fd_, 0, SEEK_SET) == 0 || FailFromErrno();
}

qint64 FileHandle::Read(char *buffer, qint64 maxSize)
{
    if (fault::Fails(fault::Operation::Read))
        return -1;
    fault::StallPoint(fault::Operation::Read, QString());
    // A single read, retried only on EINTR. It may return fewer than maxSize bytes, 0 at the end
    // of the file, and -1 with the last error set on failure.
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer, size_t(maxSize));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        FailFromErrno();
    return got;
}

bool FileHandle::Write(QByteArrayView data)
{
    if (fault::Fails(fault::Operation::Write))
        return false;
    const char *next = data.data();
    qsizetype left = data.size();
    // write may accept only part of the data, so the remainder is written until none is left.
    // Empty data writes nothing and succeeds.
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FailFromErrno();
        }
        next += written;
        left -= written;
    }
    return true;
}

bool FileHandle::Sync()
{
    // An empty handle fails with EBADF before the fault seam is asked, so such calls are not
    // counted.
    if (fd_ < 0)
        return FailWith(EBADF);
    if (fault::Fails(fault::Operation::Sync))
        return false;
    return ::fsync(fd_) == 0 || FailFromErrno();
}

Result<qint64> FileHandle::Size() const
{
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    struct stat st{};
    if (::fstat(fd_, &st) != 0)
        return FailWithErrno();
    return qint64(st.st_size);
}

bool FileHandle::Close()
{
    if (fd_ < 0)
        return FailWith(EBADF);
    // The handle is emptied before closing, so it is empty whatever close returns. An injected
    // failure still closes the descriptor.
    const int fd = std::exchange(fd_, -1);
    if (fault::Fails(fault::Operation::Close)) {
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0 || FailFromErrno();
}

} // namespace platform
