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

void DeclareLife(ModelClass& model) {
    model.Constructor<>()
        .Method("Destroy", [](ModelData& self, std::optional<bool> cache) { self.Destroy(cache.value_or(true)); })
        .Method("UseBackNormalRes", &ModelData::UseBackNormalRes)
        .Method("ChangeElement", &ModelData::ChangeElement)
        .Method("GetId", &ModelData::GetId)
        .Method("GetSceneKey", &ModelData::GetSceneKey)
        .Method("GetEntityType", &ModelData::GetEntityType)
        .Method("GetInstance", &ModelData::GetInstance)
        .Method("GetInstanceObj", &ModelData::GetInstanceObj)
        .Method("GetTransform", &ModelData::GetTransform);
}

void DeclarePlacement(ModelClass& model) {
    model.Method("SetPosition", [](ModelData& self, float x, float y, float z) { self.SetPosition(x, y, z); })
        .Method("SetPositionByDistance", &ModelData::SetPositionByDistance)
        .Method("SetLocalPosition", &ModelData::SetLocalPosition)
        .Method("GetPosition", &ModelData::GetPosition)
        .Method("SetScale", &ModelData::SetScale)
        .Method("SmoothDir", [](ModelData& self, Vector3 dir) { self.SmoothDir(dir); })
        .Method("SmoothDir", [](ModelData& self, float yaw) { self.SmoothDir(yaw); })
        .Method("ImmediateDir", &ModelData::ImmediateDir)
        .Method("SetSmoothRotateSpeed", &ModelData::SetSmoothRotateSpeed)
        .Method("SetRotateZ", &ModelData::SetRotateZ)
        .Method("SetRotateByEuler", &ModelData::SetRotateByEuler)
        .Method("SetLocalRotate", &ModelData::SetLocalRotate)
        .Method("GetForwardDir", &ModelData::GetForwardDir)
        .Method("GetWantedEulerAngle", &ModelData::GetWantedEulerAngle)
        .Method("GetWantDir", &ModelData::GetWantDir)
        .Method("BindMount", &ModelData::BindMount)
        .Method("UnBindMount", &ModelData::UnBindMount)
        .Method("BindModel", &ModelData::BindModel)
        .Method("UnBindModel", &ModelData::UnBindModel)
        .Method("AttachObject", &ModelData::AttachObject)
        .Method("GetBoneByName", &ModelData::GetBoneByName)
        .Method("SetBoundsCenter", &ModelData::SetBoundsCenter)
        .Method("SetBoundsSize", &ModelData::SetBoundsSize)
        .Method("GetBoundsSize", &ModelData::GetBoundsSize)
        .Method("GetModelHeight", &ModelData::GetModelHeight)
        .Method("SetLayer", &ModelData::SetLayer)
        .Method("ChangeToPhysicWorld", &ModelData::ChangeToPhysicWorld)
        .Method("ChangeToNormalWorld", &ModelData::ChangeToNormalWorld);
}

void DeclareAppearance(ModelClass& model) {
    model.Method("SetHideObject", &ModelData::SetHideObject)
        .Method("SetAutoUpdateMaterial", &ModelData::SetAutoUpdateMaterial)
        .Method("UpdateMaterial", &ModelData::UpdateMaterial)
        .Method("ChangeMaterial", &ModelData::ChangeMaterial)
        .Method("SetNormalEffect", &ModelData::SetNormalEffect)
        .Method("ChangeMaterialShader", &ModelData::ChangeMaterialShader)
        .Method("ChangeMaterialTexture", &ModelData::ChangeMaterialTexture)
        .Method("ChangeMaterialColor", &ModelData::ChangeMaterialColor)
        .Method("ChangeMaterialAlpha", &ModelData::ChangeMaterialAlpha)
        .Method("ChangeMaterialFloat", &ModelData::ChangeMaterialFloat)
        .Method("ChangeMaterialTextureArg", &ModelData::ChangeMaterialTextureArg)
        .Method("GetPartElementMat", &ModelData::GetPartElementMat)
        .Method("GetAllElementMat", &ModelData::GetAllElementMat)
        .Method("AddComponent", &ModelData::AddComponent);
}

void DeclareAnimation(ModelClass& model) {
    model.Method("SetAnimation", &ModelData::SetAnimation)
        .Method("PlayAnimation", &ModelData::PlayAnimation)
        .Method("SetBornAnimName", &ModelData::SetBornAnimName)
        .Method("PauseAnimation", &ModelData::PauseAnimation)
        .Method("ResumeAnimation", &ModelData::ResumeAnimation)
        .Method("SetAnimationSpeed", &ModelData::SetAnimationSpeed)
        .Method("GetAnimateLength", &ModelData::GetAnimateLength)
        .Method("SetAnimateCrossFade", &ModelData::SetAnimateCrossFade)
        .Method("RegisterAnimCallback", &ModelData::RegisterAnimCallback);
}

void DeclareEffects(ModelClass& model) {
    model.Method("AttachFx", &ModelData::AttachFx)
        .Method("RemoveAnimFx", &ModelData::RemoveAnimFx)
        .Method("RemoveDynamicFx", &ModelData::RemoveDynamicFx)
        .Method("RemoveStaticFx", &ModelData::RemoveStaticFx)
        .Method("RemoveAllAttachedFX", &ModelData::RemoveAllAttachedFX)
        .Method("HideAllAttachedFx", &ModelData::HideAllAttachedFx)
        .Method("OpenFlashEffect", &ModelData::OpenFlashEffect)
        .Method("CloseFlashEffect", &ModelData::CloseFlashEffect)
        .Method("SetBlinkEffect", &ModelData::SetBlinkEffect)
        .Method("SetFadeOutEffect", &ModelData::SetFadeOutEffect)
        .Method("OpenHeadLight", &ModelData::OpenHeadLight)
        .Method("CloseHeadLight", &ModelData::CloseHeadLight)
        .Method("OpenCircleShadow", &ModelData::OpenCircleShadow)
        .Method("OpenMotionGhost", &ModelData::OpenMotionGhost)
        .Method("CloseMotionGhost", &ModelData::CloseMotionGhost)
        .Method("OpenWeaponTrail", &ModelData::OpenWeaponTrail)
        .Method("CloseWeaponTrail", &ModelData::CloseWeaponTrail)
        .Method("SetEnableShatter", &ModelData::SetEnableShatter)
        .Method("TriggerShatter", &ModelData::TriggerShatter)
        .Method("ConstantHighLightOn", &ModelData::ConstantHighLightOn)
        .Method("ConstantHighLightOff", &ModelData::ConstantHighLightOff)
        .Method("FlashHighLightOn", &ModelData::FlashHighLightOn)
        .Method("FlashHighLightOff", &ModelData::FlashHighLightOff)
        .Method("OnceHighLight", &ModelData::OnceHighLight);
}

}  // namespace

void ModelDataWrap(lua::State& lua) {
    // Scripts can hold the wrapper that `GetInstance` gives, but it has no members for them.
    lua.Class<Instance>("Instance");
    ModelClass model = lua.Class<ModelData>("ModelData");
    DeclareLife(model);
    DeclarePlacement(model);
    DeclareAppearance(model);
    DeclareAnimation(model);
    DeclareEffects(model);
}

void ModelData_AnimCBObjectWrap(lua::State& lua) {
    lua.Library("AnimCBTime").Constant("AnimStart", AnimCBTime::AnimStart).Constant("AnimEnd", AnimCBTime::AnimEnd);
    lua.Library("AnimCBMode")
        .Constant("AnimCBNone", AnimCBMode::AnimCBNone)
        .Constant("AnimCBOnce", AnimCBMode::AnimCBOnce)
        .Constant("AnimCBLoop", AnimCBMode::AnimCBLoop);
    lua.Class<AnimCBObject>("AnimCBObject")
        .Constructor<>()
        .Field("anim_name", &AnimCBObject::anim_name)
        .Field("anim_time", &AnimCBObject::anim_time)
        .Field("anim_mode", &AnimCBObject::anim_mode)
        .Field("lua_callback", &AnimCBObject::lua_callback)
        .Field("key", &AnimCBObject::key);
}

void ModelRotateHelpWrap(lua::State& lua) {
    lua.Class<ModelRotateHelp>("ModelRotateHelp")
        .Method("SetRotateSpeed", &ModelRotateHelp::SetRotateSpeed)
        .Method("EnableRotate", &ModelRotateHelp::EnableRotate)
        .Field("mRotateSpeed", &ModelRotateHelp::mRotateSpeed)
        .Field("mSwitch", &ModelRotateHelp::mSwitch);
}

}  // namespace vyr
