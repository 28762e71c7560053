#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/immortal.h"
#include "platform/base/math.h"

namespace vyr {

/// What the UI framework asks of the layers above it.
struct UIHooks {
    static UIHooks& Get() { return Immortal<UIHooks>(); }

    // The sound manager.
    /// Plays background music in a loop.
    Hook<void(const std::string& name)> play_music;

    // The world.
    /// Whether the walk mask bars the cell of a point.
    Hook<bool(Vector3 point)> is_ground_blocked;

    // The update flow.
    /// Whether a resource update is under way.
    Hook<bool()> has_update;
    Hook<bool()> is_update_error;
    /// Sends the flow back to its first-start check.
    Hook<void()> to_first_time_game;
};

}  // namespace vyr
