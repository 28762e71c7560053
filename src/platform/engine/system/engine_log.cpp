/*
 * Prints warnings and worse to the standard error stream, then passes the entry, whatever its
 * type, to the listeners on the thread that logged. `Exception` is a shorthand that ends in
 * `Write`, as do the templates in the header. All threads share one list of listeners behind a
 * mutex, which is held to change or copy the list but not while listeners run.
 */
#include "platform/engine/system/engine_log.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/base/immortal.h"
#include "platform/base/worker.h"

namespace vyr {
namespace {

struct Listeners {
    std::mutex mutex;
    Event<const std::string&, const std::string&, LogType> event;

    /// A copy, so that no lock is held while they run.
    auto Snapshot() {
        const std::lock_guard lock(mutex);
        return event;
    }
};

void Print(LogType type, const std::string& text, const std::string& trace) {
    const char* level = type == LogType::Warning ? "warning" : "error";
    std::fprintf(stderr, "%s: %s%s%s\n", level, text.c_str(), trace.empty() ? "" : "\n  ", trace.c_str());
}

// The initialiser is there for its call, which sends the failures of workers to this log; the
// comma then yields the value.
[[maybe_unused]] const bool kReportsForWorkers = (Worker::SetFailureReporter(EngineLog::Exception), true);

}  // namespace

Subscription EngineLog::Listen(Listener listener) {
    auto& listeners = Immortal<Listeners>();
    const std::lock_guard lock(listeners.mutex);
    return listeners.event.Add(std::move(listener));
}

void EngineLog::StopListening(Subscription listener) {
    auto& listeners = Immortal<Listeners>();
    const std::lock_guard lock(listeners.mutex);
    listeners.event.Remove(listener);
}

void EngineLog::Write(LogType type, const std::string& text, const std::string& trace) {
    if (type != LogType::Log) Print(type, text, trace);

    thread_local bool notifying = false;
    // The flag belongs to the thread, so an entry logged by a listener is printed but stops here
    // instead of recursing without end, while entries of other threads still reach the listeners.
    if (std::exchange(notifying, true)) return;
    // With the mutex free, a listener may itself call `Listen` or `StopListening`, which would
    // otherwise deadlock.
    Guarded("a log listener", [&] { Immortal<Listeners>().Snapshot()(text, trace, type); });
    notifying = false;
}

void EngineLog::Exception(const std::exception& failure, std::string_view where) {
    Write(LogType::Exception, failure.what(), Format("in {0}", where));
}

}  // namespace vyr
