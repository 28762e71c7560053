#pragma once

#include <cstdint>

#include "platform/base/math.h"

namespace vyr {

/// The game's random numbers: different in each run unless seeded, and not for secrets. Main thread only.
class Random {
public:
    static void Seed(uint32_t seed);

    /// In [0, 1).
    static float Value();
    /// Between the two, in either order.
    static float Range(float from, float to);
    /// `from` can come up, `to` cannot, unless they are equal. Either may be the larger.
    static int Range(int from, int to);
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
};

}  // namespace vyr
