#pragma once

#include <functional>

#include "platform/engine/object/class_info.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;
class Task;
class Transform;

/// Names a running task. 0 names none.
using TaskId = uint64_t;

/// A piece of behaviour or data on a scene object.
///
/// Its life: `OnCreate` once, as soon as its object is active (so normally inside the call that adds it); `OnEnable`
/// and `OnDisable` whenever it starts and stops running; `OnStart` once, before its first update; `OnDestroy` last,
/// if it was created. A callback that throws is logged and ends only that call. Any callback may add, disable or
/// destroy anything.
class Component : public Object {
    VYR_CLASS(Component, Object);

public:
    /// Not yet available in the constructor.
    SceneObject& GetSceneObject() const { return *mSceneObject; }
    Transform& GetTransform() const;
    const std::string& Name() const final;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    /// Whether it is enabled on an active object: true from `OnEnable` until `OnDisable`.
    bool IsRunning() const { return mRunning; }
    bool HasStarted() const { return mStarted; }

    /// Runs the task's first step now and one more in each later frame, between the updates and the late updates.
    /// Tasks end when their host is destroyed or its object deactivated; disabling the host leaves them running.
    /// On an inactive object it logs an error and runs nothing.
    TaskId StartTask(Task task);
    /// Safe for a task that has ended, and from inside the task itself, which then ends at its next wait.
    void StopTask(TaskId id);
    void StopAllTasks();
    /// A task that calls `call` after `delay` seconds of game time and then every `interval`, at most once a frame.
    TaskId CallRepeating(float delay, float interval, std::function<void()> call);
    TaskId CallAfter(float delay, std::function<void()> call);

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // To every created component of an active object, enabled or not.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class ComponentScheduler;
    friend class SceneObject;
    friend class TaskScheduler;

    /// Runs the callbacks that bring the component in line with its flag and its object's activity.
    void Refresh();
    void AnnounceDestruction();
    void Dismantle() override;

    SceneObject* mSceneObject = nullptr;
    bool mEnabled = true;
    bool mCreated = false;
    bool mRunning = false;
    bool mStarted = false;
    bool mHasHostedTasks = false;
    int32_t mTickSlots[ClassInfo::kTickCount] = {-1, -1, -1};
};

}  // namespace vyr
