/*
 * Reads and writes a path's group, permission bits and POSIX ACLs through libacl, carrying each
 * ACL as its external byte form. GetSecurity fills a SecurityDescriptor from stat and keeps only
 * ACLs that say more than the mode. SetSecurity applies group, access ACL, mode and default ACL in
 * that order. Missing ACL support reads as no ACLs, and on writing gives ENOTSUP only when entries
 * would be lost.
 */
#include "platform/Security.h"

#include "platform/FaultInjection.h"
#include "platform/FileName.h"

#include <acl/libacl.h>
#include <cerrno>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The errno values by which a file system or kernel without ACLs refuses an ACL call.
bool NoAclSupport(int err)
{
    return err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS;
}

struct AclHandle {
    acl_t acl = nullptr;
    explicit AclHandle(acl_t value) : acl(value) {}
    AclHandle(const AclHandle &) = delete;
    AclHandle &operator=(const AclHandle &) = delete;
    ~AclHandle()
    {
        if (acl)
            acl_free(acl);
    }
};

QByteArray ExternalForm(acl_t acl)
{
    const ssize_t size = acl_size(acl);
    if (size <= 0)
        return {};
    QByteArray external(size, Qt::Uninitialized);
    if (acl_copy_ext(external.data(), acl, size) < 0)
        return {};
    return external;
}

int EntryCount(acl_t acl)
{
    int count = 0;
    acl_entry_t entry;
    for (int rc = acl_get_entry(acl, ACL_FIRST_ENTRY, &entry); rc == 1; rc = acl_get_entry(acl, ACL_NEXT_ENTRY, &entry))
        ++count;
    return count;
}

// Reads one ACL; `keep` decides whether it says more than nothing (or than the mode bits).
template<typename Keep>
Result<QByteArray> ReadAcl(const QByteArray &path, acl_type_t type, Keep keep)
{
    AclHandle handle(acl_get_file(path.constData(), type));
    // Without ACL support the path has no ACL to carry, so an empty result stands for it rather
    // than a failure.
    if (!handle.acl && NoAclSupport(errno))
        return QByteArray();
    if (!handle.acl)
        return FailWithErrno();
    // A rejected ACL is stored as empty, which SetSecurity reads as "use the mode bits" or "no
    // default ACL".
    if (!keep(handle.acl))
        return QByteArray();
    QByteArray external = ExternalForm(handle.acl);
    if (external.isEmpty())
        return FailWithErrno();
    return external;
}

mode_t ApplicableMode(const SecurityDescriptor &descriptor, bool targetIsDirectory)
{
    // Only permission bits remain and set-user-ID is always dropped; set-group-ID stays only on
    // directories, so 06755 becomes 02755 for a directory and 0755 for a file.
    mode_t mode = descriptor.mode & 07777 & ~S_ISUID;
    if (!targetIsDirectory)
        mode &= ~S_ISGID;
    return mode;
}

// Returns 0 on success, else the errno to report. Without ACL support a descriptor
// without ACL entries loses nothing.
int WriteAccessAcl(const QByteArray &path, const SecurityDescriptor &descriptor, mode_t mode)
{
    // An empty access ACL is rebuilt from the mode, so writing it also drops extended entries the
    // target had.
    AclHandle handle(descriptor.accessAcl.isEmpty() ? acl_from_mode(mode)
                                                    : acl_copy_int(descriptor.accessAcl.constData()));
    if (!handle.acl)
        return errno;
    if (acl_set_file(path.constData(), ACL_TYPE_ACCESS, handle.acl) == 0)
        return 0;
    // Without ACL support, a descriptor holding only mode bits loses nothing, since the later
    // chmod sets them; one with entries reports ENOTSUP.
    if (NoAclSupport(errno))
        return descriptor.accessAcl.isEmpty() ? 0 : ENOTSUP;
    return errno;
}

int WriteDefaultAcl(const QByteArray &path, const SecurityDescriptor &descriptor)
{
    if (descriptor.defaultAcl.isEmpty()) {
        if (acl_delete_def_file(path.constData()) == 0 || NoAclSupport(errno))
            return 0;
        return errno;
    }
    AclHandle handle(acl_copy_int(descriptor.defaultAcl.constData()));
    if (!handle.acl)
        return errno;
    if (acl_set_file(path.constData(), ACL_TYPE_DEFAULT, handle.acl) == 0)
        return 0;
    return NoAclSupport(errno) ? ENOTSUP : errno;
}

} // namespace

Result<SecurityDescriptor> GetSecurity(const QString &path)
{
    if (fault::Fails(fault::Operation::GetSecurity))
        return FailWithErrno();
    const QByteArray encoded = EncodeFileName(path);
    struct stat st{};
    if (stat(encoded.constData(), &st) != 0)
        return FailWithErrno();
    SecurityDescriptor result;
    result.isDirectory = S_ISDIR(st.st_mode);
    result.group = st.st_gid;
    result.mode = st.st_mode & 07777;
    const Result<QByteArray> access
        = ReadAcl(encoded, ACL_TYPE_ACCESS, [](acl_t acl) { return acl_equiv_mode(acl, nullptr) != 0; });
    if (!access)
        return std::unexpected(access.error());
    result.accessAcl = *access;
    if (result.isDirectory) {
        const Result<QByteArray> inherited = ReadAcl(encoded, ACL_TYPE_DEFAULT, [](acl_t acl) { return EntryCount(acl) > 0; });
        if (!inherited)
            return std::unexpected(inherited.error());
        result.defaultAcl = *inherited;
    }
    result.valid = true;
    return result;
}

Result<> SetSecurity(const QString &path, const SecurityDescriptor &descriptor)
{
    if (fault::Fails(fault::Operation::SetSecurity))
        return FailWithErrno();
    if (!descriptor.valid)
        return Fail(EINVAL);
    const QByteArray encoded = EncodeFileName(path);
    struct stat st{};
    if (stat(encoded.constData(), &st) != 0)
        return FailWithErrno();
    // The group is changed only when it differs, so a caller who may not chown still succeeds when
    // it already matches.
    if (st.st_gid != descriptor.group && chown(encoded.constData(), uid_t(-1), gid_t(descriptor.group)) != 0)
        return FailWithErrno();
    const bool isDirectory = S_ISDIR(st.st_mode);
    const mode_t mode = ApplicableMode(descriptor, isDirectory);
    int err = WriteAccessAcl(encoded, descriptor, mode);
    // ENOTSUP does not stop the call: group and mode are still applied, and the error is returned
    // at the end.
    if (err != 0 && err != ENOTSUP)
        return Fail(err);
    // chmod follows the access ACL so that the special bits, which an ACL does not hold, end as
    // ApplicableMode computed.
    if (chmod(encoded.constData(), mode) != 0)
        return FailWithErrno();
    const int defaultErr = isDirectory ? WriteDefaultAcl(encoded, descriptor) : 0;
    // A default-ACL error takes the place of an earlier ENOTSUP, so the later failure is the one
    // reported.
    if (defaultErr != 0)
        err = defaultErr;
    if (err != 0)
        return Fail(err);
    return {};
}

} // namespace platform
