#pragma once

#include "foundation/math/tween.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/reference.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {

/// Runs a factor between 0 and 1 while it is enabled, and hands the eased factor to its subclass. It plays as soon as
/// it is added, unless it is disabled first.
///
/// A tween of style `Once` disables itself at its end and reports, in this order, to `onFinishedCallBack`,
/// `onfinishedDelegate` (both once for each play), `onFinished`, `eventReceiver` and `onfinishedCallBack`. The last
/// three are skipped by a tween that ends while `Current` is set.
class UITweener : public Component {
    VYR_CLASS(UITweener, Component);

public:
    enum class Style { Once, Loop, PingPong };

    /// The tween whose `onFinished` list or message is running, or null.
    static UITweener* Current();

    /// Goes on from the present factor. It takes one step at once, so it may also end at once.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Turns round, or plays forward when it stands at 0.
    void Toggle();
    /// Shows the start of the present direction, and waits out `delay` again before it moves.
    void ResetToBeginning();
    /// Lets the next end be reported as that of a new play.
    void Reset() { callbackExcute = false; }
    /// Shows the state at `factor`, without moving the tween there.
    void Sample(float factor);

    float TweenFactor() const { return mFactor; }
    void SetTweenFactor(float factor) { mFactor = Clamp01(factor); }
    bool IsForward() const { return mForward; }

    /// Told whether it ran forward.
    Event<bool> onfinishedCallBack;
    Event<> onfinishedDelegate;
    /// `None` uses `animationCurve`, if that has keys.
    TweenType method = TweenType::None;
    Style style = Style::Once;
    AnimationCurve animationCurve = AnimationCurve::Linear(0, 0, 1, 1);
    bool ignoreTimeScale = true;
    /// Seconds before it leaves an end.
    float delay = 0;
    float duration = 1;
    // Kept for scripts and content.
    bool steeperCurves = false;
    int tweenGroup = 0;
    EventDelegateList onFinished;
    /// Disposed with the tween.
    lua::Function onFinishedCallBack;
    bool callbackExcute = false;
    /// Gets the message `callWhenFinished`, with the tween.
    Handle<SceneObject> eventReceiver;
    std::string callWhenFinished;

protected:
    /// `value` may overshoot 0..1.
    virtual void Apply(float value) = 0;
    /// Makes it a plain forward play from the start. Without a duration the end is shown at once, and not reported.
    void Restart(float seconds);

private:
    void OnStart() override { Reset(); }
    void OnUpdate() override;
    void OnDestroy() override;
    void Step();
    /// False when it has run out.
    bool Advance(float seconds);
    void ReportEnd();

    float mFactor = 0;
    bool mForward = true;
    float mWaited = 0;
    int mSteppedFrame = -1;
};

/// A tween of one value between two ends. `Self` has `GetValue` and `SetValue`.
template <class Self, class T>
class ValueTween : public UITweener {
public:
    /// Tweens `go` from its present value to `target`, with the tween of this class that it has or a new one.
    static Self* Begin(SceneObject& go, float duration, T target) {
        Self* tween = go.GetOrAddComponent<Self>();
        tween->from = tween->GetValue();
        tween->to = target;
        tween->Restart(duration);
        return tween;
    }
    void SetStartToCurrentValue() { from = static_cast<Self*>(this)->GetValue(); }
    void SetEndToCurrentValue() { to = static_cast<Self*>(this)->GetValue(); }

    T from;
    T to;

protected:
    explicit ValueTween(T ends) : from(ends), to(ends) {}

    void Apply(float value) override { static_cast<Self*>(this)->SetValue(from * (1 - value) + to * value); }
};

}  // namespace vyr
