/*
 * Checks StopSignalWatch with SIGINT, SIGTERM and SIGHUP. The first signal runs the stop callback
 * once, on a thread other than the one that raised it, and sets Received. A second signal ends the
 * process with code 128 plus the signal number. The handler that was installed before the watch is
 * back once the watch is destroyed.
 */
#include "platform/StopSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <future>

using namespace platform;

namespace {

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, FirstSignalCallsTheStopOnceOnTheWatchThread)
{
    std::promise<std::thread::id> called;
    std::atomic<int> calls{0};
    {
        const StopSignalWatch watch([&] {
            // Only the first call fulfils the promise, because a second set_value on the same
            // promise would throw.
            if (calls.fetch_add(1) == 0)
                called.set_value(std::this_thread::get_id());
        });
        ASSERT_TRUE(watch.IsActive());
        EXPECT_FALSE(watch.Received());
        ASSERT_EQ(::raise(GetParam()), 0);
        // Blocks until the callback runs. raise() delivers the signal to the calling thread, so a
        // different thread id shows that the callback was handed off to the watch's own thread.
        const std::thread::id caller = called.get_future().get();
        EXPECT_NE(caller, std::this_thread::get_id()) << "a handler may not lock or notify";
        EXPECT_TRUE(watch.Received());
    }
    // Read after the watch is destroyed, so a late second call would also be counted.
    EXPECT_EQ(calls.load(), 1);
}

TEST_P(StopSignalsTest, SecondSignalEndsTheProcessAtOnce)
{
    const int signalNumber = GetParam();
    // EXPECT_EXIT runs the block in a child process, since the second signal kills it. For SIGINT
    // (2) the expected code is 130. The _Exit(0) is reached only if the second raise returns, and
    // code 0 fails the check.
    EXPECT_EXIT(
        {
            std::promise<void> stopping;
            const StopSignalWatch watch([&] { stopping.set_value(); });
            ::raise(signalNumber);
            stopping.get_future().wait();
            ::raise(signalNumber);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(128 + signalNumber), "");
}

std::atomic<int> previousHandlerCalls{0};

void countingHandler(int)
{
    previousHandlerCalls.fetch_add(1);
}

TEST_P(StopSignalsTest, PreviousHandlerIsBackWhenTheWatchIsGone)
{
    struct sigaction counting{};
    counting.sa_handler = countingHandler;
    struct sigaction saved{};
    // Installs a counting handler and keeps the previous one in saved. That handler is put back at
    // the end so that later parameters start clean.
    ASSERT_EQ(::sigaction(GetParam(), &counting, &saved), 0);
    { const StopSignalWatch watch([] {}); }
    previousHandlerCalls.store(0);
    ASSERT_EQ(::raise(GetParam()), 0);
    EXPECT_EQ(previousHandlerCalls.load(), 1);
    ::sigaction(GetParam(), &saved, nullptr);
}

// The name generator gives each instance a readable suffix. The default branch can only be SIGHUP,
// since only three values are listed.
INSTANTIATE_TEST_SUITE_P(StopSignals, StopSignalsTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                             switch (info.param) {
                             case SIGINT:
                                 return std::string("SIGINT");
                             case SIGTERM:
                                 return std::string("SIGTERM");
                             default:
                                 return std::string("SIGHUP");
                             }
                         });

} // namespace
