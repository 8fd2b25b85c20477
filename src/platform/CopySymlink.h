#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

// Copying a symbolic link as a link.

namespace platform {

enum class LinkCheck {
    None,
    CompareTargets, // the new link's text is read back and compared with the source's
};

enum class LinkCopyFailure {
    None,
    Copy,    // the link could not be read, made, given its times or its name; see the last error
    Compare, // the new link's text differs from the source's
};

// Gives `target` a symbolic link with the text of the link `source` and the link's own
// access and modification times; nothing a link points to is ever read or followed, so a
// link that leads into a cycle or nowhere is copied like any other. The link is made under a
// hidden name beside the target and renamed over it when complete, so whatever `target` held
// (a file, a link) stays until then; a directory at `target` is refused with EISDIR.
// Fault-injection points: Open (reading the source link), SetFileTime and Rename.
LinkCopyFailure CopySymlink(const QString &source, const QString &target, LinkCheck check);

// The text of the symbolic link `path`; a failure when it is no link or cannot be read.
[[nodiscard]] Result<QByteArray> ReadLinkText(const QString &path);

} // namespace platform
