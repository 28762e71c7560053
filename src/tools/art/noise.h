#pragma once

#include "platform/base/math.h"

// Chance that depends on its arguments alone, so that art comes out the same on every run. All give 0..1.

namespace vyr::art {

/// Unrelated for any two sets of arguments.
float Hash(int x, int y = 0, int seed = 0);
/// Smooth hills and hollows about one unit across. With a `period` above 0 it repeats after that many units.
float Noise(Vector2 point, int seed = 0, int period = 0);
/// The same with finer and finer detail, like clouds.
float FractalNoise(Vector2 point, int seed = 0, int period = 0, int octaves = 4);

/// 0 at `from`, 1 at `to`, and level at both.
inline float SmoothStep(float from, float to, float value) {
    const float t = InverseLerp(from, to, value);
    return t * t * (3 - 2 * t);
}

}  // namespace vyr::art
