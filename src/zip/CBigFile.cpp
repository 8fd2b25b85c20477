/*
 * Wraps a raw POSIX file descriptor for the zip code and turns each failing system call into a
 * CZipFileException that carries the path. Open and OpenDuplicate first drop any descriptor
 * already held, so one object owns at most one. Close reports the error of the final close, while
 * Abandon and the destructor do not. Reads and writes loop over partial transfers and EINTR.
 */
#include "zip/CBigFile.h"

#include "zip/CZipFileException.h"

#include "platform/FileName.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openFlags(BigFileMode mode)
{
    switch (mode) {
    // The create modes truncate an existing file to zero length.
    case BigFileMode::CreateReadWrite: return O_RDWR | O_CREAT | O_TRUNC;
    case BigFileMode::OpenReadWrite: return O_RDWR;
    // A FIFO would block the open until a writer appears; with O_NONBLOCK it opens at once.
    case BigFileMode::OpenRead: return O_RDONLY | O_NONBLOCK;
    // O_NOFOLLOW makes the open fail if the last path component is a symbolic link.
    case BigFileMode::CreateWrite: return O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW;
    }
    return O_RDONLY;
}

} // namespace

CBigFile::~CBigFile()
{
    Abandon();
}

void CBigFile::Open(const QString &path, BigFileMode mode)
{
    Abandon();
    const QByteArray encoded = platform::EncodeFileName(path);
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from passing into programs started with exec, and the
        // umask reduces the mode 0666. An interrupted open is retried.
        fd = ::open(encoded.constData(), openFlags(mode) | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        CZipFileException::ThrowLastError(path);
    m_fd = fd;
    m_path = path;
}

void CBigFile::OpenDuplicate(int descriptor, const QString &path)
{
    Abandon();
    // The duplicate is numbered 0 or higher and is close-on-exec; it shares the file position and
    // status flags with descriptor.
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        CZipFileException::ThrowLastError(path);
    m_fd = fd;
    m_path = path;
}

void CBigFile::Close()
{
    if (m_fd < 0)
        return;
    const int fd = m_fd;
    // The object counts as closed before close runs, so a throw cannot leave a descriptor that
    // gets closed twice. EINTR is not reported, since the descriptor may already be gone.
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        CZipFileException::ThrowLastError(m_path);
}

void CBigFile::Abandon() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

size_t CBigFile::Read(void *data, size_t count)
{
    auto *bytes = static_cast<char *>(data);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            CZipFileException::ThrowLastError(m_path);
        // Zero bytes means end of file, so done may be less than count.
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void CBigFile::Write(const void *data, size_t count)
{
    const auto *bytes = static_cast<const char *>(data);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes would loop forever, so it is reported as EIO.
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            CZipFileException::ThrowLastError(m_path);
        done += static_cast<size_t>(n);
    }
}

int64_t CBigFile::Seek(int64_t offset, int whence)
{
    const off_t position = ::lseek(m_fd, offset, whence);
    if (position < 0)
        CZipFileException::ThrowLastError(m_path);
    return position;
}

int64_t CBigFile::Position() const
{
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        CZipFileException::ThrowLastError(m_path);
    return position;
}

int64_t CBigFile::Size() const
{
    struct stat status {};
    if (::fstat(m_fd, &status) != 0)
        CZipFileException::ThrowLastError(m_path);
    // st_size is meaningful for regular files.
    return status.st_size;
}

void CBigFile::Truncate(int64_t size)
{
    if (::ftruncate(m_fd, size) != 0)
        CZipFileException::ThrowLastError(m_path);
}
