#pragma once

#include "platform/engine/render/material/render_state.h"

namespace vyr::gl {

/// Sets up a new context for the engine's conventions.
void InitializeState();
/// Costs nothing when the state is in force already.
void Apply(const RenderState& state);

}  // namespace vyr::gl
