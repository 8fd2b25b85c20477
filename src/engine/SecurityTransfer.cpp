/*
 * Wraps the platform security read and write as an optional descriptor and a bool result, with an
 * optional error-code out-parameter that Report writes only when a pointer is given.
 */
#include "engine/SecurityTransfer.h"

#include "platform/LastError.h"

namespace {

void Report(int *errorCode, int value)
{
    if (errorCode)
        *errorCode = value;
}

} // namespace

std::optional<platform::SecurityDescriptor> GetFileSecurityDescriptor(const QString &path, int *errorCode)
{
    const platform::Result<platform::SecurityDescriptor> read = platform::GetSecurity(path);
    if (!read) {
        Report(errorCode, read.error().Code);
        return std::nullopt;
    }
    const platform::SecurityDescriptor &descriptor = *read;
    // A read without error but marked invalid also gives nullopt, and leaves *errorCode untouched.
    if (!descriptor.valid)
        return std::nullopt;
    return descriptor;
}

bool SetFileSecurityDescriptor(const QString &path, const platform::SecurityDescriptor *descriptor, int *errorCode)
{
    // Cleared first, so a null descriptor, which counts as success with nothing applied, reports
    // 0.
    Report(errorCode, 0);
    if (!descriptor)
        return true;
    const platform::Result<> applied = platform::SetSecurity(path, *descriptor);
    if (applied)
        return true;
    Report(errorCode, applied.error().Code);
    return false;
}
