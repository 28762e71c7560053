#pragma once

#include <functional>

#include "platform/engine/scene/component.h"

namespace vyr {

/// Gives running components their start and their per-frame callbacks. For the engine's own use.
class ComponentScheduler {
public:
    static void Enter(Component& component);
    static void Leave(Component& component);

    /// Starts whoever waits for it, including those enabled meanwhile.
    static void RunStarts();
    /// Components that begin to run during the pass wait for the next one.
    static void Run(ClassInfo::Tick tick);

    static void AnnouncePause(bool paused);
    static void AnnounceFocus(bool focused);
    static void AnnounceQuit();

private:
    static void Enlist(Component& component);
    template <void (Component::*Callback)()>
    static void RunPass(ClassInfo::Tick tick);
    static void Announce(const std::function<void(Component&)>& call);
};

}  // namespace vyr
