/*
 * Makes entity models, their clip callbacks and the turntable component available to scripts.
 * `ModelData` is registered through one class builder that passes through five functions, each
 * adding the methods of one subject. Most entries bind a member directly, so its C++ signature
 * decides what a script must pass; a lambda stands where the script's call differs from the member
 * or where the member has overloads.
 */
#include "actors/animation/display_models.h"
#include "actors/glue/glue.h"
#include "actors/model/model_data.h"
#include "actors/spawn/visual_property_info.h"
#include "fx/effects/attached_fx.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

using ModelClass = lua::ClassBuilder<ModelData>;

// Adds construction, destruction, the change of looks and the getters for identity and scene
// objects.
void DeclareLife(ModelClass& model) {
    // The constructor takes no arguments, so a script starts with a bare model. `Destroy` accepts
    // a call without its argument and then passes true: `Destroy()` equals `Destroy(true)`, and
    // only an explicit false passes false. `WhenDead` refers to the method by its bare name,
    // without the argument list.
    model.Constructor<>()
        .Method("Destroy(cache)",
                [](ModelData& self, std::optional<bool> cache) { self.Destroy(cache.value_or(true)); })
        .WhenDead("Destroy")
        .Method("UseBackNormalRes(callBack)", &ModelData::UseBackNormalRes)
        .Method("ChangeElement(visual, callback)", &ModelData::ChangeElement)
        .Method("GetId", &ModelData::GetId)
        .Method("GetSceneKey", &ModelData::GetSceneKey)
        .Method("GetEntityType", &ModelData::GetEntityType)
        .Method("GetInstance", &ModelData::GetInstance)
        .Method("GetInstanceObj", &ModelData::GetInstanceObj)
        .Method("GetTransform", &ModelData::GetTransform);
}

// Adds position, direction, binding to other models, bounds and layer. Mind the order of
// coordinates: `SetPosition(1, 2, 3)` means z = 1, y = 2, x = 3, whereas `SetLocalPosition` lists
// x first. `SmoothDir` is registered twice under one name, once for a direction vector and once
// for a yaw angle; the lambdas pick the overload by their parameter type, which the bare member
// name could not do.
void DeclarePlacement(ModelClass& model) {
    // The first number is the world's z and the last its x, as `ModelData::SetPosition` takes them.
    model.Method("SetPosition(z, y, x)", [](ModelData& self, float x, float y, float z) { self.SetPosition(x, y, z); })
        .Method("SetPositionByDistance(distance)", &ModelData::SetPositionByDistance)
        .Method("SetLocalPosition(x, y, z)", &ModelData::SetLocalPosition)
        .Method("GetPosition", &ModelData::GetPosition)
        .Method("SetScale(scale)", &ModelData::SetScale)
        .Method("SmoothDir(dir)", [](ModelData& self, Vector3 dir) { self.SmoothDir(dir); })
        .Method("SmoothDir(yaw)", [](ModelData& self, float yaw) { self.SmoothDir(yaw); })
        .Method("ImmediateDir(dir)", &ModelData::ImmediateDir)
        .Method("SetSmoothRotateSpeed(speed)", &ModelData::SetSmoothRotateSpeed)
        .Method("SetRotateZ(angle)", &ModelData::SetRotateZ)
        .Method("SetRotateByEuler(angles)", &ModelData::SetRotateByEuler)
        .Method("SetLocalRotate(angles)", &ModelData::SetLocalRotate)
        .Method("GetForwardDir", &ModelData::GetForwardDir)
        .Method("GetWantedEulerAngle", &ModelData::GetWantedEulerAngle)
        .Method("GetWantDir", &ModelData::GetWantDir)
        .Method("BindMount(mount, offset)", &ModelData::BindMount)
        .Method("UnBindMount", &ModelData::UnBindMount)
        .Method("BindModel(mode, model)", &ModelData::BindModel)
        .Method("UnBindModel", &ModelData::UnBindModel)
        .Method("AttachObject(mode, go)", &ModelData::AttachObject)
        .Method("GetBoneByName(boneName)", &ModelData::GetBoneByName)
        .Method("SetBoundsCenter(center)", &ModelData::SetBoundsCenter)
        .Method("SetBoundsSize(size)", &ModelData::SetBoundsSize)
        .Method("GetBoundsSize", &ModelData::GetBoundsSize)
        .Method("GetModelHeight", &ModelData::GetModelHeight)
        .Method("SetLayer(layer)", &ModelData::SetLayer)
        .Method("ChangeToPhysicWorld", &ModelData::ChangeToPhysicWorld)
        .Method("ChangeToNormalWorld", &ModelData::ChangeToNormalWorld);
}

// Adds visibility, materials and components.
void DeclareAppearance(ModelClass& model) {
    // The `ChangeMaterial...` entries for texture, colour, number and texture placement take the
    // name of the shader property first; those for shader and alpha take only the new value.
    model.Method("SetHideObject(hide)", &ModelData::SetHideObject)
        .Method("SetAutoUpdateMaterial", &ModelData::SetAutoUpdateMaterial)
        .Method("UpdateMaterial", &ModelData::UpdateMaterial)
        .Method("ChangeMaterial(materialAsset)", &ModelData::ChangeMaterial)
        .Method("SetNormalEffect", &ModelData::SetNormalEffect)
        .Method("ChangeMaterialShader(shader)", &ModelData::ChangeMaterialShader)
        .Method("ChangeMaterialTexture(property, texture)", &ModelData::ChangeMaterialTexture)
        .Method("ChangeMaterialColor(property, color)", &ModelData::ChangeMaterialColor)
        .Method("ChangeMaterialAlpha(value)", &ModelData::ChangeMaterialAlpha)
        .Method("ChangeMaterialFloat(property, value)", &ModelData::ChangeMaterialFloat)
        .Method("ChangeMaterialTextureArg(property, scale, offset)", &ModelData::ChangeMaterialTextureArg)
        .Method("GetPartElementMat(keyName)", &ModelData::GetPartElementMat)
        .Method("GetAllElementMat", &ModelData::GetAllElementMat)
        .Method("AddComponent(name, removeOld)", &ModelData::AddComponent);
}

// Adds playback, speed, clip lengths and clip callbacks.
void DeclareAnimation(ModelClass& model) {
    // The order differs from `AnimManager::PlayAnimation`: here the wrap mode comes second and the
    // start time last, and the speed has its own method. For `RegisterAnimCallback`, the values of
    // the mode are those that `ModelData_AnimCBObjectWrap` registers as `AnimCBMode`.
    model.Method("SetAnimation(animName, wrapMode, type, startTime)", &ModelData::SetAnimation)
        .Method("PlayAnimation(animName)", &ModelData::PlayAnimation)
        .Method("SetBornAnimName(animName)", &ModelData::SetBornAnimName)
        .Method("PauseAnimation", &ModelData::PauseAnimation)
        .Method("ResumeAnimation", &ModelData::ResumeAnimation)
        .Method("SetAnimationSpeed(speed)", &ModelData::SetAnimationSpeed)
        .Method("GetAnimateLength(animName)", &ModelData::GetAnimateLength)
        .Method("SetAnimateCrossFade(animName, length)", &ModelData::SetAnimateCrossFade)
        .Method("RegisterAnimCallback(animName, callback, mode, time)", &ModelData::RegisterAnimCallback);
}

// Adds attached effects, highlights, shadow, trails and shattering.
void DeclareEffects(ModelClass& model) {
    // Flash, head light, motion ghost and weapon trail come as pairs of open and close, and the
    // constant and flashing highlights as pairs of on and off. The circle shadow has one entry
    // with a flag instead, and `OnceHighLight` has no counterpart.
    model.Method("AttachFx(buildInfo)", &ModelData::AttachFx)
        .Method("RemoveAnimFx", &ModelData::RemoveAnimFx)
        // An effect that was removed already is one that is not found.
        .Method("RemoveDynamicFx(fx)",
                [](ModelData& self, lua::OrGone<AttachedFX> fx) { return self.RemoveDynamicFx(fx); })
        .Method("RemoveStaticFx(fx)",
                [](ModelData& self, lua::OrGone<AttachedFX> fx) { return self.RemoveStaticFx(fx); })
        .Method("RemoveAllAttachedFX", &ModelData::RemoveAllAttachedFX)
        .Method("HideAllAttachedFx(hide)", &ModelData::HideAllAttachedFx)
        .Method("OpenFlashEffect(src, dst, frequency)", &ModelData::OpenFlashEffect)
        .Method("CloseFlashEffect", &ModelData::CloseFlashEffect)
        .Method("SetBlinkEffect(duration, toIntensity)", &ModelData::SetBlinkEffect)
        .Method("SetFadeOutEffect(delay, duration, autoDestroy)", &ModelData::SetFadeOutEffect)
        .Method("OpenHeadLight(size, intensity, farClip)", &ModelData::OpenHeadLight)
        .Method("CloseHeadLight", &ModelData::CloseHeadLight)
        .Method("OpenCircleShadow(flag)", &ModelData::OpenCircleShadow)
        .Method("OpenMotionGhost", &ModelData::OpenMotionGhost)
        .Method("CloseMotionGhost", &ModelData::CloseMotionGhost)
        .Method("OpenWeaponTrail", &ModelData::OpenWeaponTrail)
        .Method("CloseWeaponTrail", &ModelData::CloseWeaponTrail)
        .Method("SetEnableShatter(generationLimit, cuts, fillcut)", &ModelData::SetEnableShatter)
        .Method("TriggerShatter", &ModelData::TriggerShatter)
        .Method("ConstantHighLightOn(color)", &ModelData::ConstantHighLightOn)
        .Method("ConstantHighLightOff", &ModelData::ConstantHighLightOff)
        .Method("FlashHighLightOn(c1, c2, freq)", &ModelData::FlashHighLightOn)
        .Method("FlashHighLightOff", &ModelData::FlashHighLightOff)
        .Method("OnceHighLight(color)", &ModelData::OnceHighLight);
}

}  // namespace

void ModelDataWrap(lua::State& lua) {
    // Scripts can hold the wrapper that `GetInstance` gives, but it has no members for them.
    lua.Class<Instance>("Instance");
    // One builder goes by reference through all five functions, so their methods end up in the
    // same class. A new method belongs in the function for its subject; a name that is already
    // used there needs the care that `SmoothDir` takes.
    ModelClass model = lua.Class<ModelData>("ModelData");
    DeclareLife(model);
    DeclarePlacement(model);
    DeclareAppearance(model);
    DeclareAnimation(model);
    DeclareEffects(model);
}

// Registers the constants and the record for clip callbacks.
void ModelData_AnimCBObjectWrap(lua::State& lua) {
    // The values 0 and 1 are also the fractions of a clip at its start and end, the unit of
    // `anim_time`: `AnimationBase::AddEvent` turns 1 into the clip's full length.
    lua.Library("AnimCBTime").Constant("AnimStart", AnimCBTime::AnimStart).Constant("AnimEnd", AnimCBTime::AnimEnd);
    lua.Library("AnimCBMode")
        .Constant("AnimCBNone", AnimCBMode::AnimCBNone)
        .Constant("AnimCBOnce", AnimCBMode::AnimCBOnce)
        .Constant("AnimCBLoop", AnimCBMode::AnimCBLoop);
    // A new object has the mode `AnimCBNone` and time 0, so it stays silent until a script sets
    // another mode. `AnimationCallback::AddCallback` takes the record by value, so later changes
    // to the script's object do not reach the one stored there.
    lua.Class<AnimCBObject>("AnimCBObject")
        .Constructor<>()
        .Field("anim_name", &AnimCBObject::anim_name)
        .Field("anim_time", &AnimCBObject::anim_time)
        .Field("anim_mode", &AnimCBObject::anim_mode)
        .Field("lua_callback", &AnimCBObject::lua_callback)
        .Field("key", &AnimCBObject::key);
}

// Exposes the turntable component without a constructor.
void ModelRotateHelpWrap(lua::State& lua) {
    // The methods and the fields reach the same two variables: `SetRotateSpeed(5)` and assigning 5
    // to `mRotateSpeed` have the same effect, from the next update on.
    lua.Class<ModelRotateHelp>("ModelRotateHelp")
        .Method("SetRotateSpeed(speed)", &ModelRotateHelp::SetRotateSpeed)
        .Method("EnableRotate(flag)", &ModelRotateHelp::EnableRotate)
        .Field("mRotateSpeed", &ModelRotateHelp::mRotateSpeed)
        .Field("mSwitch", &ModelRotateHelp::mSwitch);
}

}  // namespace vyr
