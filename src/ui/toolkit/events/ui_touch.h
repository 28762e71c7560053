#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class Camera;
class SceneObject;

/// What lies under a point of the screen.
struct UIHit {
    Handle<SceneObject> object;
    Handle<Camera> camera;
};

/// A finger on the screen, or the mouse. Positions are screen pixels.
struct UITouch {
    int finger = 0;
    Vector2 pos;
    /// Since the frame before.
    Vector2 delta;
    /// Since the press.
    Vector2 totalDelta;
    /// What it went down on, which receives its drags and its release wherever they happen.
    UIHit pressed;
    /// What it is over now.
    Handle<SceneObject> current;
    bool dragStarted = false;
    /// False once it has strayed too far, or was cancelled.
    bool mayClick = true;
};

}  // namespace vyr
