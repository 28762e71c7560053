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

// Gives scripts the visual record. The quoted names are what scripts call, so renaming a C++
// member leaves scripts working as long as its text here stays.
void VisualPropertyInfoWrap(lua::State& lua) {
    using Info = VisualPropertyInfo;
    // The properties are given a getter and no setter: scripts change the record through the `set`
    // methods and `addPartElement`. The last four entries use `Function` instead of `Method` and
    // belong to the class, not to one record, which is why `MergeVisualInfo` names both of its
    // records as arguments.
    lua.Class<Info>("VisualPropertyInfo")
        .Constructor(NewWithoutArguments<Info, "VisualPropertyInfo">, "args")
        .Method("addPartElement(partName, meshName, materialName)", &Info::addPartElement)
        .Method("setBoneName(boneName)", &Info::setBoneName)
        .Method("setBoneAndAnim(boneName, animName)", &Info::setBoneAndAnim)
        .Method("setPrefabName(prefabName)", &Info::setPrefabName)
        .Method("setUseAbsolutePath(flag)", &Info::setUseAbsolutePath)
        .Method("getUseAbsolutePath", &Info::getUseAbsolutePath)
        .Method("setUseSubAnimRes", &Info::setUseSubAnimRes)
        .Method("SetRawRoleType(type)", &Info::SetRawRoleType)
        .Method("GetInfo", &Info::GetInfo)
        .Property("partCount", &Info::partCount)
        .Property("partName", &Info::partName)
        .Property("meshName", &Info::meshName)
        .Property("materialName", &Info::materialName)
        .Property("boneName", &Info::boneName)
        .Property("animName", &Info::animName)
        .Property("prefabName", &Info::prefabName)
        .Function("SetRawRoleRes(roleType, part, mesh, mat)", &Info::SetRawRoleRes)
        .Function("MergeVisualInfo(newInfo, oldInfo)", &Info::MergeVisualInfo)
        .Function("SetSubAnimNameList(names)", &Info::SetSubAnimNameList)
        .Function("GetSubAnimNameList", &Info::GetSubAnimNameList);
}

// Gives scripts the manager that creates and destroys portraits.
void AvatarManagerWrap(lua::State& lua) {
    // The base is given by its name as text, which must stay the same as the one that
    // `Singleton_AvatarManagerWrap` registers. The compiler does not notice if the two drift
    // apart.
    lua.Class<AvatarManager>("AvatarManager")
        .Base("Singleton_AvatarManager")
        .Method("CreateAvatar(entity, width, height, orsize, isClone)", &AvatarManager::CreateAvatar)
        .Method("DestroyAvatar(avatar)", &AvatarManager::DestroyAvatar)
        .Method("Clear", &AvatarManager::Clear);
}

// Registers the base class that `AvatarManagerWrap` refers to, for the same C++ type.
void Singleton_AvatarManagerWrap(lua::State& lua) {
    SingletonWrap<AvatarManager>(lua, "Singleton_AvatarManager");
}

// Gives scripts a single portrait, which they can also construct themselves.
void MyAvatarWrap(lua::State& lua) {
    // The types and the quoted argument names are two lists in the same order, kept in step by
    // hand: width and height are whole numbers, `orsize` is a fraction.
    // `AvatarManager.CreateAvatar` lists the same arguments without the position, so the numbers
    // stand one place earlier there.
    lua.Class<MyAvatar>("MyAvatar")
        .Constructor<ModelData&, Vector3, int, int, float, bool>("entity, position, width, height, orsize, isClone")
        .Method("SetUiSprite(uiSprite, isDrag)", &MyAvatar::SetUiSprite)
        .Method("CreateAvatarPreview(uiSprite)", &MyAvatar::CreateAvatarPreview)
        .Method("SetBoxColliderInfo(center, size)", &MyAvatar::SetBoxColliderInfo)
        .Method("GetEventListener", &MyAvatar::GetEventListener)
        .Method("OnPress(object, pressed)", &MyAvatar::OnPress)
        .Method("OnDrag(go, delta)", &MyAvatar::OnDrag)
        .Method("ReverseRotate(reverse)", &MyAvatar::ReverseRotate)
        .Method("SetAvatarAnimation(aniName, mode)", &MyAvatar::SetAvatarAnimation)
        .Method("RefreshAvatar", &MyAvatar::RefreshAvatar)
        .Method("SetCameraPosition(offset)", &MyAvatar::SetCameraPosition)
        .Method("SetCameraArg(offset, eulerAngle, farclip)", &MyAvatar::SetCameraArg)
        .Method("SetActive(flag)", &MyAvatar::SetActive)
        .Method("Destroy", &MyAvatar::Destroy)
        .Method("DestroyFromMgr", &MyAvatar::DestroyFromMgr)
        .Method("Clear", &MyAvatar::Clear);
}

// Gives scripts the projected shadow. No constructor is registered: `CreateProjectShadow` is the
// entry that makes one.
void CharacterShadowWrap(lua::State& lua) {
    // Unlike the properties of `VisualPropertyInfo`, these two have a setter as well, so scripts
    // can assign to them. The argument names in the texts do not affect the binding; the order
    // comes from the C++ signature, which matters for the six numbers of `SetArg`.
    lua.Class<CharacterShadow>("CharacterShadow")
        .Function("CreateProjectShadow", &CharacterShadow::CreateProjectShadow)
        .Method("SetActive(flag)", &CharacterShadow::SetActive)
        .Method("SetTarget(target, targetOffset, forward)", &CharacterShadow::SetTarget)
        .Method("SetArg(orthoSize, castDis, lightness, texSize, offsetX, offsetY)", &CharacterShadow::SetArg)
        .Property("ShadowCullingMask", &CharacterShadow::ShadowCullingMask, &CharacterShadow::SetShadowCullingMask)
        .Property("ProjectIgnoreLayer", &CharacterShadow::ProjectIgnoreLayer, &CharacterShadow::SetProjectIgnoreLayer);
}

}  // namespace vyr
