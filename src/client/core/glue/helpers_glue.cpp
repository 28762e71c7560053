/*
 * Binds the helper libraries that scripts call: bit operations, object and component lookups,
 * memory controls and script paths. Most entries forward straight to a C++ function; small
 * adapters step in where a singleton has to be fetched or a missing value has to become an error.
 * The singletons are fetched inside those adapters, when a script calls them, so registration does
 * not touch them.
 */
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

// Tries the engine's own class name first, so the type lookup runs only when that gives null.
Component* AddComponentByName(SceneObject& object, std::string_view class_name) {
    if (Component* component = object.AddComponent(class_name)) return component;
    // An engine class may also go by the name that scripts know, such as "Engine.Camera".
    const auto type = LuaScriptMgr::Instance().State().FindType(class_name);
    // Covers both an unknown name and a type that Lua knows but that has no engine class. The
    // dereference below relies on this check.
    if (!type || !type->EngineClass()) throw Error("there is no component class {0}", class_name);
    return object.AddComponent(*type->EngineClass());
}

// Takes no argument, so scripts can add just the folder that `GetWritablePath` gives for an empty
// name, not one of their choice.
void AddWritableSearchPath() {
    const std::string folder = Util::GetWritablePath("");
    YLog::Log("AddSearchPath : {0}", folder);
    LuaScriptMgr::Instance().AddSearchPath(folder);
}

// An empty setting counts as not configured and raises an error, so the caller never gets an empty
// path back.
std::string GetLuaScriptPath() {
    std::string path = Util::m_lua_script_path.Get();
    if (path.empty()) throw Error("load lua script failed, pls check your lua script path in platform.lua");
    return path;
}

}  // namespace

void BitWrap(lua::State& lua) {
    // Each string holds the name that scripts call, followed by its parameter names. Changing the
    // part before the parenthesis breaks the scripts that use it.
    lua.Library("Bit")
        .Function("bnot(num)", &Bit::bnot)
        .Function("band(numA, numB)", &Bit::band)
        .Function("bor(numA, numB)", &Bit::bor)
        .Function("bxor(numA, numB)", &Bit::bxor)
        .Function("lshift(num, len)", &Bit::lshift)
        .Function("rshift(num, len)", &Bit::rshift);
}

void LuaHelperWrap(lua::State& lua) {
    // `DoLuaString` and `PrintLuaTraceBack` work through `LuaScriptMgr`, not through the `lua`
    // passed in here. The latter calls a Lua function by the name "PrintDebugTrace", so renaming
    // that function on the script side has to be matched here.
    lua.Library("LuaHelper")
        .Function("IsFunctionExist(name)", &LuaHelper::IsFunctionExist)
        .Function("GetType(className)", &LuaHelper::GetType)
        .Function("IsMemExist(type, name)", &LuaHelper::IsMemExist)
        .Function("GetComponent(object, className)", &LuaHelper::GetComponent)
        .Function("GetComponentInChildren(object, className)", &LuaHelper::GetComponentInChildren)
        .Function("GetComponentsInChildren(object, className)", &LuaHelper::GetComponentsInChildren)
        .Function("GetAllChild(object)", &LuaHelper::GetAllChild)
        .Function("ObjectIsExisted(object)", [](const lua::Value& object) { return object.IsLiveObject(); })
        .Function("Action(callback)", &AsCallback)
        .Function("VoidDelegate(callback)", &AsCallback)
        .Function("BoolDelegate(callback)", &AsCallback)
        .Function("BachDelegate(callback)", &AsCallback)
        .Function("EventVoidDelegate(callback)", &AsCallback)
        .Function("VoidDelegateFromLuaFunction(callback)", &AsCallback)
        .Function("DoLuaString(text)", [](std::string_view text) { LuaScriptMgr::Instance().DoString(text); })
        .Function("PrintLuaTraceBack", [] { LuaScriptMgr::Instance().CallLuaFunction("PrintDebugTrace"); })
        .Function("GetStringWidth(text, fontSize, bold, italic)", &LuaHelper::GetStringWidth)
        .Function("GetEngineVersion", [] { return Version::ENGINE_VERSION; })
        .Function("GetMemoryVail", &Engine3DHelper::get_memory_vail)
        .Function("ClearLuaPak", [] { LuaLoader::Instance().ClearLuaPak(); })
        .Function("SetGCDelayTime(seconds)", &MemoryPolicy::SetGCDelayTime)
        .Function("SetGCWeightThreshold(threshold)", &MemoryPolicy::SetGCWeightThreshold)
        .Function("UnloadUnusedAssets", &LuaHelper::UnloadUnusedAssets);
}

void StaticCommondWrap(lua::State& lua) {
    // The two `AddComponent` entries share a name and differ in their first argument, a scene
    // object or a transform. The second passes on the transform's scene object, so both follow the
    // same lookup and raise the same error for an unknown class. `AddBoxCollider` and `AddCamera`
    // fix the class at compile time and need no lookup by name.
    lua.Library("StaticCommond")
        .Function("AddComponent(object, className)", &AddComponentByName)
        .Function("AddComponent(at, name)",
                  [](Transform& at, std::string_view name) { return AddComponentByName(at.GetSceneObject(), name); })
        .Function("AddBoxCollider(object)", [](SceneObject& object) { return object.AddComponent<BoxCollider>(); })
        .Function("AddCamera(object)", [](SceneObject& object) { return object.AddComponent<Camera>(); });
}

void UtilScriptPathsWrap(lua::State& lua) {
    // `LuaPath` is wrapped in a lambda because it is called on the loader's instance, while the
    // other two entries are free functions and can be passed by address.
    lua.Library("Util")
        .Function("LuaPath(name)", [](std::string_view name) { return LuaLoader::Instance().LuaPath(name); })
        .Function("AddSearchPath", &AddWritableSearchPath)
        .Function("GetLuaScriptPath", &GetLuaScriptPath);
}

}  // namespace vyr
