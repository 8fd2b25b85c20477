#include "platform/WorkAhead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

using platform::WorkAhead;

namespace {

// Results name the key and the thread that did the work.
QString Label(const QString &key, std::thread::id walker)
{
    return key + (std::this_thread::get_id() == walker ? QStringLiteral("@walk") : QStringLiteral("@ahead"));
}

} // namespace

// The walk will take the first announced key next, so the thread starts on the second; what
// it made is handed over, and what it never started is done by the walk.
TEST(WorkAhead, SecondKeyIsDoneAheadAndHandedOver)
{
    const std::thread::id walker = std::this_thread::get_id();
    std::promise<void> secondStarted;
    WorkAhead<QString> ahead(
        [&](const QString &key, const std::atomic<bool> &) {
            if (key == QStringLiteral("k2"))
                secondStarted.set_value();
            return Label(key, walker);
        },
        [](const QString &) { return qsizetype(1); }, 100);
    ahead.Announce({QStringLiteral("k1"), QStringLiteral("k2"), QStringLiteral("k3")});
    secondStarted.get_future().wait();

    const auto first = ahead.Take(QStringLiteral("k1"));
    EXPECT_FALSE(first.has_value()) << "not started: the walk does it itself";
    const auto second = ahead.Take(QStringLiteral("k2"));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, QStringLiteral("k2@ahead"));
    EXPECT_FALSE(ahead.Take(QStringLiteral("never announced")).has_value());
}

// A withdrawn key that the walk asks for while its work is under way gets that result: the
// work is released only once Take waits for it (the give-up question is the hand-over point).
TEST(WorkAhead, TakingAWithdrawnKeyUnderWayGetsItsResult)
{
    const std::thread::id walker = std::this_thread::get_id();
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    WorkAhead<QString> ahead(
        [&](const QString &key, const std::atomic<bool> &) {
            if (key == QStringLiteral("slow")) {
                started.set_value();
                released.wait();
            }
            return Label(key, walker);
        },
        [](const QString &) { return qsizetype(1); }, 100);
    ahead.Announce({QStringLiteral("next"), QStringLiteral("slow")});
    started.get_future().wait();
    ahead.Withdraw(QStringLiteral("slow"));
    bool releasedOnce = false;
    const auto result = ahead.Take(QStringLiteral("slow"), [&] {
        if (!releasedOnce)
            release.set_value();
        releasedOnce = true;
        return false;
    });
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringLiteral("slow@ahead"));
}

// A withdrawn key whose work ended before the walk asks for it was dropped: the walk does it
// itself. The thread starting on the next key shows that it has finished with the first.
TEST(WorkAhead, WithdrawnKeyDoneBeforeItIsAskedForIsDropped)
{
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> laterStarted;
    WorkAhead<QString> ahead(
        [&](const QString &key, const std::atomic<bool> &) {
            if (key == QStringLiteral("slow")) {
                started.set_value();
                released.wait();
            }
            if (key == QStringLiteral("later"))
                laterStarted.set_value();
            return key;
        },
        [](const QString &) { return qsizetype(1); }, 100);
    ahead.Announce({QStringLiteral("next"), QStringLiteral("slow"), QStringLiteral("later")});
    started.get_future().wait();
    ahead.Withdraw(QStringLiteral("slow"));
    release.set_value();
    laterStarted.get_future().wait();
    EXPECT_FALSE(ahead.Take(QStringLiteral("slow")).has_value());
    const auto later = ahead.Take(QStringLiteral("later"));
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(*later, QStringLiteral("later"));
}

namespace {

// Work that hangs like a listing on an unreachable mount until the test lets it go. Shared
// with the work, which may outlive the WorkAhead that runs it.
struct Hang {
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> returned;
};

WorkAhead<QString>::Work HangingOn(const QString &hangingKey, const std::shared_ptr<Hang> &hang)
{
    return [hangingKey, hang](const QString &key, const std::atomic<bool> &) {
        if (key == hangingKey) {
            hang->started.set_value();
            hang->released.wait();
            hang->returned.set_value();
        }
        return key;
    };
}

} // namespace

// A walk that gives up waiting (the run was cancelled) gets nothing and does not wait for
// the hanging work; Stop waits for it only as long as it is told, then leaves the thread to
// end on its own. The work still finds everything it uses when it returns at last.
TEST(WorkAhead, HangingWorkIsGivenUpAndLeftBehind)
{
    auto hang = std::make_shared<Hang>();
    {
        WorkAhead<QString> ahead(HangingOn(QStringLiteral("hung"), hang),
                                 [](const QString &) { return qsizetype(1); }, 100);
        ahead.Announce({QStringLiteral("next"), QStringLiteral("hung")});
        hang->started.get_future().wait();
        int questions = 0;
        EXPECT_FALSE(ahead.Take(QStringLiteral("hung"), [&] { return ++questions == 2; }).has_value());
        EXPECT_EQ(questions, 2);
        EXPECT_FALSE(ahead.Stop(std::chrono::milliseconds(0)));
        EXPECT_FALSE(ahead.Stop(std::chrono::milliseconds(0))) << "still left behind";
    }
    hang->release.set_value();
    hang->returned.get_future().wait();
}

// Work that ends within the wait is joined.
TEST(WorkAhead, StopJoinsWorkThatEndsInTime)
{
    auto hang = std::make_shared<Hang>();
    WorkAhead<QString> ahead(HangingOn(QStringLiteral("slow"), hang), [](const QString &) { return qsizetype(1); },
                             100);
    ahead.Announce({QStringLiteral("next"), QStringLiteral("slow")});
    hang->started.get_future().wait();
    hang->release.set_value();
    EXPECT_TRUE(ahead.Stop(WorkAhead<QString>::kDefaultStopWait));
    EXPECT_TRUE(ahead.Stop(std::chrono::milliseconds(0)));
}

// Stopping lets work under way give up; nothing waits for the rest.
TEST(WorkAhead, DestructionStopsWorkUnderWay)
{
    std::promise<void> started;
    {
        WorkAhead<QString> ahead(
            [&](const QString &key, const std::atomic<bool> &stopping) {
                if (key == QStringLiteral("endless")) {
                    started.set_value();
                    while (!stopping.load())
                        std::this_thread::yield();
                }
                return key;
            },
            [](const QString &) { return qsizetype(1); }, 100);
        ahead.Announce({QStringLiteral("first"), QStringLiteral("endless"), QStringLiteral("later")});
        started.get_future().wait();
    }
    SUCCEED() << "the destructor returned";
}
