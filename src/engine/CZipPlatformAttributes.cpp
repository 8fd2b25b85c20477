#include "engine/CZipPlatformAttributes.h"

#include "platform/Attributes.h"
#include "platform/LastError.h"

#include <cerrno>

namespace {

// A failure must never reach the archive as a success, even when no reason was recorded.
std::unexpected<platform::Error> LastPlatformError()
{
    return platform::Fail(platform::LastError() != 0 ? platform::LastError() : EIO);
}

} // namespace

platform::Result<uint32_t> CZipPlatformAttributes::Read(const QString &path) const
{
    quint32 attributes = 0;
    if (!platform::GetAttributes(path, &attributes))
        return LastPlatformError();
    return attributes;
}

platform::Result<> CZipPlatformAttributes::Apply(const QString &path, uint32_t attributes) const
{
    if (!platform::SetAttributes(path, attributes))
        return LastPlatformError();
    return {};
}

const CZipPlatformAttributes &CZipPlatformAttributes::Instance()
{
    static const CZipPlatformAttributes access;
    return access;
}
