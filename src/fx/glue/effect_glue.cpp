/*
 * Registers the effect players, their build records, the pool of scene effects and the effect
 * manager as Lua classes. Each wrap function takes the Lua state and describes its classes in
 * chains of builder calls. What scene and attached effects have in common comes from one template,
 * to whose builder each of the two wrappers adds its own members. Members that suit a script as
 * they are get bound by pointer; elsewhere a lambda picks an overload, fills in defaults or
 * converts a value.
 */
#include "client/core/script/lua_script_mgr.h"
#include "foundation/glue/singleton_glue.h"
#include "fx/components/camera_facing_billboard.h"
#include "fx/effects/attached_fx.h"
#include "fx/effects/fx_manager.h"
#include "fx/effects/scene_fx.h"
#include "fx/glue/glue.h"
#include "fx/model/fx_model.h"
#include "platform/base/json.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/render/scene/camera.h"

namespace vyr {
namespace {

using Callback = lua::Function;
using Kind = SceneFx::SceneFxType;
using Name = std::string_view;

/// `SceneFx.mSuccessCallBack(f)`: by this wrapping `Create` tells the system's callback from the script's.
struct SuccessCallBack {
    SceneFx::mSuccessCallBack call;
};

/// The table in a slot that begins as an empty one.
lua::Table SlotTable(lua::Table& slot) {
    // The new table is stored through the reference before it is returned, so what a script puts
    // in it is still there at the next read.
    if (!slot) slot = LuaScriptMgr::Instance().State().NewTable();
    return slot;
}

/// The members that scene effects and attached effects share.
template <class T>
lua::ClassBuilder<T> PlayerClass(lua::State& lua, std::string_view name) {
    // The member pointers are taken from `T`, so `SceneFx` gets its own `Reset`, `Clear` and
    // `Dispose`. The builder is returned so that the caller can go on with the chain.
    return lua.Class<T>(name)
        .template Constructor<>()
        .Method("Reset", &T::Reset)
        .Method("Dispose", &T::Dispose)
        .Method("Clear", &T::Clear)
        .Method("IsTimeOut", &T::IsTimeOut)
        .WhenDead("IsTimeOut", true)
        .Method("SetRotateZ(angle)", &T::SetRotateZ)
        .Method("SetAbsoluteZ(angle)", &T::SetAbsoluteZ)
        .Method("LookAtTarget(target, onlyParent)", &T::LookAtTarget)
        .Method("SetLightningEffect(to)", [](T& fx, Vector3 to) { fx.SetLightningEffect(to); })
        .Method("SetLightningEffect(to, offset)",
                [](T& fx, Transform* to, Vector3 offset) { fx.SetLightningEffect(to, offset); })
        .Method("SetLightningEffect(to, color, width, segments, noise)",
                [](T& fx, Vector3 to, Color color, float width, int segments, float noise) {
                    // The lambda's parameter types pick the overload, as a bare
                    // `&T::SetLightningEffect` would be ambiguous. The end is a point here, and a
                    // `Transform` in the forms that take an offset.
                    fx.SetLightningEffect(to, color, width, segments, noise);
                })
        .Method("SetLightningEffect(to, offset, color, width, segments, noise)",
                [](T& fx, Transform* to, Vector3 offset, Color color, float width, int segments, float noise) {
                    fx.SetLightningEffect(to, offset, color, width, segments, noise);
                })
        .Method("SetHideObject(hide)", &T::SetHideObject)
        .Method("GetSceneobject", &T::GetSceneobject)
        .Method("SetLayer(layer)", &T::SetLayer)
        .Method("EnableEmission(flag)", &T::EnableEmission)
        .Method("Pause", &T::Pause)
        .Method("Resume", &T::Resume);
}

}  // namespace

void FxStickModeWrap(lua::State& lua) {
    // `Clone` copies its argument into the record it is called on and returns nothing. `Reset`
    // leaves the mode at `Unknown`, while a newly constructed record has `Spawn` and no bone name,
    // so a reused record differs from a new one until `Set` is called.
    lua.Class<FxStickMode>("FxStickMode")
        .Constructor<>()
        .Method("Set(mode, boneName, offset)", &FxStickMode::Set)
        .Method("Clone(other)", &FxStickMode::Clone)
        .Method("Reset", &FxStickMode::Reset)
        .Field("Mode", &FxStickMode::Mode)
        .Field("BoneName", &FxStickMode::BoneName)
        .Field("Offset", &FxStickMode::Offset);
}

void AttachFxBuildInfoWrap(lua::State& lua) {
    using Info = AttachFxBuildInfo;
    // A script fills this record field by field and passes it to `AttachedFX.Create` as
    // `buildInfo`, in place of a long argument list.
    lua.Class<Info>("AttachFxBuildInfo")
        .Constructor<>()
        .Method("Reset", &Info::Reset)
        .Field("PSName", &Info::PSName)
        .Field("StickMode", &Info::StickMode)
        .Field("FxType", &Info::FxType)
        .Field("PlayDelay", &Info::PlayDelay)
        .Field("PlayForwardTime", &Info::PlayForwardTime)
        .Field("BreakTime", &Info::BreakTime)
        .Field("FxWeight", &Info::FxWeight)
        .Field("SucCallBack", &Info::SucCallBack)
        .Field("ForceCreate", &Info::ForceCreate)
        .Field("IgnoreCount", &Info::IgnoreCount)
        .Field("IsMainRole", &Info::IsMainRole);
}

void AttachedFXWrap(lua::State& lua) {
    // `mStaticBuildInfo()` is called here, at registration, and the address of the record that it
    // returns is bound, so scripts work on that very record and not on a copy.
    PlayerClass<AttachedFX>(lua, "AttachedFX")
        .Method("Update(parent)", &AttachedFX::Update)
        .Method("Create(parent, buildInfo)", &AttachedFX::Create)
        .Method("TryStartPlay(parent)", &AttachedFX::TryStartPlay)
        .StaticField("mStaticBuildInfo", &AttachedFX::mStaticBuildInfo());
}

void SceneFxWrap(lua::State& lua) {
    // Registered without members: to a script this is an opaque value, which it gets from
    // `SceneFx.mSuccessCallBack(call)` and passes to `Create` or assigns to `mSuccCallBack`.
    lua.Class<SuccessCallBack>("SceneFx_mSuccessCallBack");
    PlayerClass<SceneFx>(lua, "SceneFx")
        .Method("Update", &SceneFx::Update)
        .Method("Create(name, pos, kind, weight, onSuccess, onDestroy, force, ignoreCount, mainRole)",
                [](SceneFx& fx, Name name, Vector3 pos, Kind kind, FxWeight weight, std::optional<Callback> on_success,
                   std::optional<Callback> on_destroy, std::optional<bool> force, std::optional<bool> ignore_count,
                   std::optional<bool> main_role) {
                    // A lambda does not see the default arguments of `SceneFx::Create`, so they
                    // are repeated here and must change together with the header. With `force`
                    // true and the rest left out, the creation is forced but still counted.
                    fx.Create(name, pos, kind, weight, on_success.value_or(nullptr), on_destroy.value_or(nullptr),
                              force.value_or(false), ignore_count.value_or(false), main_role.value_or(false));
                })
        .Method("Create(name, pos, kind, weight, onSuccess)",
                [](SceneFx& fx, Name name, Vector3 pos, Kind kind, FxWeight weight, const SuccessCallBack& on_success) {
                    // This overload always forces the creation and never counts it. It stores the
                    // callback in `mSuccCallBack`, which is later called with the effect itself.
                    fx.Create(name, pos, kind, weight, on_success.call);
                })
        .Method("CreateSceneEffect(name, pos, type, weight, sucCallBack, destroyCallBack)", &SceneFx::CreateSceneEffect)
        .Method("CreateMainRoleEffect(name, pos, type, weight, sucCallBack, destroyCallBack, forceCreate, ignoreCount)",
                &SceneFx::CreateMainRoleEffect)
        .Method("Destroy", &SceneFx::Destroy)
        .WhenDead("Destroy")
        .Method("Play", &SceneFx::Play)
        .Method("CalcTimeOut", &SceneFx::CalcTimeOut)
        .Method("SetPosition(x, y, z)", [](SceneFx& fx, float x, float y, float z) { fx.SetPosition(x, y, z); })
        .Method("SetPosition(v)", [](SceneFx& fx, Vector3 v) { fx.SetPosition(v); })
        .Method("GetPosition", &SceneFx::GetPosition)
        .Method("SetStartSize(size)", &SceneFx::SetStartSize)
        .Function("mSuccessCallBack(call)",
                  [](SceneFx::mSuccessCallBack call) { return SuccessCallBack{std::move(call)}; })
        .Property(
            "mSuccCallBack", [](const SceneFx& fx) { return fx.mSuccCallBack; },
            [](SceneFx& fx, const lua::Value& value) {
                // The wrapped form is tried first, then a plain function. Nil clears the callback,
                // and a value that is none of these is refused before the old callback is touched.
                const auto wrapped = value.As<SuccessCallBack>();
                const auto call = wrapped ? wrapped->call : value.As<SceneFx::mSuccessCallBack>();
                if (!call && !value.IsNil()) throw Error("expected a function");
                fx.mSuccCallBack = call.value_or(nullptr);
            });
}

void CSceneFxManagerWrap(lua::State& lua) {
    // A script rents a record with `CreateSceneFx`, starts it with `Create` and ends it with
    // `Destroy` or `DestroySceneFx`. A record that the script constructs itself is not rented from
    // the pool, so `DestroySceneFx` ignores it and its effect must be ended by its own `Destroy`
    // or `Clear`.
    lua.Class<CSceneFxManager>("CSceneFxManager")
        .Base("Singleton_CSceneFxManager")
        .Method("CreateSceneFx", &CSceneFxManager::CreateSceneFx)
        .Method("DestroySceneFx(sfx)", &CSceneFxManager::DestroySceneFx);
}

void Singleton_CSceneFxManagerWrap(lua::State& lua) {
    // This name must stay equal to the string that `CSceneFxManagerWrap` passes to `Base`.
    SingletonWrap<CSceneFxManager>(lua, "Singleton_CSceneFxManager");
}

void FxManagerWrap(lua::State& lua) {
    lua.Class<EffectDependInfo>("EffectDependInfo").Field("m_ResourcesInfo", &EffectDependInfo::m_ResourcesInfo);
    // `matABDic` and `pngABDic` are read through `SlotTable`, so a script can index them before
    // anything has been stored there.
    lua.Class<FxManager>("FxManager")
        .Base("Singleton_FxManager")
        .Method(
            "PreLoadFxTemplate(name, sucCallBack, createWeight, loadPrefabDirectly, isMainRoleNeedInstance, "
            "isMainRoleEffect)",
            &FxManager::PreLoadFxTemplate)
        .Method("PreLoadFxTemplate(name, onLoaded, weight, direct)",
                [](FxManager& manager, const std::string& name, Callback on_loaded, FxWeight weight, bool direct) {
                    // Leaves the two main-role parameters to their C++ defaults, which a member
                    // pointer cannot supply.
                    return manager.PreLoadFxTemplate(name, std::move(on_loaded), weight, direct);
                })
        .Method("PreInstanceMainRoleFx(name, sucCallBack, createWeight, loadPrefabDirectly, isMainRoleNeedInstance)",
                &FxManager::PreInstanceMainRoleFx)
        .Method("ClearMainRoleSceneObjectsPool", &FxManager::ClearMainRoleSceneObjectsPool)
        .Function("GetFxPoolByLoaderUrl(url)", &FxManager::GetFxPoolByLoaderUrl)
        .Function("getMainAsset(bundle)", &FxManager::getMainAsset)
        .Field("FakeSceneObjectName", &FxManager::FakeSceneObjectName)
        .Property(
            "matABDic", [](FxManager& manager) { return SlotTable(manager.matABDic); },
            [](FxManager& manager, lua::Table table) { manager.matABDic = std::move(table); })
        .Property(
            "pngABDic", [](FxManager& manager) { return SlotTable(manager.pngABDic); },
            [](FxManager& manager, lua::Table table) { manager.pngABDic = std::move(table); })
        .Property("materialDataDic", [](const FxManager&) { return lua::Table(); })
        .StaticField("FxdependInfo", &FxManager::FxdependInfo)
        .StaticField("MatdependInfo", &FxManager::MatdependInfo)
        .StaticField("mIsOnlyChangeSceneRelease", &FxManager::mIsOnlyChangeSceneRelease)
        .StaticField("initMaterialData", &FxManager::initMaterialData)
        .StaticField("MatName", &FxManager::MatName)
        .StaticProperty("PathURL", &FxManager::PathURL);
}

void Singleton_FxManagerWrap(lua::State& lua) {
    SingletonWrap<FxManager>(lua, "Singleton_FxManager");
}

void FxManager_EffectMatDependInfoWrap(lua::State& lua) {
    using Info = FxManager::EffectMatDependInfo;
    // The record holds JSON text, and each read parses it into a new table. A change to that table
    // does not reach the record: a script must read it, change it and assign it back, which writes
    // the whole text anew.
    lua.Class<Info>("EffectMatDependInfo")
        .Constructor<>()
        .Property(
            "m_ResourcesInfo", [](const Info& info) { return ParseJson(info.m_ResourcesInfo); },
            [](Info& info, const Json& table) { info.m_ResourcesInfo = WriteJson(table); });
}

void CameraFacingBillboardWrap(lua::State& lua) {
    lua.Class<CameraFacingBillboard>("CameraFacingBillboard")
        .Field("cameraToLookAt", &CameraFacingBillboard::cameraToLookAt);
}

}  // namespace vyr
