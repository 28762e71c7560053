#pragma once

#include "ui/toolkit/tweens/ui_tweener.h"

// Each has `from`, `to` and `Begin(object, duration, target)`: see `ValueTween`.

namespace vyr {

class TweenPosition final : public ValueTween<TweenPosition, Vector3> {
    VYR_CLASS(TweenPosition, UITweener);

public:
    TweenPosition() : ValueTween(Vector3(0)) {}
    Vector3 GetValue() const;
    void SetValue(Vector3 position);

    bool worldSpace = false;
};

class TweenScale final : public ValueTween<TweenScale, Vector3> {
    VYR_CLASS(TweenScale, UITweener);

public:
    TweenScale() : ValueTween(Vector3(1)) {}
    Vector3 GetValue() const;
    void SetValue(Vector3 scale);
};

/// Of the local Euler angles, each on its own: 0 to 360 is a full turn.
class TweenRotation final : public ValueTween<TweenRotation, Vector3> {
    VYR_CLASS(TweenRotation, UITweener);

public:
    TweenRotation() : ValueTween(Vector3(0)) {}
    Vector3 GetValue() const;
    void SetValue(Vector3 angles);
};

/// Of the panel or widget on its object, else of the first one below it.
class TweenAlpha final : public ValueTween<TweenAlpha, float> {
    VYR_CLASS(TweenAlpha, UITweener);

public:
    TweenAlpha() : ValueTween(1) {}
    float GetValue() const;
    void SetValue(float alpha);
};

/// Of the widget on its object, else of the first one below it.
class TweenColor final : public ValueTween<TweenColor, Color> {
    VYR_CLASS(TweenColor, UITweener);

public:
    TweenColor() : ValueTween(kWhite) {}
    Color GetValue() const;
    void SetValue(Color color);
};

}  // namespace vyr
