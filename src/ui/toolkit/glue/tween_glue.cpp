#include "ui/toolkit/glue/delegate_list_proxy.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {
namespace {

template <class T>
lua::ClassBuilder<T> ValueTweenClass(lua::State& lua) {
    return lua.Class<T>(T::StaticClass().Name())
        .Function("Begin(go, duration, to)", &T::Begin)
        .Method("SetStartToCurrentValue", &T::SetStartToCurrentValue)
        .Method("SetEndToCurrentValue", &T::SetEndToCurrentValue)
        .Field("from", &T::from)
        .Field("to", &T::to)
        .Property("value", &T::GetValue, &T::SetValue);
}

}  // namespace

void UITweenerWrap(lua::State& lua) {
    auto type = lua.Class<UITweener>("UITweener");
    type.StaticProperty("current", &UITweener::Current)
        .Method("Play(forward)", &UITweener::Play)
        .Method("PlayForward", &UITweener::PlayForward)
        .Method("PlayReverse", &UITweener::PlayReverse)
        .Method("Toggle", &UITweener::Toggle)
        .Method("ResetToBeginning", &UITweener::ResetToBeginning)
        .Method("Reset", &UITweener::Reset)
        .Method("Sample(factor)", &UITweener::Sample)
        .Field("method", &UITweener::method)
        .Field("style", &UITweener::style)
        .Field("ignoreTimeScale", &UITweener::ignoreTimeScale)
        .Field("delay", &UITweener::delay)
        .Field("duration", &UITweener::duration)
        .Field("steeperCurves", &UITweener::steeperCurves)
        .Field("tweenGroup", &UITweener::tweenGroup)
        .Field("onFinishedCallBack", &UITweener::onFinishedCallBack)
        .Field("callbackExcute", &UITweener::callbackExcute)
        .Field("eventReceiver", &UITweener::eventReceiver)
        .Field("callWhenFinished", &UITweener::callWhenFinished)
        .Property("tweenFactor", &UITweener::TweenFactor, &UITweener::SetTweenFactor)
        .Property("isForward", &UITweener::IsForward)
        .Property(
            "animationCurve",
            [](const UITweener& tween) { return std::make_shared<AnimationCurve>(tween.animationCurve); },
            [](UITweener& tween, const AnimationCurve* curve) {
                tween.animationCurve = curve ? *curve : AnimationCurve();
            });
    DelegateListProperty<&UITweener::onFinished>(type, "onFinished");

    lua.BeginModule("UITweener");
    lua.Library("Style")
        .Constant("Once", UITweener::Style::Once)
        .Constant("Loop", UITweener::Style::Loop)
        .Constant("PingPong", UITweener::Style::PingPong);
    lua.EndModule();

    lua.Library("TweenType")
        .Constant("None", TweenType::None)
        .Constant("Linear", TweenType::Linear)
        .Constant("Sine_EaseIn", TweenType::Sine_EaseIn)
        .Constant("Sine_EaseOut", TweenType::Sine_EaseOut)
        .Constant("Sine_EaseInOut", TweenType::Sine_EaseInOut)
        .Constant("Quad_EaseIn", TweenType::Quad_EaseIn)
        .Constant("Quad_EaseOut", TweenType::Quad_EaseOut)
        .Constant("Quad_EaseInOut", TweenType::Quad_EaseInOut)
        .Constant("Cubic_EaseIn", TweenType::Cubic_EaseIn)
        .Constant("Cubic_EaseOut", TweenType::Cubic_EaseOut)
        .Constant("Cubic_EaseInOut", TweenType::Cubic_EaseInOut)
        .Constant("Quart_EaseIn", TweenType::Quart_EaseIn)
        .Constant("Quart_EaseOut", TweenType::Quart_EaseOut)
        .Constant("Quart_EaseInOut", TweenType::Quart_EaseInOut)
        .Constant("Quint_EaseIn", TweenType::Quint_EaseIn)
        .Constant("Quint_EaseOut", TweenType::Quint_EaseOut)
        .Constant("Quint_EaseInOut", TweenType::Quint_EaseInOut)
        .Constant("Expo_EaseIn", TweenType::Expo_EaseIn)
        .Constant("Expo_EaseOut", TweenType::Expo_EaseOut)
        .Constant("Expo_EaseInOut", TweenType::Expo_EaseInOut)
        .Constant("Circ_EaseIn", TweenType::Circ_EaseIn)
        .Constant("Circ_EaseOut", TweenType::Circ_EaseOut)
        .Constant("Circ_EaseInOut", TweenType::Circ_EaseInOut)
        .Constant("Elastic_EaseIn", TweenType::Elastic_EaseIn)
        .Constant("Elastic_EaseOut", TweenType::Elastic_EaseOut)
        .Constant("Elastic_EaseInOut", TweenType::Elastic_EaseInOut)
        .Constant("Back_EaseIn", TweenType::Back_EaseIn)
        .Constant("Back_EaseOut", TweenType::Back_EaseOut)
        .Constant("Back_EaseInOut", TweenType::Back_EaseInOut)
        .Constant("Bounce_EaseIn", TweenType::Bounce_EaseIn)
        .Constant("Bounce_EaseOut", TweenType::Bounce_EaseOut)
        .Constant("Bounce_EaseInOut", TweenType::Bounce_EaseInOut)
        .Constant("TWEEN_EASING_MAX", TweenType::TWEEN_EASING_MAX);
}

void TweenPositionWrap(lua::State& lua) {
    ValueTweenClass<TweenPosition>(lua).Field("worldSpace", &TweenPosition::worldSpace);
}

void TweenScaleWrap(lua::State& lua) {
    ValueTweenClass<TweenScale>(lua);
}

void TweenRotationWrap(lua::State& lua) {
    ValueTweenClass<TweenRotation>(lua);
}

void TweenAlphaWrap(lua::State& lua) {
    ValueTweenClass<TweenAlpha>(lua);
}

void TweenColorWrap(lua::State& lua) {
    ValueTweenClass<TweenColor>(lua);
}

}  // namespace vyr
