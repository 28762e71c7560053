/*
 * Folds a running time into a clip's length by its wrap mode.
 */
#include "platform/engine/animation/wrap_mode.h"

#include <cmath>

#include "platform/base/math.h"

namespace vyr {

float WrapTime(double time, float length, WrapMode mode) {
    if (!(length > 0)) return 0;
    const auto repeat = [time](double period) { return time - std::floor(time / period) * period; };
    if (mode == WrapMode::Loop) time = repeat(length);
    // Length 2, time 3: repeat(4) gives 3, and 2 - |3 - 2| = 1, on the way back.
    if (mode == WrapMode::PingPong) time = length - std::abs(repeat(2.0 * length) - length);
    return static_cast<float>(Clamp<double>(time, 0, length));
}

}  // namespace vyr
