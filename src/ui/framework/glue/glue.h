/*
 * Declares the functions that each register one class of the UI framework, with any types it
 * needs, in the Lua state they are given.
 */
#pragma once

namespace vyr {

namespace lua {
class State;
}

void GameUIManagerWrap(lua::State& lua);
void UIResourceManagerWrap(lua::State& lua);
void UIDepthHelperWrap(lua::State& lua);
void UILoadPanelWrap(lua::State& lua);
void UIFollowTargetWrap(lua::State& lua);
void UIFadeInOutPanelWrap(lua::State& lua);

// Input
void InputEventManagerWrap(lua::State& lua);
void Singleton_InputEventManagerWrap(lua::State& lua);
void TouchJoystickWrap(lua::State& lua);
void JoyStickControllerWrap(lua::State& lua);

}  // namespace vyr
