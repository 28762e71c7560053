#pragma once

#include "platform/base/math.h"

namespace vyr {

/// The screen in whose pixels on-screen controls are laid out. It is the real one until it is given a size.
class VirtualScreen {
public:
    /// A side of 0 or less keeps the real screen's proportions; with both, it is the real screen again.
    static void SetSize(float width, float height);

    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
    // Real pixels for each virtual one.
    static float XRatio();
    static float YRatio();

private:
    static Vector2 Size();
};

}  // namespace vyr
