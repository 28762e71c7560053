/*
 * Declares the functions that register the toolkit's types with a Lua state, grouped by area. Each
 * takes the state to fill by reference and returns nothing, so whoever sets up a state decides
 * which of them to call.
 */
#pragma once

namespace vyr {

namespace lua {
// A forward declaration is enough for references, and spares those who include this header the Lua
// glue headers.
class State;
}

// Widgets and panels
void UIRectWrap(lua::State& lua);
/// For the module "UIRect".
void UIRect_AnchorPointWrap(lua::State& lua);
void UIWidgetWrap(lua::State& lua);
void UIPanelWrap(lua::State& lua);
void UIDrawCallWrap(lua::State& lua);
void UIRootWrap(lua::State& lua);
void UIHelperWrap(lua::State& lua);

// Pictures
void UIBasicSpriteWrap(lua::State& lua);
void UISpriteWrap(lua::State& lua);
void UIAtlasWrap(lua::State& lua);
void UIExFrameASpriteWrap(lua::State& lua);
void UITextureWrap(lua::State& lua);

// Text
void UILabelWrap(lua::State& lua);
void UIFontWrap(lua::State& lua);
void VelaTextWrap(lua::State& lua);

// Floating text and charts
void HUDTextWrap(lua::State& lua);
void UIPolygonWrap(lua::State& lua);

// Events
void UICameraWrap(lua::State& lua);
void UIEventListenerWrap(lua::State& lua);
// Besides the `EventDelegate` library, this registers the list type that properties such as
// `UIButton.onClick` return, so scripts need it to work with those.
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
// Also fills the module `UIProgressBar` with its fill directions.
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
void UIScrollViewContentWrap(lua::State& lua);

// Rich text
void UIRichlabelWrap(lua::State& lua);

}  // namespace vyr
