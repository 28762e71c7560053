/*
 * Runs a frame as a fixed sequence in which the steps registered for each phase alternate with
 * component callbacks, tasks and destroys. Steps and flags share one immortal Loop, and only the
 * posted calls are guarded by a mutex. Those calls wait there until a later RunFrame takes them.
 * Shutdown goes its own way, outside the phases of a frame.
 */
#include "platform/engine/frame/frame_loop.h"

#include <list>
#include <mutex>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/engine/frame/component_scheduler.h"
#include "platform/engine/frame/task_scheduler.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

struct Step {
    Subscription id;
    FramePhase phase;
    std::function<void()> run;
    // Takes effect at once, even for a later step of the phase being run; the element stays in the
    // list until the frame ends, so walks remain valid.
    bool removed = false;
};

struct Loop {
    /// A list, swept only between frames: steps add and remove steps.
    std::list<Step> steps;
    Subscription last_id = 0;

    std::mutex post_mutex;
    std::vector<std::function<void()>> posted;

    bool in_frame = false;
    bool paused = false;
    bool focused = true;
    bool shut_down = false;
};

Loop& State() {
    return Immortal<Loop>();
}

void RunStep(const Step& step, FramePhase phase) {
    if (step.phase == phase && !step.removed) Guarded("a frame step", step.run);
}

void RunPhase(FramePhase phase) {
    // A step added to this same phase during the walk lands at the end of the list and is still
    // reached.
    for (const Step& step : State().steps) RunStep(step, phase);
}

std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(State().post_mutex);
    // Swapped out under the lock but called without it, so a posted call may itself post without a
    // deadlock.
    return std::exchange(State().posted, {});
}

}  // namespace

Subscription FrameLoop::Add(FramePhase phase, std::function<void()> step) {
    State().steps.push_back({++State().last_id, phase, std::move(step)});
    return State().last_id;
}

void FrameLoop::Remove(Subscription id) {
    for (Step& step : State().steps) step.removed |= step.id == id;
}

void FrameLoop::Post(std::function<void()> call) {
    const std::lock_guard lock(State().post_mutex);
    State().posted.push_back(std::move(call));
}

void FrameLoop::RunFrame() {
    if (std::exchange(State().in_frame, true)) throw Error("a frame cannot run inside another");
    Time::BeginFrame();
    // Taken before the Input phase, so whatever is posted from here on, even by an input step,
    // waits for the next frame.
    const auto posted = TakePosted();

    RunPhase(FramePhase::Input);
    Scenes::RunPendingLoads();
    for (const auto& call : posted) Guarded("a posted call", call);
    RunPhase(FramePhase::Deliver);

    // Comes before the first fixed step begins, so these starts read the frame's delta time and
    // not the fixed step.
    ComponentScheduler::RunStarts();
    // Runs no times, once or several times, depending on how far game time is ahead of fixed time.
    while (Time::NextFixedStep()) {
        ComponentScheduler::Run(ClassInfo::kFixedUpdate);
        RunPhase(FramePhase::Physics);
    }
    ComponentScheduler::Run(ClassInfo::kUpdate);
    TaskScheduler::Run(/*after_drawing=*/false);
    RunPhase(FramePhase::Animate);
    ComponentScheduler::Run(ClassInfo::kLateUpdate);
    ObjectRegistry::FlushDestroys();

    RunPhase(FramePhase::Simulate);
    RunPhase(FramePhase::Draw);
    TaskScheduler::Run(/*after_drawing=*/true);
    RunPhase(FramePhase::End);

    State().steps.remove_if([](const Step& step) { return step.removed; });
    ObjectRegistry::Collect();
    State().in_frame = false;
}

void FrameLoop::SetPaused(bool paused) {
    // The new state is stored before the announcement, so a callback that sets the same state
    // again causes no second one.
    if (std::exchange(State().paused, paused) != paused) ComponentScheduler::AnnouncePause(paused);
}

void FrameLoop::SetFocused(bool focused) {
    if (std::exchange(State().focused, focused) != focused) ComponentScheduler::AnnounceFocus(focused);
}

void FrameLoop::Shutdown() {
    if (std::exchange(State().shut_down, true)) return;
    ComponentScheduler::AnnounceQuit();
    for (SceneObject* object : ObjectRegistry::All<SceneObject>()) {
        if (!object->GetTransform().Parent() && !object->IsDormant()) DestroyNow(object);
    }
    // Within a frame this is left to RunFrame, which collects at its end.
    if (!State().in_frame) ObjectRegistry::Collect();
    // Backwards, so that a system added later, which may rely on earlier ones, closes before them.
    for (auto step = State().steps.end(); step != State().steps.begin();) RunStep(*--step, FramePhase::Shutdown);
}

}  // namespace vyr
