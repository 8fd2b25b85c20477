#include "platform/StagedFile.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/LastError.h"

#include <QCryptographicHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kStagingPrefix = QStringLiteral(".~zelvaron-");
const QString kStagingSuffix = QStringLiteral(".part");

QByteArray DirectoryOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// O_TMPFILE is refused in several ways by file systems and kernels that lack it.
bool LacksUnnamedFiles(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOENT;
}

QByteArray DescriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

bool RemoveIfPresent(const QByteArray &path)
{
    return ::unlink(path.constData()) == 0 || errno == ENOENT || FailFromErrno();
}

// The lock tells a sweeping process that the file's writer is alive; it is given up with the
// last descriptor, so even a killed writer releases it.
bool LockWhileWriting(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || FailFromErrno();
}

std::chrono::system_clock::time_point StatusChangeTime(const struct stat &st)
{
    const auto sinceEpoch = std::chrono::seconds(st.st_ctim.tv_sec) + std::chrono::nanoseconds(st.st_ctim.tv_nsec);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// A file whose lock cannot be asked for (no read permission) counts as abandoned when it has
// not changed since the given time, as a link does.
bool IsAbandonedFile(int directoryFd, const char *name, const struct stat &st,
                     std::chrono::system_clock::time_point unlockableBefore)
{
    const int fd = ::openat(directoryFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return StatusChangeTime(st) < unlockableBefore;
    const bool unlocked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unlocked;
}

// Network file systems write back at close or later and may only then learn that the server
// is full or gone; the data is flushed before the copy takes its name, so that such a failure
// still leaves the previous target. Local file systems report it when the data is written.
bool ReportsWriteErrorsLate(int fd)
{
    constexpr unsigned long kLateReporters[] = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE
        0x00C36400, // Ceph
        0x01021997, // 9P
        0x6B414653, // AFS
    };
    struct statfs info{};
    if (::fstatfs(fd, &info) != 0)
        return true;
    const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
    return std::find(std::begin(kLateReporters), std::end(kLateReporters), type) != std::end(kLateReporters);
}

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

} // namespace

QString StagingNameFor(const QString &target)
{
    const qsizetype slash = target.lastIndexOf(u'/');
    const QString directory = target.left(slash + 1);
    const QString name = target.mid(slash + 1);
    const QString staged = kStagingPrefix + name + kStagingSuffix;
    if (EncodeFileName(staged).size() <= NAME_MAX)
        return directory + staged;
    // Long names keep a readable beginning and a digest of the whole name, so that two long
    // names in one directory do not share a staging name.
    const QByteArray digest = QCryptographicHash::hash(EncodeFileName(name), QCryptographicHash::Md5).toHex();
    return directory + kStagingPrefix + name.left(64) + u'-' + QString::fromLatin1(digest) + kStagingSuffix;
}

bool IsStagingName(const QString &fileName)
{
    return fileName.startsWith(kStagingPrefix) && fileName.endsWith(kStagingSuffix);
}

Result<QStringList> FindStagingLeftovers(const QString &directory,
                                         std::chrono::system_clock::time_point linksStagedBefore)
{
    const std::unique_ptr<DIR, DirectoryCloser> listing(::opendir(EncodeFileName(directory).constData()));
    if (!listing)
        return FailWithErrno();
    const int directoryFd = ::dirfd(listing.get());
    const QByteArray encodedPrefix = EncodeFileName(kStagingPrefix);
    const QString base = directory.endsWith(u'/') ? directory : directory + u'/';
    QStringList leftovers;
    errno = 0;
    while (const dirent *entry = ::readdir(listing.get())) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(encodedPrefix) || !IsStagingName(DecodeFileName(name)))
            continue;
        struct stat st{};
        if (::fstatat(directoryFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile: its writer published or discarded it
        const bool abandoned = S_ISLNK(st.st_mode) ? StatusChangeTime(st) < linksStagedBefore
                               : S_ISREG(st.st_mode)
                                   ? IsAbandonedFile(directoryFd, entry->d_name, st, linksStagedBefore)
                                   : false;
        if (abandoned)
            leftovers.append(base + DecodeFileName(name));
        errno = 0;
    }
    if (errno != 0)
        return FailWithErrno();
    return leftovers;
}

StagedFile::~StagedFile()
{
    Discard();
}

Result<> StagedFile::Create(const QString &target, mode_t mode)
{
    if (!create(target, mode))
        return Fail(LastError());
    return {};
}

bool StagedFile::create(const QString &target, mode_t mode)
{
    Discard();
    if (fault::Fails(fault::Operation::Open))
        return false;
    m_target = target;
    m_encodedTarget = EncodeFileName(target);
    m_published = false;
    m_flushBeforePublish = false;
    if (!fault::StagingAsOnNetworkFileSystem()) {
        m_fd = ::open(DirectoryOf(m_encodedTarget).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_unnamed = true;
            return true;
        }
        if (!LacksUnnamedFiles(errno))
            return FailFromErrno();
    }
    m_unnamed = false;
    m_stagingName = EncodeFileName(StagingNameFor(target));
    if (!RemoveIfPresent(m_stagingName))
        return false;
    m_fd = ::open(m_stagingName.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, mode);
    if (m_fd < 0) {
        m_stagingName.clear();
        return FailFromErrno();
    }
    if (!LockWhileWriting(m_fd)) {
        Discard();
        return false;
    }
    m_flushBeforePublish = fault::StagingAsOnNetworkFileSystem() || ReportsWriteErrorsLate(m_fd);
    return true;
}

void StagedFile::KeepDistinctFrom(dev_t device, ino_t inode)
{
    m_guarded = true;
    m_keepDevice = device;
    m_keepInode = inode;
}

// Only a name that exists is examined, so the common case of a new target costs nothing.
bool StagedFile::mayReplaceTarget() const
{
    struct stat existing{};
    if (::lstat(m_encodedTarget.constData(), &existing) != 0)
        return errno == ENOENT || FailFromErrno();
    if (S_ISLNK(existing.st_mode))
        return true;
    if (S_ISDIR(existing.st_mode))
        return FailWith(EISDIR);
    if (!S_ISREG(existing.st_mode))
        return FailWith(EINVAL);
    if ((existing.st_mode & S_IWUSR) == 0)
        return FailWith(EACCES);
    if (m_guarded && existing.st_dev == m_keepDevice && existing.st_ino == m_keepInode)
        return FailWith(EINVAL);
    return true;
}

// AT_EMPTY_PATH needs no /proc but the capability CAP_DAC_READ_SEARCH; the descriptor path
// works for everyone where /proc is mounted. Whichever worked last is tried first, so that a
// process pays for the other only once.
bool StagedFile::linkUnnamed(const QByteArray &name)
{
    static std::atomic<bool> emptyPathWorks{true};
    const auto byEmptyPath = [&] { return ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0; };
    const auto byProcPath = [&] {
        return ::linkat(AT_FDCWD, DescriptorPath(m_fd).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    };
    const bool preferEmptyPath = emptyPathWorks.load(std::memory_order_relaxed);
    if (preferEmptyPath ? byEmptyPath() : byProcPath())
        return true;
    if (errno != ENOENT && errno != EPERM)
        return FailFromErrno();
    if (!(preferEmptyPath ? byProcPath() : byEmptyPath()))
        return FailFromErrno();
    emptyPathWorks.store(!preferEmptyPath, std::memory_order_relaxed);
    return true;
}

// A new name is linked in one step; a name that exists is replaced by a rename, which never
// leaves it missing or half written.
bool StagedFile::publishUnnamed()
{
    if (linkUnnamed(m_encodedTarget))
        return true;
    if (LastError() != EEXIST || !mayReplaceTarget())
        return false;
    m_stagingName = EncodeFileName(StagingNameFor(m_target));
    if (!LockWhileWriting(m_fd) || !RemoveIfPresent(m_stagingName) || !linkUnnamed(m_stagingName))
        return false;
    if (::rename(m_stagingName.constData(), m_encodedTarget.constData()) == 0) {
        m_stagingName.clear();
        return true;
    }
    const int err = errno;
    ::unlink(m_stagingName.constData());
    m_stagingName.clear();
    return FailWith(err);
}

bool StagedFile::flush() const
{
    if (fault::Fails(fault::Operation::Sync))
        return false;
    return ::fdatasync(m_fd) == 0 || FailFromErrno();
}

bool StagedFile::publishNamed()
{
    if (m_flushBeforePublish && !flush())
        return false;
    if (!mayReplaceTarget())
        return false;
    return ::rename(m_stagingName.constData(), m_encodedTarget.constData()) == 0 || FailFromErrno();
}

Result<> StagedFile::Publish()
{
    if (!publish())
        return Fail(LastError());
    return {};
}

bool StagedFile::publish()
{
    if (fault::Fails(fault::Operation::Rename))
        return false;
    if (!(m_unnamed ? publishUnnamed() : publishNamed()))
        return false;
    m_stagingName.clear();
    m_published = true;
    return true;
}

void StagedFile::Discard()
{
    if (!m_published && !m_stagingName.isEmpty())
        ::unlink(m_stagingName.constData());
    m_stagingName.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_published = false;
}

} // namespace platform
