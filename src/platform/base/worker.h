#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace vyr {

/// A first-in, first-out queue between threads.
template <class T>
class Mailbox {
public:
    void Push(T item) {
        const std::lock_guard lock(mMutex);
        mItems.push_back(std::move(item));
        mArrived.notify_one();
    }

    std::optional<T> TryPop() {
        const std::lock_guard lock(mMutex);
        return TakeFirst();
    }

    /// Waits for an item. Nothing once a stop is requested, even if items are left.
    std::optional<T> Pop(std::stop_token stop) {
        std::unique_lock lock(mMutex);
        mArrived.wait(lock, stop, [this] { return !mItems.empty(); });
        return stop.stop_requested() ? std::nullopt : TakeFirst();
    }

    /// Takes everything, oldest first. Allocates nothing when there is nothing.
    std::vector<T> Drain() {
        const std::lock_guard lock(mMutex);
        std::vector<T> items(std::make_move_iterator(mItems.begin()), std::make_move_iterator(mItems.end()));
        mItems.clear();
        return items;
    }

    size_t Size() const {
        const std::lock_guard lock(mMutex);
        return mItems.size();
    }
    bool Empty() const { return Size() == 0; }

private:
    std::optional<T> TakeFirst() {
        if (mItems.empty()) return std::nullopt;
        std::optional<T> item(std::move(mItems.front()));
        mItems.pop_front();
        return item;
    }

    mutable std::mutex mMutex;
    std::condition_variable_any mArrived;
    std::deque<T> mItems;
};

/// Waits for `time`; false when a stop cut the wait short.
bool SleepFor(std::stop_token stop, std::chrono::milliseconds time);

/// Threads that start posted jobs in order. They exist from the first `Post` until `Stop`.
/// A job that throws is reported and ends only itself. A long job watches its stop token.
class Worker {
public:
    using Job = std::function<void(std::stop_token)>;
    using FailureReporter = void (*)(const std::exception& failure, std::string_view worker);

    /// `name` appears in failure reports and in debuggers.
    explicit Worker(std::string name, int thread_count = 1);
    ~Worker() { Stop(); }

    /// Any thread, a job included. A job that is posted while `Stop` is at work is dropped.
    void Post(Job job);
    void Post(std::function<void()> job);
    /// The jobs that are waiting or running.
    size_t Pending() const;
    /// Returns when nothing is pending. Not for the worker's own jobs.
    void WaitUntilIdle();
    /// Drops the waiting jobs, asks the running ones to stop and joins the threads. A later `Post` starts them anew.
    /// Not for the worker's own jobs.
    void Stop();

    /// Where the failures of all workers go; until it is set, to the standard error stream.
    static void SetFailureReporter(FailureReporter reporter);

private:
    void Run(std::stop_token stop);
    void Retire(size_t jobs);

    const std::string mName;
    const int mThreadCount;
    Mailbox<Job> mJobs;
    std::mutex mStopMutex;  ///< Held all through `Stop`.

    mutable std::mutex mMutex;  ///< Guards what follows.
    std::condition_variable mIdle;
    std::vector<std::jthread> mThreads;
    size_t mPending = 0;
    bool mStopping = false;
};

}  // namespace vyr
