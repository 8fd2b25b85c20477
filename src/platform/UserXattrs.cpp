/*
 * Lists, reads and copies extended attributes through descriptor-based calls. ListXattrs reads the
 * NUL-separated name list into a stack buffer, or through ReadGrowing when it does not fit, and
 * keeps the names its predicate accepts; ListUserXattrs and ListAclXattrs differ only in that
 * predicate. CopyUserXattrs copies the value of each user name of the source, then, unless the
 * target is known to have none, removes the target's user attributes that were not copied. A file
 * system without extended attributes gives an empty list, and a copy to one ends as success.
 */
#include "platform/UserXattrs.h"

#include <cerrno>
#include <sys/xattr.h>

namespace platform {

namespace {

bool NotSupported(int err)
{
    // Either code counts as a file system without extended attributes.
    return err == ENOTSUP || err == EOPNOTSUPP;
}

// Calls `query(buffer, size)` with a growing buffer until the whole value fits.
template<typename Query>
Result<QByteArray> ReadGrowing(Query query)
{
    // The value may change between the size query and the next read, so the loop repeats until a
    // read fits.
    QByteArray out(1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = query(out.data(), size_t(out.size()));
        if (length >= 0) {
            out.resize(length);
            return out;
        }
        if (errno != ERANGE)
            return FailWithErrno();
        const ssize_t needed = query(nullptr, 0);
        if (needed < 0)
            return FailWithErrno();
        // Growth is at least a doubling: a 3000-byte value gives ERANGE for 1024, the query
        // answers 3000, and the buffer becomes max(3000, 2048) = 3000.
        out.resize(qMax<qsizetype>(needed, out.size() * 2));
    }
}

Result<> RemoveStale(int target, const QList<QByteArray> &keep)
{
    const Result<QList<QByteArray>> present = ListUserXattrs(target);
    if (!present)
        return std::unexpected(present.error());
    for (const QByteArray &name : *present) {
        if (keep.contains(name))
            continue;
        // ENODATA means the attribute vanished after the listing, which counts as removed.
        if (fremovexattr(target, name.constData()) != 0 && errno != ENODATA)
            return FailWithErrno();
    }
    return {};
}

// Names of the attributes of `fd` for which `wanted` holds.
template<typename Wanted>
Result<QList<QByteArray>> ListXattrs(int fd, Wanted wanted)
{
    QList<QByteArray> names;
    // Most files have no attributes or a few short ones: a buffer on the stack takes them
    // without an allocation.
    char small[1024];
    const ssize_t length = flistxattr(fd, small, sizeof small);
    Result<QByteArray> large;
    // ERANGE means the stack buffer was too small, so the list is read again into a growing
    // buffer; any other error fails.
    if (length < 0 && errno != ERANGE)
        large = FailWithErrno();
    else if (length < 0)
        large = ReadGrowing([&](char *buffer, size_t size) { return flistxattr(fd, buffer, size); });
    if (!large && NotSupported(large.error().Code))
        return names;
    if (!large)
        return std::unexpected(large.error());
    const QByteArrayView list = length >= 0 ? QByteArrayView(small, length) : QByteArrayView(*large);
    // "user.a\0user.b\0" gives user.a and user.b; a last name without a terminator runs to the
    // end.
    for (qsizetype start = 0; start < list.size();) {
        qsizetype end = list.indexOf('\0', start);
        if (end < 0)
            end = list.size();
        const QByteArrayView name = list.sliced(start, end - start);
        if (wanted(name))
            names.append(name.toByteArray());
        start = end + 1;
    }
    return names;
}

} // namespace

Result<QList<QByteArray>> ListUserXattrs(int fd)
{
    return ListXattrs(fd, [](QByteArrayView name) { return name.startsWith("user."); });
}

Result<QList<QByteArray>> ListAclXattrs(int fd)
{
    return ListXattrs(fd, [](QByteArrayView name) {
        return name == "system.posix_acl_access" || name == "system.posix_acl_default";
    });
}

Result<QByteArray> ReadXattr(int fd, const QByteArray &name)
{
    return ReadGrowing([&](char *buffer, size_t size) { return fgetxattr(fd, name.constData(), buffer, size); });
}

Result<> CopyUserXattrs(int source, int target, const char *excludedName, TargetXattrs targetXattrs)
{
    Result<QList<QByteArray>> names = ListUserXattrs(source);
    if (!names)
        return std::unexpected(names.error());
    // The excluded name is neither copied nor in the kept list, so RemoveStale takes it off the
    // target.
    names->removeAll(QByteArray(excludedName));
    for (const QByteArray &name : std::as_const(*names)) {
        const Result<QByteArray> value = ReadXattr(source, name);
        if (!value)
            return std::unexpected(value.error());
        if (fsetxattr(target, name.constData(), value->constData(), size_t(value->size()), 0) != 0) {
            // A target file system that cannot store the attribute ends the copy as success.
            if (NotSupported(errno))
                return {};
            return FailWithErrno();
        }
    }
    if (targetXattrs == TargetXattrs::None)
        return {};
    return RemoveStale(target, *names);
}

} // namespace platform
