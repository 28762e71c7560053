#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"

namespace vyr {

/// What a finger does, in the order in which it is reported. Taps come before the `TouchUp` that ends them.
enum class GestureKind {
    TouchStart,
    TouchDown,  ///< Every frame while the finger is down, the first one too.
    SimpleTap,
    DoubleTap,  ///< In place of the second `SimpleTap`.
    TouchUp,
};

/// Positions are real screen pixels from the bottom left corner.
struct Gesture {
    int fingerIndex = 0;
    Vector2 position;
    Vector2 startPosition;
    /// Since the frame before.
    Vector2 deltaPosition;
    /// Seconds since the finger went down.
    float actionTime = 0;
    bool isOverReservedArea = false;
};

/// Recognises gestures in the touches, before each frame's updates.
class TouchGestures {
public:
    /// A tap lasts no longer than this, and a double tap's second one begins no later after the first.
    static constexpr float kTapSeconds = 0.3f;
    /// A tap strays no further than this many pixels, and neither does a double tap's second one from the first.
    static constexpr float kTapRadius = 24;

    static Event<const Gesture&>& On(GestureKind kind);

    /// Disabling it lifts the fingers that are down, in the next frame.
    static void SetEnabled(bool enabled);
    static bool Enabled();
    static int TouchCount();

    // Gestures over a reserved area are still reported, but marked. Areas are in real screen pixels.
    static void AddReservedArea(Rect area);
    static void RemoveReservedArea(Rect area);
    static void ClearReservedAreas();
    static bool IsReserved(Vector2 position);
};

}  // namespace vyr
