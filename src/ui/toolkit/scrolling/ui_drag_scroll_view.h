#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class UIScrollView;

/// While enabled, hands the presses, drags and wheel turns on its object's collider to a scroll view.
class UIDragScrollView final : public Component {
    VYR_CLASS(UIDragScrollView, Component);

public:
    /// The nearest one above its object, unless set.
    Handle<UIScrollView> scrollView;

private:
    UIScrollView* FindView() const;
    void OnPress(bool is_pressed);
    void OnDrag(Vector2 delta);
    void OnScroll(float delta);
};

}  // namespace vyr
