/*
 * Converts between Unix seconds plus nanoseconds and FILETIME ticks, and reads and writes file
 * times through statx and utimensat. The setters build the two-element timespec array that
 * utimensat expects, access time first, marking it UTIME_OMIT or UTIME_NOW where no access time is
 * given, and share WriteStamps for the fault-injection check and the call.
 */
#include "platform/FileTime.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr qint64 kTicksPerSecond = 10000000;

qint64 FileTimeFromStatx(const struct statx_timestamp &stamp)
{
    return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

timespec TimespecFromFileTime(qint64 fileTime)
{
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    UnixFromFileTime(fileTime, &seconds, &nanoseconds);
    timespec result{};
    result.tv_sec = static_cast<time_t>(seconds);
    result.tv_nsec = static_cast<long>(nanoseconds);
    return result;
}

Result<> WriteStamps(const QString &path, const timespec stamps[2])
{
    if (fault::Fails(fault::Operation::SetFileTime))
        return FailWithErrno();
    if (utimensat(AT_FDCWD, EncodeFileName(path).constData(), stamps, 0) != 0)
        return FailWithErrno();
    return {};
}

} // namespace

qint64 FileTimeFromUnix(qint64 seconds, qint64 nanoseconds)
{
    // Example: 1 second and 250 ns give kFileTimeOfUnixEpoch + 10000000 + 2; the 50 ns below one
    // tick are lost.
    return kFileTimeOfUnixEpoch + seconds * kTicksPerSecond + nanoseconds / 100;
}

void UnixFromFileTime(qint64 fileTime, qint64 *seconds, qint64 *nanoseconds)
{
    const qint64 sinceEpoch = fileTime - kFileTimeOfUnixEpoch;
    qint64 wholeSeconds = sinceEpoch / kTicksPerSecond;
    qint64 ticks = sinceEpoch % kTicksPerSecond;
    // C++ division rounds toward zero, so a time before 1970 leaves a negative remainder; one tick
    // before the epoch gives 0 and -1, corrected here to -1 s and 999999900 ns.
    if (ticks < 0) {
        ticks += kTicksPerSecond;
        --wholeSeconds;
    }
    *seconds = wholeSeconds;
    *nanoseconds = ticks * 100;
}

Result<FileTimes> GetFileTimes(const QString &path)
{
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    struct statx info{};
    if (statx(AT_FDCWD, EncodeFileName(path).constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return FailWithErrno();
    FileTimes times;
    times.lastWrite = FileTimeFromStatx(info.stx_mtime);
    times.lastAccess = FileTimeFromStatx(info.stx_atime);
    // The kernel sets STATX_BTIME in stx_mask only when it reports a birth time; otherwise
    // creation stays empty.
    if (info.stx_mask & STATX_BTIME)
        times.creation = FileTimeFromStatx(info.stx_btime);
    return times;
}

Result<qint64> GetModificationTime(const QString &path)
{
    const Result<FileTimes> times = GetFileTimes(path);
    if (!times)
        return std::unexpected(times.error());
    return times->lastWrite;
}

Result<> SetModificationTime(const QString &path, qint64 lastWrite)
{
    return SetFileTimes(path, std::nullopt, lastWrite);
}

Result<> SetFileTimes(const QString &path, std::optional<qint64> lastAccess, qint64 lastWrite)
{
    timespec stamps[2]{};
    if (lastAccess) {
        stamps[0] = TimespecFromFileTime(*lastAccess);
    } else {
        // utimensat ignores tv_sec when tv_nsec is UTIME_OMIT and leaves the access time
        // unchanged.
        stamps[0].tv_nsec = UTIME_OMIT;
    }
    stamps[1] = TimespecFromFileTime(lastWrite);
    return WriteStamps(path, stamps);
}

Result<> SetModificationTimeAccessedNow(const QString &path, qint64 lastWrite)
{
    timespec stamps[2]{};
    // UTIME_NOW sets the access time to the kernel's present time.
    stamps[0].tv_nsec = UTIME_NOW;
    stamps[1] = TimespecFromFileTime(lastWrite);
    return WriteStamps(path, stamps);
}

} // namespace platform
