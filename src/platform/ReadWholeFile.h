#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>

namespace platform {

// The whole content of the regular file `path`. A directory fails with EISDIR and a FIFO,
// socket or device with EINVAL without being waited on.
[[nodiscard]] Result<QByteArray> ReadWholeFile(const QString &path);

} // namespace platform
