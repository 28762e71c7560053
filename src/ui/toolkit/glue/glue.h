#pragma once

namespace vyr {

namespace lua {
class State;
}

// Events
void UICameraWrap(lua::State& lua);
void UIEventListenerWrap(lua::State& lua);
void EventDelegateWrap(lua::State& lua);

// Tweens
void UITweenerWrap(lua::State& lua);
void TweenPositionWrap(lua::State& lua);
void TweenScaleWrap(lua::State& lua);
void TweenRotationWrap(lua::State& lua);
void TweenAlphaWrap(lua::State& lua);
void TweenColorWrap(lua::State& lua);

// Controls
void UIButtonWrap(lua::State& lua);
void ExUIButtonWrap(lua::State& lua);
void UIProgressBarWrap(lua::State& lua);
void UISliderWrap(lua::State& lua);
void UIScrollBarWrap(lua::State& lua);
void UIInputWrap(lua::State& lua);

// Layout and scrolling
void VelaToolsWrap(lua::State& lua);
void UIGridWrap(lua::State& lua);
void UIAnchorWrap(lua::State& lua);
void UIScrollViewWrap(lua::State& lua);
void UIDragScrollViewWrap(lua::State& lua);
void SpringPanelWrap(lua::State& lua);

}  // namespace vyr
