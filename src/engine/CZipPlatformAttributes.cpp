/*
 * Passes attribute reads and writes straight to the platform layer, and hands out one shared,
 * stateless instance.
 */
#include "engine/CZipPlatformAttributes.h"

#include "platform/Attributes.h"

platform::Result<uint32_t> CZipPlatformAttributes::Read(const QString &path) const
{
    return platform::GetAttributes(path);
}

platform::Result<> CZipPlatformAttributes::Apply(const QString &path, uint32_t attributes) const
{
    return platform::SetAttributes(path, attributes);
}

const CZipPlatformAttributes &CZipPlatformAttributes::Instance()
{
    static const CZipPlatformAttributes access;
    return access;
}
