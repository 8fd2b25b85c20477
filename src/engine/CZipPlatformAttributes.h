#pragma once

#include "zip/CZipAttributeAccess.h"

// The DOS attributes of files as the platform layer sees them, archive attribute included,
// for the archives the engine makes and unpacks; the engine plugs this access into every
// CCompressZip it uses, whose default leaves the archive attribute alone.
class CZipPlatformAttributes : public CZipAttributeAccess
{
public:
    platform::Result<uint32_t> Read(const QString &path) const override;
    // Applies the read-only and archive bits; the directory bit is ignored.
    platform::Result<> Apply(const QString &path, uint32_t attributes) const override;

    static const CZipPlatformAttributes &Instance();
};
