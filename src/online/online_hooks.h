#pragma once

#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

class Component;
class Texture;

/// What the online services ask of the layers above them.
struct OnlineHooks {
    static OnlineHooks& Get() { return Immortal<OnlineHooks>(); }

    // The UI.
    /// Opens the loading screen and initialises it again.
    Hook<void()> reopen_loading_screen;
    /// Makes `picture` the main texture of a texture widget. Throws `Error` for any other component.
    Hook<void(Component& widget, Texture* picture)> set_widget_texture;

    // The shell.
    /// Enters the update flow at its first state.
    Hook<void()> restart_update_flow;
};

}  // namespace vyr
