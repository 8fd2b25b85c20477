#include "platform/StopSignals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
// Written into the pipe by the destructor; a signal writes its own, non-zero number.
constexpr char kEndWatch = 0;

// The handler may touch only lock-free atomics and call async-signal-safe functions.
std::atomic<int> signalsReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);
int wakePipe[2] = {-1, -1};
std::array<struct sigaction, kStopSignals.size()> previousActions{};

void onStopSignal(int signalNumber)
{
    if (signalsReceived.fetch_add(1) > 0)
        ::_exit(128 + signalNumber);
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // The pipe cannot be full: it receives one byte per watch from here.
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

void installHandlers()
{
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    // A second signal waits until the first handler is done, and interrupted system calls
    // of the run threads go on instead of failing with EINTR.
    sigemptyset(&action.sa_mask);
    for (int signalNumber : kStopSignals)
        sigaddset(&action.sa_mask, signalNumber);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &action, &previousActions[i]);
}

void restoreHandlers()
{
    for (size_t i = 0; i < kStopSignals.size(); ++i)
        ::sigaction(kStopSignals[i], &previousActions[i], nullptr);
}

void closePipe()
{
    for (int &fd : wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

StopSignalWatch::StopSignalWatch(std::function<void()> onStop)
    : m_onStop(std::move(onStop))
{
    signalsReceived.store(0);
    if (::pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    ::fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    try {
        m_thread = std::thread([this] { waitForSignal(); });
    } catch (const std::system_error &) {
        closePipe();
        return;
    }
    installHandlers();
}

StopSignalWatch::~StopSignalWatch()
{
    if (!m_thread.joinable())
        return;
    restoreHandlers();
    const char byte = kEndWatch;
    while (::write(wakePipe[1], &byte, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
    closePipe();
}

bool StopSignalWatch::Received() const
{
    return signalsReceived.load() > 0;
}

void StopSignalWatch::waitForSignal()
{
    for (;;) {
        char byte = kEndWatch;
        const ssize_t got = ::read(wakePipe[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kEndWatch)
            return;
        m_onStop();
    }
}

} // namespace platform
