#pragma once

#include "platform/Result.h"

#include <QString>

#include <chrono>

namespace platform {

enum class ShutdownKind { PowerOff, Reboot };

// Held while the system must not sleep; the system may sleep again once the lock is released
// or destroyed. Move-only: it owns the descriptor the login manager handed out.
class InhibitLock {
public:
    InhibitLock() = default;
    explicit InhibitLock(int descriptor) : m_descriptor(descriptor) {}
    ~InhibitLock() { Release(); }
    InhibitLock(InhibitLock &&other) noexcept;
    InhibitLock &operator=(InhibitLock &&other) noexcept;
    InhibitLock(const InhibitLock &) = delete;
    InhibitLock &operator=(const InhibitLock &) = delete;

    bool IsHeld() const { return m_descriptor >= 0; }
    void Release();

private:
    int m_descriptor = -1;
};

// The system's login manager (org.freedesktop.login1 on the system bus). Every call opens a
// connection of its own, so that nothing is kept between the calls of a long program life.
// A failure carries the system's reason: no system bus, no login manager, or a refusal by
// its policy.
namespace Logind {

// Shows `wallMessage` to the logged-in users and schedules a power-off or restart `delay`
// from now. Nothing is scheduled when the message is refused; a refused schedule takes the
// message back.
[[nodiscard]] Result<> ScheduleShutdown(ShutdownKind kind, const QString &wallMessage, std::chrono::seconds delay);
// Cancels a scheduled shutdown and takes its message back; true when one was pending.
[[nodiscard]] Result<bool> CancelScheduledShutdown();
// A lock against sleep and idle actions (mode "block") for as long as it is held.
[[nodiscard]] Result<InhibitLock> InhibitSleep(const QString &who, const QString &why);

// The name ScheduleShutdown passes for `kind` ("poweroff" or "reboot").
QString ShutdownTypeName(ShutdownKind kind);

} // namespace Logind

} // namespace platform
