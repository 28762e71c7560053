#pragma once

#include <string>

#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

/// The component on every window. It alone calls the lifecycle functions of the window's Lua table; one that the table
/// lacks is skipped, and a script's error is logged and absorbed.
class GameUIPanelBase final : public Component {
    VYR_CLASS(GameUIPanelBase, Component);

public:
    /// The real time of the request.
    float ShowTime = 0;
    /// The layout's name.
    std::string PanelName;
    int32_t PanelIndex = 0;

    /// The game time at which the component was created.
    float InstantiateTime() const { return mInstantiateTime; }
    void SetLuaTable(lua::Table table) { mLuaTable = std::move(table); }

    /// Sends "__InitGameUIPanel" the window's object, and then the name, component and type of each named widget.
    void InitGameUIPanelBase();
    void OnShow() { CallMethod("__OnShow"); }
    void OnDisplay();
    void OnClose() { CallMethod("__OnClose"); }
    /// The last call: it lets go of the table.
    void OnRemove();
    void OnTweenWindowCloseEffect() { OnClose(); }
    void CallMethod(std::string_view name, std::span<const lua::Value> args = {});

private:
    /// Absent unless the table has a function of that name.
    lua::Function FindMethod(std::string_view name) const { return mLuaTable[name].AsFunction(); }
    void OnCreate() override;
    void OnLateUpdate() override;

    lua::Table mLuaTable;
    float mInstantiateTime = 0;
    bool mLateCallbackExcute = false;
    bool mDisplayed = false;
    bool mNextDisplayed = false;
    int frameCount = 0;
    int dispayFrameCount = 0;
};

}  // namespace vyr
