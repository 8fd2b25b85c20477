/*
 * Maps POSIX file status to and from the ZIP DOS attribute word. Read builds the word from stat,
 * Apply changes only the owner's write bit to match the read-only flag, and ClearReadOnly makes a
 * regular file writable. Each path goes through platform::EncodeFileName, and a failing system
 * call comes back as an errno result rather than a throw.
 */
#include "zip/CZipAttributeAccess.h"

#include "zip/ZipConstants.h"

#include "platform/FileName.h"

#include <sys/stat.h>

CZipAttributeAccess::~CZipAttributeAccess() = default;

platform::Result<uint32_t> CZipAttributeAccess::Read(const QString &path) const
{
    struct stat status {};
    if (::stat(platform::EncodeFileName(path).constData(), &status) != 0)
        return platform::FailWithErrno();
    // Here the archive attribute is always reported as set, whatever the file.
    uint32_t attributes = ZipConst::AttributeArchive;
    if (S_ISDIR(status.st_mode))
        attributes |= ZipConst::AttributeDirectory;
    // Only the owner's write bit decides read-only: a directory of mode 0555 reads as archive,
    // directory and read-only.
    if ((status.st_mode & S_IWUSR) == 0)
        attributes |= ZipConst::AttributeReadOnly;
    return attributes;
}

platform::Result<> CZipAttributeAccess::Apply(const QString &path, uint32_t attributes) const
{
    const QByteArray encoded = platform::EncodeFileName(path);
    struct stat status {};
    if (::stat(encoded.constData(), &status) != 0)
        return platform::FailWithErrno();
    // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file type,
    // which chmod does not take.
    const mode_t permissions = status.st_mode & 07777;
    const mode_t wanted = (attributes & ZipConst::AttributeReadOnly) != 0 ? permissions & ~mode_t(S_IWUSR)
                                                                          : permissions | S_IWUSR;
    // When the bit already matches, no chmod is made, so an unchanged file is left untouched.
    if (wanted != permissions && ::chmod(encoded.constData(), wanted) != 0)
        return platform::FailWithErrno();
    return {};
}

platform::Result<> CZipAttributeAccess::ClearReadOnly(const QString &path) const
{
    const QByteArray encoded = platform::EncodeFileName(path);
    struct stat status {};
    // lstat rather than stat, so a symbolic link is examined itself and the test below leaves its
    // target alone.
    if (::lstat(encoded.constData(), &status) != 0)
        return platform::FailWithErrno();
    // Links, directories and other non-regular files, and files already writable by their owner,
    // return success without a change.
    if (!S_ISREG(status.st_mode) || (status.st_mode & S_IWUSR) != 0)
        return {};
    if (::chmod(encoded.constData(), (status.st_mode & 07777) | S_IWUSR) != 0)
        return platform::FailWithErrno();
    return {};
}

const CZipAttributeAccess &CZipAttributeAccess::Default()
{
    // A function-local static, built once on the first call; C++11 makes that initialisation
    // thread-safe.
    static const CZipAttributeAccess access;
    return access;
}
