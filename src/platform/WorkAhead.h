#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// Work that a depth-first walk will ask for next, done ahead on a thread of its own so that
// it runs on a second processor while the walk does its own part.
//
// The walk announces the keys it will ask for, in the order it will ask, and takes each
// result when it gets there. Keys announced later are needed sooner, as a depth-first walk
// finishes the newest level first. The key the walk will most likely take next is left to
// the walk, so that both threads work at the same time instead of the walk waiting: the
// thread never starts the last pending key, however long it has to wait. A key that has not
// been started when the walk takes it is done by the walk itself.
template <typename Result>
class WorkAhead {
public:
    // Does the work for `key`; may give up early once `stopping` is set, as its result is
    // then dropped. Result must be default-constructible and movable. The work may outlive
    // this object (see Stop), so it must not refer to anything the caller destroys.
    using Work = std::function<Result(const QString &key, const std::atomic<bool> &stopping)>;
    // What a finished result holds; the thread waits while the results not yet taken hold
    // more than the limit together.
    using Weight = std::function<qsizetype(const Result &)>;
    // Asked while Take waits for work under way; true gives the wait up.
    using GiveUp = std::function<bool()>;

    // How long the destructor waits for work under way to end.
    static constexpr std::chrono::milliseconds kDefaultStopWait{10000};

    WorkAhead(Work work, Weight weight, qsizetype weightLimit)
        : m_shared(std::make_shared<Shared>(std::move(work), std::move(weight), weightLimit))
    {
    }
    WorkAhead(const WorkAhead &) = delete;
    WorkAhead &operator=(const WorkAhead &) = delete;

    ~WorkAhead() { Stop(kDefaultStopWait); }

    // Stops the work under way and drops every result not taken. Work that is still busy
    // after `wait` (a listing on a hung mount, say) is left to end on its own thread, which
    // then only drops its result: false in that case, true when the thread has ended.
    bool Stop(std::chrono::milliseconds wait)
    {
        Shared &shared = *m_shared;
        std::unique_lock<std::mutex> lock(shared.Lock);
        shared.Stopping = true;
        shared.Changed.notify_all();
        if (!m_thread.joinable())
            return !m_abandoned;
        const bool ended = shared.Changed.wait_for(lock, wait, [&] { return shared.ThreadEnded; });
        lock.unlock();
        if (ended) {
            m_thread.join();
        } else {
            m_thread.detach();
            m_abandoned = true;
        }
        return ended;
    }

    void Announce(const QStringList &keys)
    {
        if (keys.isEmpty())
            return;
        Shared &shared = *m_shared;
        {
            std::lock_guard<std::mutex> guard(shared.Lock);
            if (shared.Stopping || !startThreadOnce())
                return;
            for (auto it = keys.crbegin(); it != keys.crend(); ++it) {
                if (!shared.Begun.contains(*it))
                    shared.Pending.push_back(*it);
            }
        }
        shared.Changed.notify_all();
    }

    // The walk will not ask for `key`: it is not worked on ahead, or its result is dropped.
    void Withdraw(const QString &key)
    {
        Shared &shared = *m_shared;
        std::lock_guard<std::mutex> guard(shared.Lock);
        shared.withdraw(key);
    }

    // The result for `key` when it was made ahead or is under way (then it is waited for);
    // nothing when the caller has to do the work itself. With `giveUp`, the wait for work
    // under way asks it about every tenth of a second, first before it waits, under the
    // object's lock; once it answers true the key counts as withdrawn and nothing is returned.
    std::optional<Result> Take(const QString &key, const GiveUp &giveUp = {})
    {
        Shared &shared = *m_shared;
        std::unique_lock<std::mutex> lock(shared.Lock);
        for (;;) {
            const auto it = shared.Begun.find(key);
            if (it == shared.Begun.end())
                break;
            // Asking for a withdrawn key takes the withdrawal back.
            it->Withdrawn = false;
            if (it->Done) {
                Result result = std::move(it->Value);
                shared.WeightAhead -= it->Weight;
                shared.Begun.erase(it);
                lock.unlock();
                shared.Changed.notify_all();
                return std::optional<Result>(std::move(result));
            }
            if (!giveUp) {
                shared.Changed.wait(lock);
            } else if (giveUp()) {
                shared.withdraw(key);
                return std::nullopt;
            } else {
                shared.Changed.wait_for(lock, kGiveUpInterval);
            }
        }
        shared.removePending(key);
        return std::nullopt;
    }

private:
    static constexpr std::chrono::milliseconds kGiveUpInterval{100};

    struct Started {
        bool Done = false;
        bool Withdrawn = false; // while under way: dropped when done
        qsizetype Weight = 0;
        Result Value{};
    };

    // What the thread works with. It is shared with the thread, so that a thread left
    // behind by Stop still finds it when its work ends.
    struct Shared {
        Shared(Work work, Weight weight, qsizetype weightLimit)
            : DoWork(std::move(work))
            , WeightOf(std::move(weight))
            , WeightLimit(weightLimit)
        {
        }

        // The walk takes the last pending key next, so it is never started here: the walk
        // would otherwise wait for work it could have done itself.
        bool mayWorkAhead() const { return Pending.size() >= 2 && WeightAhead < WeightLimit; }

        // The one before the last is the nearest key that the walk will not reach first.
        QString nextKey()
        {
            const auto pick = Pending.end() - 2;
            QString key = std::move(*pick);
            Pending.erase(pick);
            return key;
        }

        bool removePending(const QString &key)
        {
            const auto it = std::find(Pending.rbegin(), Pending.rend(), key);
            if (it == Pending.rend())
                return false;
            Pending.erase(std::next(it).base());
            return true;
        }

        void withdraw(const QString &key)
        {
            if (removePending(key))
                return;
            const auto it = Begun.find(key);
            if (it == Begun.end())
                return;
            if (!it->Done) {
                it->Withdrawn = true;
                return;
            }
            WeightAhead -= it->Weight;
            Begun.erase(it);
            Changed.notify_all();
        }

        const Work DoWork;
        const Weight WeightOf;
        const qsizetype WeightLimit;
        std::mutex Lock;
        std::condition_variable Changed;
        std::vector<QString> Pending; // the walk asks for the last one first
        QHash<QString, Started> Begun; // under way or done, not yet taken
        qsizetype WeightAhead = 0;
        std::atomic<bool> Stopping = false;
        bool ThreadEnded = false;
    };

    // A system out of threads only loses the head start: the walk then does all the work.
    bool startThreadOnce()
    {
        if (m_thread.joinable() || m_threadFailed)
            return !m_threadFailed;
        try {
            m_thread = std::thread([shared = m_shared] { workAhead(*shared); });
        } catch (const std::system_error &) {
            m_threadFailed = true;
        }
        return !m_threadFailed;
    }

    static void workAhead(Shared &shared)
    {
        std::unique_lock<std::mutex> lock(shared.Lock);
        for (;;) {
            while (!shared.Stopping && !shared.mayWorkAhead())
                shared.Changed.wait(lock);
            if (shared.Stopping)
                break;
            const QString key = shared.nextKey();
            shared.Begun.insert(key, Started());
            lock.unlock();
            Result value = shared.DoWork(key, shared.Stopping);
            const qsizetype weight = shared.WeightOf(value);
            lock.lock();
            const auto it = shared.Begun.find(key);
            if (it->Withdrawn) {
                shared.Begun.erase(it);
                shared.Changed.notify_all();
                continue;
            }
            it->Value = std::move(value);
            it->Weight = weight;
            it->Done = true;
            shared.WeightAhead += weight;
            shared.Changed.notify_all();
        }
        shared.ThreadEnded = true;
        shared.Changed.notify_all();
    }

    std::shared_ptr<Shared> m_shared;
    bool m_threadFailed = false;
    bool m_abandoned = false;
    std::thread m_thread;
};

} // namespace platform
