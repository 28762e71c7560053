// What an entity looks like, and where else it is seen: the visual record, portraits and the projected shadow.

#include "actors/glue/glue.h"
#include "actors/model/model_data.h"
#include "actors/portraits/avatar_manager.h"
#include "actors/portraits/my_avatar.h"
#include "actors/shadow/character_shadow.h"
#include "actors/spawn/visual_property_info.h"
#include "foundation/glue/singleton_glue.h"
#include "online/glue/glue_support.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/sprites/ui_sprite.h"

namespace vyr {

void VisualPropertyInfoWrap(lua::State& lua) {
    using Info = VisualPropertyInfo;
    lua.Class<Info>("VisualPropertyInfo")
        .Constructor([](const lua::Args& args) { return NewWithoutArguments<Info>("VisualPropertyInfo", args); })
        .Method("addPartElement", &Info::addPartElement)
        .Method("setBoneName", &Info::setBoneName)
        .Method("setBoneAndAnim", &Info::setBoneAndAnim)
        .Method("setPrefabName", &Info::setPrefabName)
        .Method("setUseAbsolutePath", &Info::setUseAbsolutePath)
        .Method("getUseAbsolutePath", &Info::getUseAbsolutePath)
        .Method("setUseSubAnimRes", &Info::setUseSubAnimRes)
        .Method("SetRawRoleType", &Info::SetRawRoleType)
        .Method("GetInfo", &Info::GetInfo)
        .Property("partCount", &Info::partCount)
        .Property("partName", &Info::partName)
        .Property("meshName", &Info::meshName)
        .Property("materialName", &Info::materialName)
        .Property("boneName", &Info::boneName)
        .Property("animName", &Info::animName)
        .Property("prefabName", &Info::prefabName)
        .Function("SetRawRoleRes", &Info::SetRawRoleRes)
        .Function("MergeVisualInfo", &Info::MergeVisualInfo)
        .Function("SetSubAnimNameList", &Info::SetSubAnimNameList)
        .Function("GetSubAnimNameList", &Info::GetSubAnimNameList);
}

void AvatarManagerWrap(lua::State& lua) {
    lua.Class<AvatarManager>("AvatarManager")
        .Base("Singleton_AvatarManager")
        .Method("CreateAvatar", &AvatarManager::CreateAvatar)
        .Method("DestroyAvatar", &AvatarManager::DestroyAvatar)
        .Method("Clear", &AvatarManager::Clear);
}

void Singleton_AvatarManagerWrap(lua::State& lua) {
    SingletonWrap<AvatarManager>(lua, "Singleton_AvatarManager");
}

void MyAvatarWrap(lua::State& lua) {
    lua.Class<MyAvatar>("MyAvatar")
        .Constructor<ModelData&, Vector3, int, int, float, bool>()
        .Method("SetUiSprite", &MyAvatar::SetUiSprite)
        .Method("CreateAvatarPreview", &MyAvatar::CreateAvatarPreview)
        .Method("SetBoxColliderInfo", &MyAvatar::SetBoxColliderInfo)
        .Method("GetEventListener", &MyAvatar::GetEventListener)
        .Method("OnPress", &MyAvatar::OnPress)
        .Method("OnDrag", &MyAvatar::OnDrag)
        .Method("ReverseRotate", &MyAvatar::ReverseRotate)
        .Method("SetAvatarAnimation", &MyAvatar::SetAvatarAnimation)
        .Method("RefreshAvatar", &MyAvatar::RefreshAvatar)
        .Method("SetCameraPosition", &MyAvatar::SetCameraPosition)
        .Method("SetCameraArg", &MyAvatar::SetCameraArg)
        .Method("SetActive", &MyAvatar::SetActive)
        .Method("Destroy", &MyAvatar::Destroy)
        .Method("DestroyFromMgr", &MyAvatar::DestroyFromMgr)
        .Method("Clear", &MyAvatar::Clear);
}

void CharacterShadowWrap(lua::State& lua) {
    lua.Class<CharacterShadow>("CharacterShadow")
        .Function("CreateProjectShadow", &CharacterShadow::CreateProjectShadow)
        .Method("SetActive", &CharacterShadow::SetActive)
        .Method("SetTarget", &CharacterShadow::SetTarget)
        .Method("SetArg", &CharacterShadow::SetArg)
        .Property("ShadowCullingMask", &CharacterShadow::ShadowCullingMask, &CharacterShadow::SetShadowCullingMask)
        .Property("ProjectIgnoreLayer", &CharacterShadow::ProjectIgnoreLayer, &CharacterShadow::SetProjectIgnoreLayer);
}

}  // namespace vyr
