#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>

// The user extended attributes ("user." names) of open files.

namespace platform {

// Names of the user extended attributes of `fd`; empty when the file system has none.
[[nodiscard]] Result<QList<QByteArray>> ListUserXattrs(int fd);

// Names of the extended attributes that hold the ACLs of `fd` ("system.posix_acl_access",
// "system.posix_acl_default"): present only where the ACL says more than the permission bits.
[[nodiscard]] Result<QList<QByteArray>> ListAclXattrs(int fd);

// The value of the extended attribute `name` of `fd`.
[[nodiscard]] Result<QByteArray> ReadXattr(int fd, const QByteArray &name);

// Whether the target of CopyUserXattrs may carry attributes that the source lacks. A file
// the caller has just created carries none, so they need not be looked for.
enum class TargetXattrs {
    MayHaveStale,
    None,
};

// Gives `target` exactly the user extended attributes of `source`, except `excludedName`,
// which the target loses. A target file system without extended attributes is left as it
// is and counts as success.
[[nodiscard]] Result<> CopyUserXattrs(int source, int target, const char *excludedName,
                                      TargetXattrs targetXattrs = TargetXattrs::MayHaveStale);

} // namespace platform
