#include "platform/CopyFile.h"

#include "platform/Attributes.h"
#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/FileInfo.h"
#include "platform/LastError.h"
#include "platform/UserXattrs.h"

#include <QByteArray>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kMaxBufferBytes = 8 * 1024 * 1024;

struct UniqueFd {
    int fd = -1;
    UniqueFd() = default;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The permission bits the new copy was created with (the umask or a default ACL of the
// directory may have taken some away).
struct OpenedTarget {
    mode_t permissions = 0;
    TargetXattrs xattrs = TargetXattrs::None;
};

struct CopyState {
    int in = -1;
    int out = -1;
    qint64 total = 0;
    qint64 done = 0;
    qint64 chunkBytes = kDefaultCopyChunkBytes;
    bool useCopyRange = true;
    QByteArray buffer;
};

bool RequireRegular(const struct stat &st)
{
    if (S_ISDIR(st.st_mode))
        return FailWith(EISDIR);
    if (!S_ISREG(st.st_mode))
        return FailWith(EINVAL);
    return true;
}

// Read-ahead advice pays only where the kernel's own read-ahead window is far too small.
constexpr off_t kSequentialAdviceBytes = 8 * 1024 * 1024;

// A backup leaves the source's access time as it was wherever the system lets it (the owner
// and root may); the copy can then take the times examined at the opening.
int OpenForReading(const QByteArray &path, bool *keepsAccessTime)
{
    // O_NONBLOCK: a FIFO put in place of a listed file must not stall the run at open().
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.constData(), kFlags | O_NOATIME);
    *keepsAccessTime = fd >= 0;
    if (fd < 0 && errno == EPERM)
        fd = ::open(path.constData(), kFlags);
    return fd;
}

// A held source is read through a descriptor of its own from its start; its access time is
// kept as a named source's is, where the system lets the owner do so.
int DuplicateForReading(int descriptor, bool *keepsAccessTime)
{
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return fd;
    const int flags = ::fcntl(fd, F_GETFL);
    *keepsAccessTime = flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NOATIME) == 0;
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

// The source is examined after it is opened, so that what is copied is what was examined; a
// FIFO or a device that took a listed file's place is refused before anything reads from it.
// O_NONBLOCK stays set: it changes nothing for regular files.
bool OpenSource(const CopySource &from, const QByteArray &encodedPath, UniqueFd &source, struct stat *st,
                bool *keepsAccessTime)
{
    if (fault::Fails(fault::Operation::Open))
        return false;
    source.fd = from.Descriptor >= 0 ? DuplicateForReading(from.Descriptor, keepsAccessTime)
                                     : OpenForReading(encodedPath, keepsAccessTime);
    if (source.fd < 0 || fstat(source.fd, st) != 0)
        return FailFromErrno();
    if (!RequireRegular(*st))
        return false;
    if (st->st_size >= kSequentialAdviceBytes)
        posix_fadvise(source.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

// The copy is always a new file: a previous target keeps its content until the finished copy
// takes its name. It gets the source's permission bits from the start (the process's umask
// may take some away), so that usually no change of mode is left for the end; it holds
// nothing that the finished copy would not show to the same people.
bool OpenTarget(const QString &target, const struct stat &source, StagedFile &staged, OpenedTarget *info)
{
    if (const Result<> created = staged.Create(target, source.st_mode & 0777); !created)
        return FailWith(created.error().Code);
    // The copy is a new file: it holds no attributes that could be stale.
    info->xattrs = TargetXattrs::None;
    staged.KeepDistinctFrom(source.st_dev, source.st_ino);
    struct stat created{};
    if (fstat(staged.Descriptor(), &created) != 0)
        return FailFromErrno();
    info->permissions = created.st_mode & 07777;
    return true;
}

// A file that is written again holds the previous copy's attributes, which must go.
bool EmptyHeldTarget(int target, const struct stat &source, OpenedTarget *info)
{
    struct stat held{};
    if (fstat(target, &held) != 0)
        return FailFromErrno();
    if (held.st_dev == source.st_dev && held.st_ino == source.st_ino)
        return FailWith(EINVAL);
    if (!RequireRegular(held))
        return false;
    if (::ftruncate(target, 0) != 0 || ::lseek(target, 0, SEEK_SET) != 0)
        return FailFromErrno();
    info->permissions = held.st_mode & 07777;
    info->xattrs = TargetXattrs::MayHaveStale;
    return true;
}

bool WriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return FailFromErrno();
        }
        data += written;
        size -= written;
    }
    return true;
}

bool ReadWriteChunk(CopyState &state, qint64 *copied)
{
    if (state.buffer.isEmpty())
        state.buffer.resize(qMin(state.chunkBytes, kMaxBufferBytes));
    ssize_t got = 0;
    do {
        got = ::read(state.in, state.buffer.data(), size_t(state.buffer.size()));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return FailFromErrno();
    *copied = got;
    return WriteAll(state.out, state.buffer.constData(), got);
}

bool CannotCopyRange(int err)
{
    return err == EXDEV || err == ENOSYS || err == EINVAL || err == EOPNOTSUPP || err == ENOTSUP
        || err == EBADF;
}

// One chunk in the kernel. Some file systems report nothing to copy for files whose size is
// not known in advance; a zero result before any data therefore hands over to read().
bool CopyRangeChunk(CopyState &state, qint64 *copied)
{
    ssize_t moved = 0;
    do {
        moved = copy_file_range(state.in, nullptr, state.out, nullptr, size_t(state.chunkBytes), 0);
    } while (moved < 0 && errno == EINTR);
    if (moved < 0 && !CannotCopyRange(errno))
        return FailFromErrno();
    if (moved < 0 || (moved == 0 && state.done == 0)) {
        state.useCopyRange = false;
        return ReadWriteChunk(state, copied);
    }
    *copied = moved;
    return true;
}

bool CopyChunk(CopyState &state, qint64 *copied)
{
    if (state.done < state.total && fault::Fails(fault::Operation::CopyData))
        return false;
    return state.useCopyRange ? CopyRangeChunk(state, copied) : ReadWriteChunk(state, copied);
}

bool CopyData(CopyState &state, const CopyProgressCallback &callback, const std::atomic<bool> *cancelFlag)
{
    for (;;) {
        if (cancelFlag && cancelFlag->load(std::memory_order_relaxed))
            return FailWith(ECANCELED);
        qint64 copied = 0;
        if (!CopyChunk(state, &copied))
            return false;
        if (copied == 0)
            return true;
        state.done += copied;
        if (callback && callback(qMax(state.total, state.done), state.done) == CopyProgressAction::Cancel)
            return FailWith(ECANCELED);
        // The size examined at the opening is what is copied; asking once more only to hear
        // "nothing left" would cost every small file a call. A file whose size the system
        // cannot tell in advance (size 0) is read until it ends.
        if (state.total > 0 && state.done >= state.total)
            return true;
    }
}

bool CannotStorePermissions(int err)
{
    return err == EPERM || err == EOPNOTSUPP || err == ENOTSUP;
}

// Reading the source may have moved its access time unless it was kept; the copy then takes
// the time as it is after the read.
bool TargetTimes(int in, const struct stat &source, CopyTimes times, bool keptAccessTime, timespec stamps[2])
{
    if (times == CopyTimes::Modification || keptAccessTime) {
        stamps[0] = source.st_atim;
        if (times == CopyTimes::Modification)
            stamps[0] = timespec{0, UTIME_OMIT};
        stamps[1] = source.st_mtim;
        return true;
    }
    struct stat now{};
    if (fstat(in, &now) != 0)
        return FailFromErrno();
    stamps[0] = now.st_atim;
    stamps[1] = now.st_mtim;
    return true;
}

bool TransferMetadata(int in, int out, const struct stat &source, const OpenedTarget &target, CopyTimes times,
                      bool keptAccessTime)
{
    const mode_t permissions = source.st_mode & 0777;
    if (target.permissions != permissions && fchmod(out, permissions) != 0 && !CannotStorePermissions(errno))
        return FailFromErrno();
    if (const Result<> copied = CopyUserXattrs(in, out, kArchivedMarkerName, target.xattrs); !copied)
        return FailWith(copied.error().Code);
    if (fault::Fails(fault::Operation::SetFileTime))
        return false;
    timespec stamps[2]{};
    if (!TargetTimes(in, source, times, keptAccessTime, stamps))
        return false;
    if (futimens(out, stamps) != 0)
        return FailFromErrno();
    return true;
}

bool FillTarget(int in, int out, const OpenedTarget &opened, const struct stat &source, bool keptAccessTime,
                const CopyProgressCallback &callback, const std::atomic<bool> *cancelFlag, qint64 chunkBytes,
                CopyTimes times)
{
    CopyState state;
    state.in = in;
    state.out = out;
    state.total = source.st_size;
    state.chunkBytes = chunkBytes > 0 ? chunkBytes : kDefaultCopyChunkBytes;
    return CopyData(state, callback, cancelFlag) && TransferMetadata(in, out, source, opened, times, keptAccessTime);
}

} // namespace

Result<> CopyFileToStaged(const CopySource &source, const QString &target, StagedFile &staged,
                          const CopyProgressCallback &callback, const std::atomic<bool> *cancelFlag, qint64 chunkBytes,
                          CopyTimes times, FileInfo *copiedSource)
{
    // Encoded once: the path is opened and then described to the caller.
    const QByteArray sourcePath = EncodeFileName(source.Path);
    UniqueFd in;
    struct stat sourceInfo{};
    bool keptAccessTime = false;
    OpenedTarget opened;
    if (!OpenSource(source, sourcePath, in, &sourceInfo, &keptAccessTime)
        || !OpenTarget(target, sourceInfo, staged, &opened))
        return Fail(LastError());
    if (!FillTarget(in.fd, staged.Descriptor(), opened, sourceInfo, keptAccessTime, callback, cancelFlag, chunkBytes,
                    times)) {
        const int err = LastError();
        staged.Discard();
        return Fail(err);
    }
    if (copiedSource)
        *copiedSource = FileInfoFromStat(sourcePath, sourceInfo, LinkMode::Follow, ArchiveMarker::Ignore);
    return {};
}

Result<> CopyFileIntoOpenFile(const CopySource &source, int target, const CopyProgressCallback &callback,
                              const std::atomic<bool> *cancelFlag, qint64 chunkBytes, CopyTimes times)
{
    UniqueFd in;
    struct stat sourceInfo{};
    bool keptAccessTime = false;
    OpenedTarget opened;
    if (!OpenSource(source, EncodeFileName(source.Path), in, &sourceInfo, &keptAccessTime)
        || !EmptyHeldTarget(target, sourceInfo, &opened)
        || !FillTarget(in.fd, target, opened, sourceInfo, keptAccessTime, callback, cancelFlag, chunkBytes, times))
        return Fail(LastError());
    return {};
}

Result<> CopyFileWithProgress(const QString &source, const QString &target, const CopyProgressCallback &callback,
                              const std::atomic<bool> *cancelFlag, qint64 chunkBytes, CopyTimes times)
{
    StagedFile staged;
    if (Result<> copied = CopyFileToStaged(source, target, staged, callback, cancelFlag, chunkBytes, times); !copied)
        return copied;
    return staged.Publish();
}

} // namespace platform
