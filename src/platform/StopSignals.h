#pragma once

#include <functional>
#include <thread>

// What ends a program from outside: Ctrl-C (SIGINT), a service manager or a shutdown
// (SIGTERM) and a closed terminal or a logout (SIGHUP).

namespace platform {

// While it exists, the first of SIGINT, SIGTERM and SIGHUP calls `onStop` once, on a thread
// of its own, so that it may take locks and wake other threads (a signal handler may do
// neither). A second one ends the process at once with status 128 + the signal number,
// without running any more code of the program. Signals that arrive after the watch is gone
// have their previous effect again. Only one watch may exist at a time. Where no thread can
// be started the watch installs nothing and the signals keep their previous effect.
class StopSignalWatch {
public:
    explicit StopSignalWatch(std::function<void()> onStop);
    ~StopSignalWatch();
    StopSignalWatch(const StopSignalWatch &) = delete;
    StopSignalWatch &operator=(const StopSignalWatch &) = delete;

    // True once a stop signal arrived.
    bool Received() const;
    // Whether the signals are watched.
    bool IsActive() const { return m_thread.joinable(); }

private:
    void waitForSignal();

    std::function<void()> m_onStop;
    std::thread m_thread;
};

} // namespace platform
