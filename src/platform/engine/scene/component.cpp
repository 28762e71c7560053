/*
 * Moves a component through its life and hosts its tasks. Refresh compares the enabled flag, the
 * object's activity and the dying mark with what has already been announced, and runs the
 * callbacks that are due. Enabling, activation and destruction all lead there, so callbacks may
 * change the state and call it again while it runs.
 */
#include "platform/engine/scene/component.h"

#include <algorithm>

#include "platform/engine/frame/component_scheduler.h"
#include "platform/engine/frame/task_scheduler.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

Task Repeatedly(float delay, float interval, std::function<void()> call) {
    // Counted from the due time, not from the call, so that late frames do not add up.
    for (float due = Time::GameTime() + delay;; due = std::max(due + interval, Time::GameTime())) {
        // With an interval of 1, a call due at 10 but made at 10.3 is followed by one due at 11.
        // If it is made at 12.5, the next is due at 12.5, so missed calls are not made up in a
        // burst.
        co_await WaitSeconds(due - Time::GameTime());
        // Guarded here so that a call that throws does not end the repetition.
        Guarded("a repeating call", call);
    }
}

Task Later(float delay, std::function<void()> call) {
    co_await WaitSeconds(delay);
    call();
}

}  // namespace

VYR_DESCRIBE(Component) {
    type.NotAddable().Property("enabled", &Component::Enabled, &Component::SetEnabled);
}

Transform& Component::GetTransform() const {
    return mSceneObject->GetTransform();
}

const std::string& Component::Name() const {
    return mSceneObject->Name();
}

void Component::SetEnabled(bool enabled) {
    // Before the component is attached there is no object to ask, so only the flag is kept.
    if (std::exchange(mEnabled, enabled) != enabled && mSceneObject) Refresh();
}

TaskId Component::StartTask(Task task) {
    if (IsDying() || !mSceneObject->IsActive()) {
        EngineLog::Error("A task cannot start on the inactive object \"{0}\"", Name());
        return 0;
    }
    mHasHostedTasks = true;
    return TaskScheduler::Start(*this, std::move(task));
}

void Component::StopTask(TaskId id) {
    TaskScheduler::Stop(*this, id);
}

void Component::StopAllTasks() {
    if (std::exchange(mHasHostedTasks, false)) TaskScheduler::StopAll(*this);
}

TaskId Component::CallRepeating(float delay, float interval, std::function<void()> call) {
    return StartTask(Repeatedly(delay, interval, std::move(call)));
}

TaskId Component::CallAfter(float delay, std::function<void()> call) {
    return StartTask(Later(delay, std::move(call)));
}

void Component::Refresh() {
    // Asked anew after each callback, which may have changed the answer.
    const auto is_present = [this] { return mSceneObject->IsActive() && !IsDying(); };

    // The flag is set before the callback runs, so a nested Refresh cannot create the component
    // twice.
    if (is_present() && !std::exchange(mCreated, true)) Guarded(Class().Name(), [this] { OnCreate(); });
    if (!is_present()) StopAllTasks();

    const bool run = mEnabled && is_present();
    // Recorded before the callbacks too: a component that disables itself in OnEnable gets its
    // OnDisable from the nested call.
    if (std::exchange(mRunning, run) == run) return;
    if (run) {
        ComponentScheduler::Enter(*this);
        Guarded(Class().Name(), [this] { OnEnable(); });
    } else {
        ComponentScheduler::Leave(*this);
        Guarded(Class().Name(), [this] { OnDisable(); });
    }
}

void Component::AnnounceDestruction() {
    // A dying component counts as absent, so this stops its tasks and runs a due OnDisable before
    // OnDestroy.
    Refresh();
    if (mCreated) Guarded(Class().Name(), [this] { OnDestroy(); });
}

void Component::Dismantle() {
    AnnounceDestruction();
    std::erase(mSceneObject->mComponents, this);
    Retire();
}

}  // namespace vyr
