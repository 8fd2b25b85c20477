#pragma once

#include <QString>

namespace platform {

// Which lock keys are on. The kernel shows each keyboard's lock lights as LED class devices
// ("input3::capslock" and so on); a lock counts as on when any keyboard's light is on, since
// the desktop keeps the lights of all keyboards alike.
struct KeyboardLocks {
    bool CapsLock = false;
    bool NumLock = false;
    bool ScrollLock = false;
};

inline constexpr const char *kLedClassDirectory = "/sys/class/leds";

// The locks as the LED devices below `ledDirectory` show them; all off where there are none
// (a machine without a local keyboard, a test).
KeyboardLocks ReadKeyboardLocks(const QString &ledDirectory = QString::fromLatin1(kLedClassDirectory));

} // namespace platform
