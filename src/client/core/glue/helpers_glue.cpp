#include "client/core/glue/glue.h"
#include "client/core/runtime/memory_policy.h"
#include "client/core/script/bit.h"
#include "client/core/script/lua_helper.h"
#include "client/core/script/lua_loader.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/util.h"
#include "foundation/common/version.h"
#include "platform/base/error.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/host/engine3d_helper.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

/// Any Lua function converts to any callback, so the factories have nothing to wrap.
lua::Function AsCallback(lua::Function function) {
    return function;
}

Component* AddComponentByName(SceneObject& object, std::string_view class_name) {
    if (Component* component = object.AddComponent(class_name)) return component;
    // An engine class may also go by the name that scripts know, such as "Engine.Camera".
    const auto type = LuaScriptMgr::Instance().State().FindType(class_name);
    if (!type || !type->EngineClass()) throw Error("there is no component class {0}", class_name);
    return object.AddComponent(*type->EngineClass());
}

void AddWritableSearchPath() {
    const std::string folder = Util::GetWritablePath("");
    YLog::Log("AddSearchPath : {0}", folder);
    LuaScriptMgr::Instance().AddSearchPath(folder);
}

std::string GetLuaScriptPath() {
    std::string path = Util::m_lua_script_path.Get();
    if (path.empty()) throw Error("load lua script failed, pls check your lua script path in platform.lua");
    return path;
}

}  // namespace

void BitWrap(lua::State& lua) {
    lua.Library("Bit")
        .Function("bnot", &Bit::bnot)
        .Function("band", &Bit::band)
        .Function("bor", &Bit::bor)
        .Function("bxor", &Bit::bxor)
        .Function("lshift", &Bit::lshift)
        .Function("rshift", &Bit::rshift);
}

void LuaHelperWrap(lua::State& lua) {
    lua.Library("LuaHelper")
        .Function("IsFunctionExist", &LuaHelper::IsFunctionExist)
        .Function("GetType", &LuaHelper::GetType)
        .Function("IsMemExist", &LuaHelper::IsMemExist)
        .Function("GetComponent", &LuaHelper::GetComponent)
        .Function("GetComponentInChildren", &LuaHelper::GetComponentInChildren)
        .Function("GetComponentsInChildren", &LuaHelper::GetComponentsInChildren)
        .Function("GetAllChild", &LuaHelper::GetAllChild)
        .Function("ObjectIsExisted", [](const lua::Value& object) { return object.IsLiveObject(); })
        .Function("Action", &AsCallback)
        .Function("VoidDelegate", &AsCallback)
        .Function("BoolDelegate", &AsCallback)
        .Function("BachDelegate", &AsCallback)
        .Function("EventVoidDelegate", &AsCallback)
        .Function("VoidDelegateFromLuaFunction", &AsCallback)
        .Function("DoLuaString", [](std::string_view text) { LuaScriptMgr::Instance().DoString(text); })
        .Function("PrintLuaTraceBack", [] { LuaScriptMgr::Instance().CallLuaFunction("PrintDebugTrace"); })
        .Function("GetStringWidth", &LuaHelper::GetStringWidth)
        .Function("GetEngineVersion", [] { return Version::ENGINE_VERSION; })
        .Function("GetMemoryVail", &Engine3DHelper::get_memory_vail)
        .Function("ClearLuaPak", [] { LuaLoader::Instance().ClearLuaPak(); })
        .Function("SetGCDelayTime", &MemoryPolicy::SetGCDelayTime)
        .Function("SetGCWeightThreshold", &MemoryPolicy::SetGCWeightThreshold)
        .Function("UnloadUnusedAssets", &LuaHelper::UnloadUnusedAssets);
}

void StaticCommondWrap(lua::State& lua) {
    lua.Library("StaticCommond")
        .Function("AddComponent", &AddComponentByName)
        .Function("AddComponent",
                  [](Transform& at, std::string_view name) { return AddComponentByName(at.GetSceneObject(), name); })
        .Function("AddBoxCollider", [](SceneObject& object) { return object.AddComponent<BoxCollider>(); })
        .Function("AddCamera", [](SceneObject& object) { return object.AddComponent<Camera>(); });
}

void UtilScriptPathsWrap(lua::State& lua) {
    lua.Library("Util")
        .Function("LuaPath", [](std::string_view name) { return LuaLoader::Instance().LuaPath(name); })
        .Function("AddSearchPath", &AddWritableSearchPath)
        .Function("GetLuaScriptPath", &GetLuaScriptPath);
}

}  // namespace vyr
