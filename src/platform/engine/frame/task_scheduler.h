#pragma once

#include "platform/engine/frame/task.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Holds the running tasks and resumes them in the order in which they were started. For the engine's own use.
class TaskScheduler {
public:
    static TaskId Start(const Component& host, Task task);
    static void Stop(const Component& host, TaskId id);
    static void StopAll(const Component& host);

    /// Resumes the tasks whose wait is over: those that wait for the drawing, or all the others.
    static void Run(bool after_drawing);

private:
    struct Entry;
    struct Entries;

    static void Step(Entry& entry);
    static void End(Entry& entry);
};

}  // namespace vyr
