/*
 * Narrows the drawn span to a handle of length mBarSize, which slides through the rest of the bar
 * as the value goes from 0 to 1.
 */
#include "ui/toolkit/controls/ui_scroll_bar.h"

#include "platform/engine/object/describe.h"

namespace vyr {

VYR_DESCRIBE(UIScrollBar) {
    type.Property("barSize", &UIScrollBar::BarSize, &UIScrollBar::SetBarSize);
}

UIProgressBar::Span UIScrollBar::DrawnSpan() const {
    const float start = GetValue() * (1 - mBarSize);
    return {start, start + mBarSize};
}

float UIScrollBar::ThumbPlace() const {
    return DrawnSpan().start + mBarSize / 2;
}

float UIScrollBar::ValueAt(float place) const {
    return InverseLerp(mBarSize / 2, 1 - mBarSize / 2, place);
}

bool UIScrollBar::Grabs(const SceneObject& pressed, float place) const {
    const Span handle = DrawnSpan();
    return UISlider::Grabs(pressed, place) || (place >= handle.start && place <= handle.end);
}

}  // namespace vyr
