/*
 * Owns the started tasks and steps each one when its wait allows. Start runs the first stretch of
 * a task at once; Run takes over from there, with separate passes before and after the drawing.
 * Stopped, finished and failed tasks are marked as ended, and Run erases them after its walk.
 */
#include "platform/engine/frame/task_scheduler.h"

#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

struct TaskScheduler::Entry {
    TaskId id;
    ObjectId host;
    Task task;
    // Keeps Run from stepping a task again in the frame in which it started or last went on.
    int last_frame = 0;
    bool executing = false;
    bool ended = false;
};

/// Walked by index and swept only between passes, since any step may start and stop tasks.
struct TaskScheduler::Entries : std::vector<std::unique_ptr<Entry>> {
    TaskId last_id = 0;
};

TaskId TaskScheduler::Start(const Component& host, Task task) {
    // Real ids begin at 1, so 0 means that nothing was started.
    if (!task.mCoroutine) return 0;
    auto& entries = Immortal<Entries>();
    const TaskId id = ++entries.last_id;
    // Entries are held by pointer, so this reference survives when the step starts more tasks and
    // the vector grows.
    Step(*entries.emplace_back(new Entry{id, host.Id(), std::move(task)}));
    return id;
}

void TaskScheduler::Stop(const Component& host, TaskId id) {
    for (const auto& entry : Immortal<Entries>()) {
        if (entry->id == id && entry->host == host.Id()) return End(*entry);
    }
}

void TaskScheduler::StopAll(const Component& host) {
    auto& entries = Immortal<Entries>();
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        if (entries[i]->host == host.Id()) End(*entries[i]);
    }
}

void TaskScheduler::Run(bool after_drawing) {
    auto& entries = Immortal<Entries>();
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        Entry& entry = *entries[i];
        if (entry.ended) continue;
        const Task::Condition& condition = entry.task.WaitsFor();
        if (condition.after_drawing != after_drawing) continue;
        // The pass after drawing skips the frame check: a task that reaches EndOfFrame during an
        // update goes on in that same frame.
        if (after_drawing || entry.last_frame != Time::FrameCount()) Step(entry);
    }
    std::erase_if(entries, [](const auto& entry) { return entry->ended; });
}

void TaskScheduler::Step(Entry& entry) {
    const Task::Coroutine coroutine = entry.task.mCoroutine;
    entry.last_frame = Time::FrameCount();
    entry.executing = true;
    try {
        const auto& ready = entry.task.WaitsFor().ready;
        // The condition may stop its own task, so ended is looked at after the call.
        if ((!ready || ready()) && !entry.ended) Task::Step(coroutine);
        // Rethrows what the finished coroutine stored, for the handler below.
        if (coroutine.done()) entry.task.await_resume();
    } catch (const std::exception& failure) {
        // A condition that throws leaves the coroutine unfinished, so without this mark it would
        // be asked again every frame.
        entry.ended = true;
        EngineLog::Exception(failure, "a task");
    }
    entry.executing = false;
    if (entry.ended || coroutine.done()) End(entry);
}

void TaskScheduler::End(Entry& entry) {
    entry.ended = true;
    // A task that is on the stack is unwound when its step returns.
    if (!entry.executing) entry.task = {};
}

}  // namespace vyr
