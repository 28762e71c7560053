#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// A developer's stand-in for the main component. It boots Lua and the windows from the package, without the update
/// flow, and opens a window that runs the Lua text typed into it.
///
/// The game supplies "platform/platform.txt", the modules that the embedded script lists, and the layout "LuaTestPanel"
/// with the button "DoLuaBtn" and the label "lb_lua". The module "common.base_ui_panel" returns the windows' base
/// class.
class UITestMain final : public Component {
    VYR_CLASS(UITestMain, Component);

private:
    void OnStart() override;
};

}  // namespace vyr
