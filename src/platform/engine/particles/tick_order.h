#pragma once

namespace vyr {

/// The tick order of effects that follow their object: after the late updates that may still move it.
inline constexpr int kAfterMovement = 1000;

}  // namespace vyr
