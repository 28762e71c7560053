#pragma once

#include "ui/toolkit/controls/ui_slider.h"

namespace vyr {

/// A slider whose foreground is a handle that travels along the bar.
class UIScrollBar final : public UISlider {
    VYR_CLASS(UIScrollBar, UISlider);

public:
    /// The handle's share of the bar's length.
    float BarSize() const { return mBarSize; }
    void SetBarSize(float size) { mBarSize = Clamp01(size); }

private:
    Span DrawnSpan() const override;
    float ThumbPlace() const override;
    float ValueAt(float place) const override;
    bool Grabs(const SceneObject& pressed, float place) const override;

    float mBarSize = 1;
};

}  // namespace vyr
