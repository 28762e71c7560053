#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Keeps its object at a side or corner of the screen, or of a widget or panel.
class UIAnchor final : public Component {
    VYR_CLASS(UIAnchor, Component);

public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    void Reposition();

    /// The object of the widget or panel; the screen unless set.
    Handle<SceneObject> container;
    Side side = Side::Center;
    /// In shares of the container's size.
    Vector2 relativeOffset;
    /// In the units of the object's parent.
    Vector2 pixelOffset;
    /// Only when it is enabled and when the screen changes its size, not in each frame.
    bool runOnlyOnce = true;

private:
    void OnEnable() override { mPending = true; }
    void OnUpdate() override;

    bool mPending = true;
    Vector2 mScreenSize;
};

}  // namespace vyr
