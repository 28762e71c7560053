/*
 * Boots a small client in one call: paths and managers first, then the scripts, then the shaders.
 * The window is opened last, by an embedded Lua script that runs as the callback of the shader
 * search.
 */
#include "client/shell/harness/ui_test_main.h"

#include "assets/shading/shader_manager.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/shell/glue_list.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"

namespace vyr {
namespace {

// The panel's widgets arrive as a flat argument list in groups of three. The loop steps by 3 and
// keeps the first two of each group, a name and its widget, which become fields of LuaTestView.
// The button's click reads the label's text at that moment, so it runs what was typed last.
constexpr std::string_view kWindowScript = R"lua(
local BasePanel = require "common.base_ui_panel"
for _, name in ipairs {
    "utils.utils", "gameui.uibase.uirendermanager", "common.compat2d", "common.uitool", "common.luaengine",
    "common.uitool.richlabel", "common.uitool.uilabel", "common.uitool.scrollview", "common.uitool.uiicon",
    "common.uitool.uislider", "common.uitool.uisprite",
} do
    require(name)
end

LuaTestView = setmetatable({layout_name = "LuaTestPanel", panel_index = 9999, panel_time_out = 0}, {__index = BasePanel})

function LuaTestView.__InitGameUIPanel(object, ...)
    for i = 1, select("#", ...), 3 do
        local name, widget = select(i, ...)
        LuaTestView[name] = widget
    end
    LuaTestView.DoLuaBtn:BindClickEvent(function() LuaHelper.DoLuaString(LuaTestView.lb_lua.text) end)
end

GameUIManager.instance:ShowWindow(LuaTestView, true)
)lua";

void StartScripts() {
    LuaLoader& loader = LuaLoader::Instance();
    loader.Init(GlueList());
    LuaScriptMgr::Instance().DoString(FileHelperEx::ReadAllTextInStreamingAsset("platform/platform.txt"));
    loader.ReloadPak();
    loader.Start();
    // This component has no frame update that calls FrameRegister, as vClientProxy does, so
    // registration is asked for here in one go.
    loader.RegisterAll();
}

}  // namespace

VYR_DESCRIBE(UITestMain) {}

void UITestMain::OnStart() {
    Util::SetTaskHost(this);
    Util::Initpath();
    LuaScriptMgr::CreateInstance();
    UIResourceManager::CreateInstance();
    GameUIManager::CreateInstance();
    StartScripts();
    GameUIManager::instance()->camera->SetClearMode(ClearMode::Color);
    UIResourceManager::instance().Reload();

    // Widgets keep the shaders that they first find.
    ShaderManager::Instance().Init();
    ShaderManager::Instance().FindAll("shaderex", [] { LuaScriptMgr::Instance().DoString(kWindowScript); });
}

}  // namespace vyr
