/*
 * Keeps one raw share from 0 to 1 and turns it into a draw region for the foreground and a
 * position for the thumb. SetValue stores the share and redraws through ForceUpdate, which asks
 * the virtual DrawnSpan and ThumbPlace for places in the fill direction and lets Orient turn them
 * into widget coordinates. TouchedPlace goes the other way, from a screen position to a place
 * along the bar, for subclasses that follow touches.
 */
#include "ui/toolkit/controls/ui_progress_bar.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/events/ui_camera.h"

namespace vyr {

VYR_DESCRIBE(UIProgressBar) {
    type.Field("value", &UIProgressBar::mValue)
        .Field("fillDirection", &UIProgressBar::mFillDirection)
        .Field("foregroundWidget", &UIProgressBar::mForeground)
        .Field("backgroundWidget", &UIProgressBar::mBackground)
        .Field("thumb", &UIProgressBar::mThumb)
        .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
        .Field("onChange", &UIProgressBar::onChange);
}

// Rounds on each read and leaves mValue as it was set, so a new numberOfSteps applies without
// another SetValue. With 5 steps there are 4 intervals, and 0.4 gives round(1.6) / 4 = 0.5.
float UIProgressBar::GetValue() const {
    const float value = Clamp01(mValue);
    if (numberOfSteps < 2) return value;
    const auto intervals = static_cast<float>(numberOfSteps - 1);
    return std::round(value * intervals) / intervals;
}

void UIProgressBar::SetValue(float value) {
    const float before = GetValue();
    mValue = Clamp01(value);
    // Compares the rounded values: with 5 steps, going from 0.45 to 0.55 stores the new share, but
    // both read as 0.5, so nothing is redrawn or told.
    if (GetValue() == before) return;
    ForceUpdate();
    if (HasStarted()) onChange.Execute();
}

UIWidget* UIProgressBar::ForegroundWidget() const {
    return mForeground;
}

void UIProgressBar::SetForegroundWidget(UIWidget* widget) {
    mForeground = widget;
}

UIWidget* UIProgressBar::BackgroundWidget() const {
    return mBackground;
}

void UIProgressBar::SetBackgroundWidget(UIWidget* widget) {
    mBackground = widget;
}

float UIProgressBar::Alpha() const {
    return mForeground ? mForeground->Alpha() : mBackground ? mBackground->Alpha() : 1;
}

void UIProgressBar::SetAlpha(float alpha) {
    UIWidget* thumb = mThumb ? mThumb->GetSceneObject().GetComponent<UIWidget>() : nullptr;
    for (UIWidget* widget : {mForeground.Get(), mBackground.Get(), thumb}) {
        if (widget) widget->SetAlpha(alpha);
    }
}

float UIProgressBar::Orient(float place) const {
    const bool reversed = mFillDirection == FillDirection::RightToLeft || mFillDirection == FillDirection::TopToBottom;
    return reversed ? 1 - place : place;
}

void UIProgressBar::ForceUpdate() {
    if (mForeground) {
        const Span span = DrawnSpan();
        // A reversed direction swaps the ends: the span 0 to 0.3 becomes 1 and 0.7, and the region
        // needs 0.7 as its low edge.
        const float low = std::min(Orient(span.start), Orient(span.end));
        const float high = std::max(Orient(span.start), Orient(span.end));
        mForeground->SetDrawRegion(IsHorizontal() ? Vector4(low, 0, high, 1) : Vector4(0, low, 1, high));
    }
    if (const UIWidget* track = Track(); track && mThumb) {
        const float share = Orient(ThumbPlace());
        const Vector2 point = track->LocalBox().At(IsHorizontal() ? Vector2(share, 0.5f) : Vector2(0.5f, share));
        // The thumb need not be a child of the track, so the point goes from the track's space
        // into that of the thumb's parent, where LocalPosition is measured.
        const Vector3 position = TransformPoint(RelativeMatrix(&track->GetTransform(), mThumb->Parent()), {point, 0});
        if (position != mThumb->LocalPosition()) mThumb->SetLocalPosition(position);
    }
}

const UIWidget* UIProgressBar::Track() const {
    return mForeground ? mForeground : mBackground;
}

std::optional<float> UIProgressBar::TouchedPlace() const {
    const UIWidget* track = Track();
    if (!track) return std::nullopt;
    const auto point = UICamera::ScreenToLocal(UICamera::LastEventPosition(), track->GetTransform());
    const Box box = track->LocalBox();
    const int axis = IsHorizontal() ? 0 : 1;
    // A track without length has no places, and dividing by its size would give no usable number.
    if (!point || box.Size()[axis] <= 0) return std::nullopt;
    return Orient((*point - box.min)[axis] / box.Size()[axis]);
}

}  // namespace vyr
