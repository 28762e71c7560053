/*
 * Moves a tween's factor between 0 and 1 over its duration and reports the end. Play and the frame
 * update both lead to Step, which waits out the delay, lets Advance move the factor and has Sample
 * ease it and pass it to Apply. When a run is over, Step disables the tween and then calls the
 * listeners.
 */
#include "ui/toolkit/tweens/ui_tweener.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"

namespace vyr {
namespace {

/// Raw, so that it stays set when the tween's own callbacks destroy it.
UITweener* sCurrent = nullptr;

class CurrentScope {
public:
    explicit CurrentScope(UITweener* tween) { sCurrent = tween; }
    // Runs on an exception too, so a failing callback does not leave a stale tween behind.
    ~CurrentScope() { sCurrent = nullptr; }
};

}  // namespace

VYR_DESCRIBE(UITweener) {
    type.Field("method", &UITweener::method)
        .Field("style", &UITweener::style)
        .Field("animationCurve", &UITweener::animationCurve)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("steeperCurves", &UITweener::steeperCurves)
        .Field("tweenGroup", &UITweener::tweenGroup)
        .Field("onFinished", &UITweener::onFinished)
        .Field("eventReceiver", &UITweener::eventReceiver)
        .Field("callWhenFinished", &UITweener::callWhenFinished)
        .Message("PlayForward", &UITweener::PlayForward)
        .Message("PlayReverse", &UITweener::PlayReverse)
        .Message("Toggle", &UITweener::Toggle)
        .Message("ResetToBeginning", &UITweener::ResetToBeginning);
}

UITweener* UITweener::Current() {
    return sCurrent;
}

void UITweener::Play(bool forward) {
    Reset();
    mForward = forward;
    SetEnabled(true);
    // The first step is taken at once, and the frame number it records keeps OnUpdate from
    // stepping again in this frame.
    Step();
}

void UITweener::Toggle() {
    // A tween at its start goes forward whatever its last direction was.
    Play(mFactor > 0 ? !mForward : true);
}

void UITweener::ResetToBeginning() {
    Reset();
    mWaited = 0;
    // The beginning depends on the direction: a reversed tween starts from 1.
    mFactor = mForward ? 0 : 1;
    Sample(mFactor);
}

void UITweener::Sample(float factor) {
    const float time = Clamp01(factor);
    const bool by_curve = method == TweenType::None && !animationCurve.Empty();
    // The input is clamped but the result is not, so a curve may overshoot.
    Apply(by_curve ? animationCurve.Evaluate(time) : Tween::tweenTo(time, method));
}

void UITweener::Restart(float seconds) {
    Reset();
    duration = seconds;
    style = Style::Once;
    mForward = true;
    mWaited = 0;
    mFactor = seconds > 0 ? 0 : 1;
    SetEnabled(seconds > 0);
    // Without a duration the end value is applied directly, with no easing and no callbacks.
    if (!Enabled()) Apply(1);
}

void UITweener::OnUpdate() {
    if (mSteppedFrame != Time::FrameCount()) Step();
}

void UITweener::Step() {
    mSteppedFrame = Time::FrameCount();
    float seconds = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (mWaited < delay) {
        mWaited += seconds;
        if (mWaited < delay) return;
        // Time beyond the delay counts as movement: with a delay of 0.5, a wait of 0.48 and a
        // frame of 0.03, 0.01 is left.
        seconds = mWaited - delay;
    }

    const bool goes_on = Advance(seconds);
    Sample(mFactor);
    if (goes_on) return;
    mWaited = 0;
    // Disabled before the report, so a callback that plays the tween again leaves it enabled.
    SetEnabled(false);
    ReportEnd();
}

bool UITweener::Advance(float seconds) {
    // Written as a negation so that NaN is caught along with zero and negative durations.
    if (!(duration > 0)) {
        mFactor = mForward ? 1 : 0;
        return style != Style::Once;
    }
    const float reached = mFactor + (mForward ? seconds : -seconds) / duration;
    // Landing exactly on an end still counts as going on, so the run ends with the next step.
    if (reached >= 0 && reached <= 1) {
        mFactor = reached;
        return true;
    }
    switch (style) {
        case Style::Loop: mFactor = Repeat(reached, 1); return true;
        case Style::PingPong:
            mFactor = PingPong(reached, 1);
            // At 1.1 the factor becomes 0.9 and the direction turns. At 2.3 it has turned twice,
            // so the direction stays.
            if (Repeat(reached, 2) > 1) mForward = !mForward;
            return true;
        default: mFactor = Clamp01(reached); return false;
    }
}

void UITweener::ReportEnd() {
    // A false flag silences the script and the delegate for one ending, and is set back to true
    // here.
    if (!std::exchange(callbackExcute, true)) {
        // A copy, since the script may replace itself.
        if (const lua::Function script = onFinishedCallBack) script();
        onfinishedDelegate();
    }
    // A tween that ends inside another's callbacks stops here, so Current keeps naming the outer
    // one.
    if (sCurrent) return;
    {
        const CurrentScope current(this);
        onFinished.Execute();
        if (eventReceiver && !callWhenFinished.empty()) eventReceiver->SendMessage(callWhenFinished, this);
    }
    // Called after the scope has closed, so Current is null again by now.
    onfinishedCallBack(mForward);
}

void UITweener::OnDestroy() {
    onFinishedCallBack.Dispose();
}

}  // namespace vyr
