/*
 * Copies a symbolic link as a link. The source's text is read with lstat and readlink, and a new
 * link with that text is made under the target's staging name. That link is optionally read back
 * and compared, given the source's access and modification times, and renamed over the target.
 * Each helper returns false with the last error set, and CopySymlink turns that into
 * LinkCopyFailure::Copy. Once the staged link exists, any failure removes it again but keeps the
 * error of the step that failed.
 */
#include "platform/CopySymlink.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"
#include "platform/LastError.h"
#include "platform/StagedFile.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool ReadLink(const QByteArray &path, QByteArray *text)
{
    // readlink neither ends the text with a null nor says whether it cut it short, so a result
    // that fills the buffer counts as possibly truncated and is retried with twice the room. With
    // PATH_MAX at 4096, a 4096-byte text comes back whole on the second call into 8192 bytes.
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlink(path.constData(), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return FailFromErrno();
        if (length < buffer.size()) {
            *text = buffer.left(length);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool RefuseDirectoryTarget(const QByteArray &target)
{
    struct stat existing{};
    // lstat, so a link at the target that leads to a directory is replaced, not refused. A missing
    // target (ENOENT) is accepted.
    if (::lstat(target.constData(), &existing) != 0)
        return errno == ENOENT || FailFromErrno();
    return !S_ISDIR(existing.st_mode) || FailWith(EISDIR);
}

bool MakeLink(const QByteArray &text, const QByteArray &staging)
{
    // A staging name left behind earlier would make symlink fail with EEXIST.
    if (::unlink(staging.constData()) != 0 && errno != ENOENT)
        return FailFromErrno();
    return ::symlink(text.constData(), staging.constData()) == 0 || FailFromErrno();
}

bool GiveLinkTimes(const struct stat &source, const QByteArray &link)
{
    if (fault::Fails(fault::Operation::SetFileTime))
        return false;
    const timespec stamps[2] = {source.st_atim, source.st_mtim};
    return ::utimensat(AT_FDCWD, link.constData(), stamps, AT_SYMLINK_NOFOLLOW) == 0 || FailFromErrno();
}

bool Rename(const QByteArray &from, const QByteArray &to)
{
    if (fault::Fails(fault::Operation::Rename))
        return false;
    return ::rename(from.constData(), to.constData()) == 0 || FailFromErrno();
}

bool ReadSource(const QByteArray &source, struct stat *info, QByteArray *text)
{
    if (fault::Fails(fault::Operation::Open))
        return false;
    if (::lstat(source.constData(), info) != 0)
        return FailFromErrno();
    if (!S_ISLNK(info->st_mode))
        return FailWith(EINVAL);
    return ReadLink(source, text);
}

LinkCopyFailure CompareWritten(const QByteArray &link, const QByteArray &expected)
{
    QByteArray written;
    if (!ReadLink(link, &written))
        return LinkCopyFailure::Copy;
    return written == expected ? LinkCopyFailure::None : LinkCopyFailure::Compare;
}

} // namespace

Result<QByteArray> ReadLinkText(const QString &path)
{
    QByteArray text;
    if (!ReadLink(EncodeFileName(path), &text))
        return Fail(LastError());
    return text;
}

LinkCopyFailure CopySymlink(const QString &source, const QString &target, LinkCheck check)
{
    const QByteArray targetPath = EncodeFileName(target);
    const QByteArray staging = EncodeFileName(StagingNameFor(target));
    struct stat info{};
    QByteArray text;
    if (!ReadSource(EncodeFileName(source), &info, &text) || !RefuseDirectoryTarget(targetPath)
        || !MakeLink(text, staging))
        return LinkCopyFailure::Copy;
    // The comparison runs before the times and the rename, so a differing text leaves the target
    // as it was.
    LinkCopyFailure failure = check == LinkCheck::CompareTargets ? CompareWritten(staging, text) : LinkCopyFailure::None;
    if (failure == LinkCopyFailure::None && !(GiveLinkTimes(info, staging) && Rename(staging, targetPath)))
        failure = LinkCopyFailure::Copy;
    if (failure != LinkCopyFailure::None) {
        // unlink may overwrite errno, so the error of the failed step is saved and restored around
        // it.
        const int err = LastError();
        ::unlink(staging.constData());
        SetLastError(err);
    }
    return failure;
}

} // namespace platform
