/*
 * Maps Linux file metadata to the DOS attribute bits and back. Read-only comes from the owner's
 * write bit, directory from the file type, and archive from comparing the extended-attribute
 * marker with the current modification time and size. SetAttributes works in a fixed order: it
 * makes the file writable first, changes the marker second and makes it read-only last. That way a
 * read-only mode set by the same call does not block the marker change. ChangeMarker covers a file
 * that was already read-only by lending it the write bit.
 */
#include "platform/Attributes.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform {

namespace {

bool IsReadOnly(const struct stat &st)
{
    return (st.st_mode & S_IWUSR) == 0;
}

bool CanCarryMarker(const struct stat &st)
{
    return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode);
}

bool MarkerMatches(const QByteArray &encodedPath, const struct stat &st, LinkMode linkMode)
{
    // Two decimal numbers and a blank fit easily in 64 bytes. A longer stored value makes the read
    // fail, which counts as no match.
    char value[64];
    const ssize_t length = linkMode == LinkMode::Follow
        ? getxattr(encodedPath.constData(), kArchivedMarkerName, value, sizeof value)
        : lgetxattr(encodedPath.constData(), kArchivedMarkerName, value, sizeof value);
    if (length < 0)
        return false;
    // Any other value, such as one written before the file last changed, means no match and so the
    // archive bit is shown set.
    return QByteArrayView(value, length) == ArchivedMarkerValue(st);
}

// Runs an extended-attribute change; when the owner is refused because the file is
// read-only, lends the owner the write bit for the change and takes it back afterwards.
template<typename Change>
Result<> ChangeMarker(const QByteArray &encodedPath, const struct stat &st, Change change)
{
    if (change() == 0)
        return {};
    // Only a refusal on a read-only file is retried; any other error is returned at once.
    if (errno != EACCES || !IsReadOnly(st))
        return FailWithErrno();
    const mode_t permissions = st.st_mode & 07777;
    if (chmod(encodedPath.constData(), permissions | S_IWUSR) != 0)
        return FailWithErrno();
    const int rc = change();
    // Saved before the restoring chmod can overwrite errno.
    const int changeError = errno;
    // The mode is restored even when the second change failed; if the restore itself fails, its
    // error is returned instead of the change's error.
    if (chmod(encodedPath.constData(), permissions) != 0)
        return FailWithErrno();
    if (rc != 0)
        return Fail(changeError);
    return {};
}

Result<> WriteMarker(const QByteArray &encodedPath, const struct stat &st)
{
    const QByteArray value = ArchivedMarkerValue(st);
    return ChangeMarker(encodedPath, st, [&] {
        return setxattr(encodedPath.constData(), kArchivedMarkerName, value.constData(), value.size(), 0);
    });
}

Result<> RemoveMarker(const QByteArray &encodedPath, const struct stat &st)
{
    return ChangeMarker(encodedPath, st, [&] {
        const int rc = removexattr(encodedPath.constData(), kArchivedMarkerName);
        // Removing a marker that is not there counts as success, so setting archive twice does no
        // harm.
        return rc != 0 && errno == ENODATA ? 0 : rc;
    });
}

Result<> ApplyArchive(const QByteArray &encodedPath, const struct stat &st, bool archive)
{
    // isSet is the archive bit as GetAttributes would show it now; when it already equals the
    // request, nothing is written.
    const bool isSet = !CanCarryMarker(st) || !MarkerMatches(encodedPath, st, LinkMode::Follow);
    if (archive == isSet)
        return {};
    return archive ? RemoveMarker(encodedPath, st) : WriteMarker(encodedPath, st);
}

Result<> ChangeMode(const QByteArray &encodedPath, mode_t mode)
{
    if (chmod(encodedPath.constData(), mode & 07777) != 0)
        return FailWithErrno();
    return {};
}

} // namespace

QByteArray ArchivedMarkerValue(const struct stat &st)
{
    const qint64 nanoseconds = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return QByteArray::number(nanoseconds) + ' ' + QByteArray::number(qint64(st.st_size));
}

quint32 AttributesFromStat(const QByteArray &encodedPath, const struct stat &st, LinkMode linkMode,
                           ArchiveMarker marker)
{
    quint32 attributes = 0;
    // A symbolic link never reports read-only.
    if (IsReadOnly(st) && !S_ISLNK(st.st_mode))
        attributes |= kAttributeReadOnly;
    if (S_ISDIR(st.st_mode))
        attributes |= kAttributeDirectory;
    // Ignore skips reading the extended attribute and reports archive set.
    if (marker == ArchiveMarker::Ignore || !CanCarryMarker(st) || !MarkerMatches(encodedPath, st, linkMode))
        attributes |= kAttributeArchive;
    return attributes;
}

Result<quint32> GetAttributes(const QString &path)
{
    // An injected fault fails the call before the file is examined.
    if (fault::Fails(fault::Operation::Stat))
        return FailWithErrno();
    const QByteArray encoded = EncodeFileName(path);
    struct stat st{};
    if (stat(encoded.constData(), &st) != 0)
        return FailWithErrno();
    return AttributesFromStat(encoded, st, LinkMode::Follow);
}

Result<> SetAttributes(const QString &path, quint32 attributes)
{
    if (fault::Fails(fault::Operation::SetAttributes))
        return FailWithErrno();
    const QByteArray encoded = EncodeFileName(path);
    struct stat st{};
    if (stat(encoded.constData(), &st) != 0)
        return FailWithErrno();
    const bool readOnly = attributes & kAttributeReadOnly;
    if (!readOnly && IsReadOnly(st)) {
        if (Result<> writable = ChangeMode(encoded, st.st_mode | S_IWUSR); !writable)
            return writable;
        // The cached mode is updated so that the marker step sees a writable file and does not
        // lend the bit again.
        st.st_mode |= S_IWUSR;
    }
    if (Result<> archive = ApplyArchive(encoded, st, attributes & kAttributeArchive); !archive)
        return archive;
    // Read-only is applied last, after the marker has been changed.
    if (readOnly && !IsReadOnly(st))
        return ChangeMode(encoded, st.st_mode & ~S_IWUSR);
    return {};
}

} // namespace platform
