/*
 * Keeps one countdown and errno per platform operation, plus one optional stall callback per
 * operation. Arm sets a countdown, and Fails decrements it on every call, reporting failure on the
 * call that takes it from 1 to 0. The global anyArmed flag lets Fails return at once while nothing
 * is armed. Stalls are std::function values guarded by a mutex, with anyStall as their fast path.
 */
#include "platform/FaultInjection.h"

#include "platform/LastError.h"

#include <array>
#include <atomic>
#include <limits>
#include <mutex>

namespace platform::fault {

namespace {

// Relies on RunProgram being the last Operation, since this count sizes both arrays.
constexpr int kOperationCount = static_cast<int>(Operation::RunProgram) + 1;

struct Slot {
    std::atomic<int> callsLeft{0};
    std::atomic<int> errnoValue{0};
};

std::atomic<bool> anyArmed{false};
std::array<Slot, kOperationCount> armed;

std::atomic<bool> anyStall{false};
std::mutex stallLock;
std::array<Stall, kOperationCount> stalls;

// Counts one call down and tells whether it is the armed one. The count stops at zero so
// that the operation keeps succeeding afterwards however often it is called.
bool CountDown(Slot &slot)
{
    int left = slot.callsLeft.load(std::memory_order_acquire);
    while (left > 0) {
        // compare_exchange_weak reloads left when another thread got in first, so each call takes
        // exactly one step. With Arm(Read, 3, EIO) the calls see 3, 2 and 1, and only the third,
        // going from 1 to 0, fails.
        if (slot.callsLeft.compare_exchange_weak(left, left - 1, std::memory_order_acq_rel))
            return left == 1;
    }
    return false;
}

} // namespace

void Arm(Operation operation, int nthCall, int errnoValue)
{
    Slot &slot = armed[static_cast<int>(operation)];
    slot.errnoValue.store(errnoValue, std::memory_order_relaxed);
    // errnoValue is stored before the release store of the count, so a Fails that acquires the
    // count also sees its errno. A count of zero or less arms nothing in this slot, though
    // anyArmed still turns true.
    slot.callsLeft.store(nthCall > 0 ? nthCall : 0, std::memory_order_release);
    anyArmed.store(true, std::memory_order_release);
}

void Count(Operation operation)
{
    Arm(operation, std::numeric_limits<int>::max(), 0);
}

int CountedCalls(Operation operation)
{
    // Count starts the slot at INT_MAX, so after five calls it holds INT_MAX - 5 and this returns
    // 5. The result is meaningful only after Count for that operation.
    return std::numeric_limits<int>::max() - armed[static_cast<int>(operation)].callsLeft.load(std::memory_order_acquire);
}

void Disarm()
{
    anyArmed.store(false, std::memory_order_release);
    for (Slot &slot : armed)
        slot.callsLeft.store(0, std::memory_order_release);
}

bool AnyArmed()
{
    return anyArmed.load(std::memory_order_acquire);
}

bool Fails(Operation operation)
{
    if (!anyArmed.load(std::memory_order_relaxed))
        return false;
    Slot &slot = armed[static_cast<int>(operation)];
    if (!CountDown(slot))
        return false;
    SetLastError(slot.errnoValue.load(std::memory_order_relaxed));
    return true;
}

void SetStall(Operation operation, Stall stall)
{
    std::lock_guard<std::mutex> guard(stallLock);
    stalls[static_cast<int>(operation)] = std::move(stall);
    anyStall.store(true, std::memory_order_release);
}

void ClearStalls()
{
    std::lock_guard<std::mutex> guard(stallLock);
    anyStall.store(false, std::memory_order_release);
    for (Stall &stall : stalls)
        stall = nullptr;
}

void StallPoint(Operation operation, const QString &subject)
{
    if (!anyStall.load(std::memory_order_relaxed))
        return;
    Stall stall;
    {
        std::lock_guard<std::mutex> guard(stallLock);
        // The callback is copied under the lock and run outside it, so a stall that blocks does
        // not hold up SetStall or ClearStalls.
        stall = stalls[static_cast<int>(operation)];
    }
    if (stall)
        stall(subject);
}

namespace {

std::atomic<bool> stagingAsOnNetwork{false};

} // namespace

void SetStagingAsOnNetworkFileSystem(bool on)
{
    stagingAsOnNetwork.store(on, std::memory_order_relaxed);
}

bool StagingAsOnNetworkFileSystem()
{
    return stagingAsOnNetwork.load(std::memory_order_relaxed);
}

} // namespace platform::fault
