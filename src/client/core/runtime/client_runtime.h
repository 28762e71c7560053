#pragma once

#include "platform/engine/frame/task.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// What every layer needs of the client's main component and of the scene change, without knowing either.
class ClientRuntime {
public:
    /// Resources come from the expansion pack, so their paths have no leading "/".
    static constexpr bool OBBPACK = true;
    /// The host has asked for the resource update to run again.
    static inline bool IsReConnect = false;
    /// Whether the engine's errors are forwarded to the game's log.
    static inline bool m_upload_host_error = false;

    /// From the start of a scene change until the scripts report its end.
    static inline bool IsLoadingScene = false;
    /// While a scene loads and for ten seconds after.
    static inline bool changingScenetimeDelayFlag = false;

    /// Makes `host` run the tasks started from now on. While there is none, a stand-in that survives scenes does.
    static void SetTaskHost(Component* host);
    /// Runs the task's first step now and one more in each later frame.
    static TaskId StartCoroutineFunc(Task task);
    /// Safe for a task that has ended.
    static void StopCoroutineFunc(TaskId task);
};

}  // namespace vyr
