#pragma once

#include <functional>

#include "platform/base/event.h"

namespace vyr {

/// Where the engine's own systems join the frame, in order.
enum class FramePhase {
    Input,     ///< Before anything else: window events, touches and keys.
    Deliver,   ///< After scene loads: host messages and the results of background work.
    Physics,   ///< After the fixed updates of each fixed step.
    Animate,   ///< After the updates and tasks, before the late updates.
    Simulate,  ///< After the late updates and deferred destroys: particles, trails and sound.
    Draw,
    End,       ///< After the tasks that waited for the drawing.
    Shutdown,  ///< Once, at quit, after every component has heard of it: join workers, close devices.
};

/// Runs frames. It knows nothing of windows or pacing, so a test drives it just as the program does.
class FrameLoop {
public:
    /// Adds a step to a phase. Steps run in the order in which they were added, each guarded on its own.
    static Subscription Add(FramePhase phase, std::function<void()> step);
    static void Remove(Subscription step);
    /// Calls `call` in the `Deliver` phase of the next frame. Any thread.
    static void Post(std::function<void()> call);

    /// Throws `Error` when called from inside a frame.
    static void RunFrame();

    // Tell the components, when the state changes.
    static void SetPaused(bool paused);
    static void SetFocused(bool focused);

    /// The quit path: `OnQuit` to every component, then the scene is destroyed, then the `Shutdown` steps run in
    /// reverse order. Later calls do nothing.
    static void Shutdown();
};

}  // namespace vyr
