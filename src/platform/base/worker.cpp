/*
 * Runs posted jobs on a fixed number of threads and lets callers wait for them or stop them.
 * `Post` counts a job and queues it, `Run` takes jobs off the queue on each thread, and `Retire`
 * lowers the count and wakes `WaitUntilIdle` at zero. `Stop` retires the jobs it drops, so waiters
 * are released as well.
 */
#include "platform/base/worker.h"

#include <atomic>
#include <cstdio>

#include <pthread.h>

#include "platform/base/format.h"

namespace vyr {
namespace {

// Linux allows 16 bytes with the terminator and rejects a longer name outright.
constexpr size_t kMaxThreadName = 15;

void PrintFailure(const std::exception& failure, std::string_view worker) {
    std::fputs(Format("{0}: {1}\n", worker, failure.what()).c_str(), stderr);
}

std::atomic<Worker::FailureReporter> sReportFailure = PrintFailure;

}  // namespace

bool SleepFor(std::stop_token stop, std::chrono::milliseconds time) {
    std::mutex mutex;
    std::unique_lock lock(mutex);
    // Nobody notifies this condition and the predicate stays false, so just the timeout or a stop
    // ends the wait.
    std::condition_variable_any().wait_for(lock, stop, time, [] { return false; });
    return !stop.stop_requested();
}

Worker::Worker(std::string name, int thread_count) : mName(std::move(name)), mThreadCount(std::max(thread_count, 1)) {}

void Worker::Post(Job job) {
    const std::lock_guard lock(mMutex);
    if (mStopping) return;
    while (std::ssize(mThreads) < mThreadCount) mThreads.emplace_back([this](std::stop_token stop) { Run(stop); });
    // Counted and queued under one lock, so a fast thread cannot retire the job before it is
    // counted.
    ++mPending;
    mJobs.Push(std::move(job));
}

void Worker::Post(std::function<void()> job) {
    Post([job = std::move(job)](std::stop_token) { job(); });
}

size_t Worker::Pending() const {
    const std::lock_guard lock(mMutex);
    return mPending;
}

void Worker::WaitUntilIdle() {
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mPending == 0; });
}

void Worker::Stop() {
    const std::lock_guard one_at_a_time(mStopMutex);
    std::vector<std::jthread> threads;
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
        // The threads are joined without `mMutex`, because running jobs need it for `Post` and
        // `Retire`.
        threads.swap(mThreads);
    }
    const size_t dropped = mJobs.Drain().size();
    // Asks all of them first; `clear` then joins one after another while the others are already
    // winding down.
    for (std::jthread& thread : threads) thread.request_stop();
    threads.clear();
    Retire(dropped);
    const std::lock_guard lock(mMutex);
    mStopping = false;
}

void Worker::SetFailureReporter(FailureReporter reporter) {
    sReportFailure = reporter ? reporter : PrintFailure;
}

void Worker::Run(std::stop_token stop) {
    pthread_setname_np(pthread_self(), mName.substr(0, kMaxThreadName).c_str());
    while (std::optional<Job> job = mJobs.Pop(stop)) {
        try {
            (*job)(stop);
        } catch (const std::exception& failure) {
            sReportFailure.load()(failure, mName);
        }
        job.reset();  // What the job holds is gone before anyone sees the worker idle.
        Retire(1);
    }
}

void Worker::Retire(size_t jobs) {
    const std::lock_guard lock(mMutex);
    mPending -= jobs;
    if (mPending == 0) mIdle.notify_all();
}

}  // namespace vyr
