// The way of `vClientProxy` from a finished update to running scripts.

#include "actors/model/model_data_manager.h"
#include "assets/shading/shader_manager.h"
#include "client/core/config/client_info.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "client/shell/main/v_client_proxy.h"
#include "foundation/common/util.h"
#include "fx/effects/fx_manager.h"
#include "online/connection/protocal_analyze.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/frame/time.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/models/scene_model_load_manager.h"

namespace vyr {
namespace {

LuaScriptMgr& Scripts() {
    return LuaScriptMgr::Instance();
}

/// Runs a step that throws when the scripts lack a function. That is no reason to skip the steps after it.
void Attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& failure) {
        YLog::LogError(failure.what());
    }
}

// The step goes through `Attempt`: scripts without an "update" function leave a line in the log,
// and the caller's next call, such as "ReConnectSuccess", is still made.
void StartUpdating() {
    Attempt([] { Scripts().SetLuaUpdateFun("update"); });
}

// The globals are pushed before the loader starts, and `Reload` calls this before `LoadMainLua`,
// so "main.lua" finds them already set.
void PrepareLuaState() {
    Scripts().PushGlobalIndexToLua("VYR_BINDING", true);
    Scripts().PushGlobalIndexToLua("OPEN_LUA_GC", true);
    Scripts().PushGlobalIndexToLua("OPEN_DEBUG_MODULE", ClientInfo::open_debug_module);
    Scripts().PushGlobalIndexToLua("OPEN_JUDGE_FUNCTION_EXIST", true);
    LuaLoader::Instance().Start();
    LuaLoader::Instance().RegisterAll();
}

// Takes the place of `StartLua` after a reconnection: "start" and "OnCreateUiManager" are not
// called again, and "ReConnectSuccess" comes last, after the "reload" file has run.
void ResumeAfterReconnection() {
    Scripts().ReloadFile("reload");
    StartUpdating();
    Scripts().CallLuaFunction("ReConnectSuccess");
}

void OpenStartGate() {
    Util::StartCoroutineFunc(vClientProxy::StartLuaAfterShaderComplete());
}

}  // namespace

Task vClientProxy::Reload(bool has_update) {
    YLog::Log("[keypath] vClientProxy_Reload_begin at Time: {0}", Time::RealTime());
    ClientInfo::ReadAllConfig();
    co_await NextFrame();
    // A failed reload is only logged, and the steps after it still run.
    if (!LuaLoader::Instance().ReloadPak()) YLog::Log("[keypath] LuaLoad reload pak error");
    co_await NextFrame();
    PrepareLuaState();
    co_await NextFrame();
    LoadMainLua();
    co_await NextFrame();
    UIResourceManager::instance().Reload();
    co_await NextFrame();
    FxManager::Instance().ReLoad();
    co_await NextFrame();
    SceneModelLoadManager::Instance().ReLoad();
    co_await NextFrame();
    TerrainHelper::Instance().checkUIResource = false;

    // A reconnection is tested first, so `has_update` has no effect then and the shaders are not
    // loaded again here.
    if (ClientRuntime::IsReConnect) {
        ResumeAfterReconnection();
    } else if (has_update) {
        YLog::Log("ShaderManager Reloading");
        ShaderManager::Instance().FindAll("shaderex", OpenStartGate);
    } else {
        OpenStartGate();
    }
    YLog::Log("[keypath] vClientProxy_Reload_end at Time: {0}", Time::RealTime());
}

void vClientProxy::LoadMainLua() {
    // `register_over` is tested first, so a call that comes too early leaves the flag false and a
    // later one can still run the file. The flag is set before `DoFile`, so a file that throws is
    // not run a second time.
    if (LuaBinder::register_over && !std::exchange(mLoadMainLua, true)) Scripts().DoFile("main.lua");
}

Task vClientProxy::StartLuaAfterShaderComplete() {
    while (!ShaderManager::Instance().CheckAllShaderLoadComplete()) {
        YLog::Log("Shader not load complete yet, can't start lua!!!");
        co_await NextFrame();
    }
    YLog::Log("[keypath] vClientProxy startLua");
    StartLua();
}

void vClientProxy::StartLua() {
    // Not wrapped in `Attempt`: if "start" throws, none of the steps below is taken.
    Scripts().CallLuaFunction("start");
    StartUpdating();
    Scripts().CallLuaFunction("OnCreateUiManager");
    ModelDataManager::Instance().ReadModelDataSkinQuality();
    Attempt(&ProtocalAnalyze::RegisterRecvCallback);
}

}  // namespace vyr
