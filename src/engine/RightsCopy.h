#pragma once

#include <QString>

// Copying the security settings of one directory onto another (group, permission bits,
// access ACL and default ACL; platform/Security.h), creating the target first when it is
// missing.

namespace rights {

// Whether the copy may start: the source names an existing file or directory and the target
// has at least two characters.
bool MayCopyRights(const QString &source, const QString &target);

enum class RightsOutcome {
    Copied,           // the target (created or not) has the source's settings
    TargetNotCreated, // the missing target could not be created; nothing was read
    SourceUnreadable, // the source's settings could not be read
    NotApplied,       // the target refused the settings
};

struct RightsCopyResult {
    RightsOutcome Outcome = RightsOutcome::Copied;
    // One entry per step, each ending with "\r\n", and one more "\r\n" at the end.
    QString Log;
};

RightsCopyResult CopyDirectoryRights(const QString &source, const QString &target);

} // namespace rights
