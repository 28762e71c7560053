#pragma once

#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

/// What models ask of the world.
struct ModelHooks {
    static ModelHooks& Get() { return Immortal<ModelHooks>(); }
    static constexpr float kNoGround = -1;

    /// The height of the terrain, or `kNoGround`. Mind the order: the world's z comes first.
    Hook<float(float z, float x)> ground_height;
};

}  // namespace vyr
