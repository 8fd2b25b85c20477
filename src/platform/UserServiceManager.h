#pragma once

#include "platform/Result.h"

#include <QString>
#include <QStringList>

// The user's own service manager (systemd --user), reached through its command-line tools
// found on PATH. Nothing here touches the system-wide manager.

namespace platform {

// Whether a calendar expression was checked by systemd's own parser.
enum class CalendarCheck { Checked, Unchecked };

// Checks `expression` with "systemd-analyze calendar". Unchecked where the tool is missing;
// fails with EINVAL and the tool's message when systemd does not accept the expression.
[[nodiscard]] Result<CalendarCheck> CheckCalendarExpression(const QString &expression);

// Runs "systemctl --user ARGUMENTS" and waits for it; fails with the tool's message when it
// is missing, cannot be started or ends with another status than 0.
[[nodiscard]] Result<> RunUserSystemctl(const QStringList &arguments);

} // namespace platform
