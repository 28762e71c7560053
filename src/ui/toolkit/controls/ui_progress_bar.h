#pragma once

#include <optional>

#include "platform/engine/scene/transform.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {

class UIWidget;

/// Shows a value from 0 to 1 by drawing that share of its foreground widget, with a thumb at the share's end.
class UIProgressBar : public Component {
    VYR_CLASS(UIProgressBar, Component);

public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Rounded to the nearest step, when it has steps.
    float GetValue() const;
    /// Clamps. A change is shown at once and, once the bar has started, told to `onChange`.
    void SetValue(float value);

    UIWidget* ForegroundWidget() const;
    void SetForegroundWidget(UIWidget* widget);
    UIWidget* BackgroundWidget() const;
    void SetBackgroundWidget(UIWidget* widget);
    Transform* Thumb() const { return mThumb; }
    void SetThumb(Transform* thumb) { mThumb = thumb; }
    FillDirection GetFillDirection() const { return mFillDirection; }
    void SetFillDirection(FillDirection direction) { mFillDirection = direction; }

    /// Of all its widgets.
    float Alpha() const;
    void SetAlpha(float alpha);

    /// Shows the present state now; a running bar does so in each frame.
    void ForceUpdate();

    /// How many values it can take, both ends included; below 2, any.
    int numberOfSteps = 0;
    EventDelegateList onChange;

protected:
    /// A part of the bar's length, from 0 to 1 in the fill direction.
    struct Span {
        float start;
        float end;
    };

    virtual Span DrawnSpan() const { return {0, GetValue()}; }
    virtual float ThumbPlace() const { return GetValue(); }
    /// How far along the bar the current touch is; unclamped.
    std::optional<float> TouchedPlace() const;
    void OnLateUpdate() override { ForceUpdate(); }

private:
    /// The widget whose rectangle is the bar's length.
    const UIWidget* Track() const;
    bool IsHorizontal() const { return mFillDirection <= FillDirection::RightToLeft; }
    /// Turns a place along the bar into a share of the widget's width or height, and back.
    float Orient(float place) const;

    float mValue = 1;
    FillDirection mFillDirection = FillDirection::LeftToRight;
    Handle<UIWidget> mForeground;
    Handle<UIWidget> mBackground;
    Handle<Transform> mThumb;
};

}  // namespace vyr
