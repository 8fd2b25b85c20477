#pragma once

#include "platform/Result.h"

#include <QString>

namespace platform {

// Shows a notification through the desktop's notification service
// (org.freedesktop.Notifications on the session bus). `appName` and `icon` name the sender.
// Fails when there is no session bus or no service answers (within a few seconds).
[[nodiscard]] Result<> SendDesktopNotification(const QString &appName, const QString &icon, const QString &summary,
                                               const QString &body);

} // namespace platform
