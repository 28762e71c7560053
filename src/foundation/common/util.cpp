/*
 * Runs tasks for code that has no component of its own, and offers an angle helper, a stack trace
 * and two calls that pass straight to `FoundationHooks`. A host must be set before a task is
 * started, whereas stopping one without a host does nothing.
 */
#include "foundation/common/util.h"

#include <cstdlib>

#include <execinfo.h>

#include "foundation/foundation_hooks.h"
#include "platform/base/error.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/scene/component.h"

namespace vyr {
namespace {

Handle<Component> sTaskHost;

}  // namespace

void Util::SetTaskHost(Component* host) {
    sTaskHost = host;
}

TaskId Util::StartCoroutineFunc(Task task) {
    if (!sTaskHost) throw Error("There is no main component to run the task");
    return sTaskHost->StartTask(std::move(task));
}

void Util::StopCoroutineFunc(TaskId task) {
    if (sTaskHost) sTaskHost->StopTask(task);
}

float Util::GetRotFromSeg(Vector2 a, Vector2 b) {
    // Rounding can leave a unit vector's x slightly above 1, where `acos` gives NaN. A direction
    // of (0, 2) gives 90, and (-1, 0) gives 180.
    return std::acos(Clamp(Normalized(b - a).x, -1.0f, 1.0f)) / kPi * 180;
}

std::string Util::StackTrace() {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    const std::unique_ptr<char*[], void (*)(void*)> names(backtrace_symbols(frames, count), std::free);
    std::string trace;
    // Frame 0 is this function itself. `names` is null when the symbols could not be allocated,
    // and the trace is then empty.
    for (int frame = 1; names && frame < count; ++frame) trace += Format("  at {0}\n", names[frame]);
    return trace;
}

void Util::SetUICameraDebug(bool v) {
    FoundationHooks::Get().set_ui_camera_debug(v);
}

int Util::getPluginsVersion() {
    return FoundationHooks::Get().toolkit_version();
}

}  // namespace vyr
