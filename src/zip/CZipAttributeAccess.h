#pragma once

#include "platform/Result.h"

#include <QString>

#include <cstdint>

// How the ZIP container reads and sets the DOS attribute word of files (0x01 read-only, 0x10
// directory, 0x20 archive), as the archive's external attributes hold it. Read-only is the owner's
// write bit being clear, directory is the file type. The archive attribute is the run's
// business (the platform layer emulates it with an extended attribute that a run resets), so
// the engine passes in an access built on platform::GetAttributes and
// platform::SetAttributes. The default access reports the archive attribute as set, as on a
// file system without user extended attributes, and leaves it alone when applying.
class CZipAttributeAccess
{
public:
    virtual ~CZipAttributeAccess();

    [[nodiscard]] virtual platform::Result<uint32_t> Read(const QString &path) const;
    // Read-only set clears the owner's write bit, read-only clear sets it; the other bits of
    // the word are left to the platform layer.
    [[nodiscard]] virtual platform::Result<> Apply(const QString &path, uint32_t attributes) const;

    // Clears the read-only attribute of an existing regular file (not of a symbolic link).
    [[nodiscard]] platform::Result<> ClearReadOnly(const QString &path) const;

    static const CZipAttributeAccess &Default();
};
