/*
 * Drives nested tasks from the outermost one: each promise names the inner task it awaits, Step
 * descends that chain, and WaitsFor reads the condition of the innermost.
 */
#include "platform/engine/frame/task.h"

#include "platform/engine/frame/time.h"

namespace vyr {

bool Task::await_suspend(Coroutine outer) {
    // The inner task starts within the same step; if it ends without waiting, false lets the outer
    // one continue at once.
    Step(mCoroutine);
    if (mCoroutine.done()) return false;
    outer.promise().awaited = mCoroutine;
    return true;
}

void Task::await_resume() const {
    if (mCoroutine && mCoroutine.promise().failure) std::rethrow_exception(mCoroutine.promise().failure);
}

void Task::Step(Coroutine coroutine) {
    if (Coroutine& inner = coroutine.promise().awaited) {
        Step(inner);
        if (!inner.done()) return;
        // Cleared before the outer task resumes in this same step, since resuming may destroy the
        // inner coroutine.
        inner = {};
    }
    coroutine.resume();
}

const Task::Condition& Task::WaitsFor() const {
    Coroutine innermost = mCoroutine;
    while (innermost.promise().awaited) innermost = innermost.promise().awaited;
    return innermost.promise().condition;
}

Wait NextFrame() {
    return Wait({});
}

Wait WaitSeconds(float seconds) {
    // The negated test also ends the wait when the due time is NaN.
    return WaitUntil([due = Time::GameTime() + seconds] { return !(Time::GameTime() < due); });
}

Wait WaitUntil(std::function<bool()> ready) {
    return Wait({std::move(ready)});
}

Wait WaitFor(std::shared_ptr<const Operation> operation) {
    return WaitUntil([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

Wait EndOfFrame() {
    return Wait({.after_drawing = true});
}

}  // namespace vyr
