/*
 * Compares two vectors by distance for GoogleTest, with both printed on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/base/math.h"

namespace vyr {

/// `EXPECT_TRUE(Near(position, {1, 2, 3}))`.
inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    // The bound itself passes; a NaN distance compares false and so fails.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near "
                                       << ToText(expected);
}

}  // namespace vyr
