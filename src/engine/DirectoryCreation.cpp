/*
 * Creates a directory tree top-down by recursion. Each call first makes sure the parent level
 * exists, paired with the source's parent, then creates its own level and copies the matching
 * source level's security descriptor onto it. An existing level stops the recursion upward, and a
 * tree top counts as existing.
 */
#include "engine/DirectoryCreation.h"

#include "engine/CUtil.h"
#include "engine/SecurityTransfer.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"

#include <cerrno>

namespace {

// The top of a tree ("" for "/" and for a relative name, or a bare drive) always exists.
bool IsTreeTop(const QString &path)
{
    return CUtil::GetDirectoryPart(path) == path;
}

bool HasRefusedBlank(const QString &target)
{
    return target.contains(QStringLiteral(" /")) || target.contains(QStringLiteral("/ ")) || target.endsWith(u' ');
}

bool ReportCode(int *errorCode, int value)
{
    if (errorCode)
        *errorCode = value;
    return false;
}

bool TransferSecurity(const QString &target, const QString &source, int *errorCode)
{
    const std::optional<platform::SecurityDescriptor> descriptor = GetFileSecurityDescriptor(source, errorCode);
    if (!descriptor)
        return false;
    return SetFileSecurityDescriptor(target, &*descriptor, errorCode);
}

bool CreateLevelWithSecurity(const QString &target, const QString &source, int *errorCode)
{
    // Refused before anything changes; errorCode keeps the 0 that CreateDirectoryTreeWithSecurity
    // set.
    if (HasRefusedBlank(target))
        return false;
    const QString cleanTarget = platform::WithoutTrailingSlashes(target);
    if (IsTreeTop(cleanTarget))
        return true;
    const platform::PathState state = platform::StateOf(cleanTarget);
    // An existing entry that is not a directory fails with ENOTDIR through FailWith; an existing
    // directory is left untouched.
    if (state != platform::PathState::Missing)
        return state == platform::PathState::Directory || platform::FailWith(ENOTDIR);
    const QString cleanSource = platform::WithoutTrailingSlashes(source);
    // Parents are created first, so a level is only made once its whole chain exists. The source
    // shrinks in step, and once it is empty the later levels keep default settings.
    if (!CreateLevelWithSecurity(CUtil::GetDirectoryPart(cleanTarget), CUtil::GetDirectoryPart(cleanSource), errorCode))
        return false;
    if (const platform::Result<> created = platform::CreateDirectory(cleanTarget); !created)
        return platform::FailWith(created.error().Code);
    if (cleanSource.isEmpty())
        return true;
    return TransferSecurity(cleanTarget, cleanSource, errorCode);
}

} // namespace

bool CreateDirectoryTreeWithSecurity(const QString &target, const QString &source, int *errorCode)
{
    ReportCode(errorCode, 0);
    return CreateLevelWithSecurity(target, source, errorCode);
}
