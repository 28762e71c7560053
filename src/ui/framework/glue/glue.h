#pragma once

namespace vyr {

namespace lua {
class State;
}

void GameUIManagerWrap(lua::State& lua);
void UIResourceManagerWrap(lua::State& lua);
void UIDepthHelperWrap(lua::State& lua);
void UILoadPanelWrap(lua::State& lua);

}  // namespace vyr
