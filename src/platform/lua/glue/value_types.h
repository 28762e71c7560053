#pragma once

#include "platform/lua/state.h"

namespace vyr::lua {

/// Declares the globals `Vector2`, `Vector3`, `Vector4`, `Quaternion` and `Color`. Every state does so as it starts.
void DeclareValueTypes(State& lua);

}  // namespace vyr::lua
