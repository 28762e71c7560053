#include "foundation/glue/glue.h"
#include "foundation/scene/compo_helper.h"
#include "foundation/scene/object_common.h"
#include "platform/base/error.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

std::vector<Component*> GetControl(SceneObject* obj, lua::Args args) {
    std::vector<std::string> names;
    for (const lua::Value& arg : args) {
        if (arg.IsNil()) throw Error("name {0} is nil", names.size() + 1);
        names.push_back(arg.ToString());
    }
    return ObjectCommon::GetControl(obj, names);
}

}  // namespace

void ObjectCommonWrap(lua::State& lua) {
    lua.Library("ObjectCommon")
        .StaticProperty("ObjectAssetPath", &ObjectCommon::ObjectAssetPath)
        .StaticProperty("PlayerAssetPath", &ObjectCommon::PlayerAssetPath)
        .StaticProperty("ObjectAnimationAssetPath", &ObjectCommon::ObjectAnimationAssetPath)
        .StaticProperty("PlayerAnimationAssetPath", &ObjectCommon::PlayerAnimationAssetPath)
        .Function("GetChild", [](SceneObject* go, std::string_view name,
                                 std::optional<bool>) { return ObjectCommon::GetChild(go, name); })
        .Function("GetControl", &GetControl)
        .Function("GetParentSceneObject", &ObjectCommon::GetParentSceneObject)
        .Function("GetChildRichLabel", &ObjectCommon::GetChildRichLabel)
        .Function("GetChildUILabel", &ObjectCommon::GetChildUILabel)
        .Function("GetChildUIButton", &ObjectCommon::GetChildUIButton)
        .Function("GetChildUISprite", &ObjectCommon::GetChildUISprite)
        .Function("GetAnchor", &ObjectCommon::GetAnchor)
        .Function("AddSlicedSpriteComponent", &ObjectCommon::AddSlicedSpriteComponent)
        .Function("SetActive", &ObjectCommon::SetActive)
        .Function("SetObjectAndChildrenLayer", &ObjectCommon::SetObjectAndChildrenLayer);
}

void CompoHelperWrap(lua::State& lua) {
    lua.Class<CompoHelper>("CompoHelper")
        .Function("sceneObjectDelegate", [](CompoHelper::sceneObjectDelegate callback) { return callback; })
        .Property("IsVisible", &CompoHelper::IsVisible)
        .Field("OnBecameVisibleDelete", &CompoHelper::OnBecameVisibleDelete)
        .Field("OnBecameInvisibleDelete", &CompoHelper::OnBecameInvisibleDelete)
        .Method("RigisterStartCall", &CompoHelper::RigisterStartCall)
        .Method("RigisterUpdateCall", &CompoHelper::RigisterUpdateCall)
        .Method("RigisterOnDestroy", &CompoHelper::RigisterOnDestroy)
        .Method("RigisterTriggerEnter", &CompoHelper::RigisterTriggerEnter)
        .Method("RigisterTriggerStay", &CompoHelper::RigisterTriggerStay)
        .Method("RigisterTriggerExit", &CompoHelper::RigisterTriggerExit)
        .Method("RigisterBecameVisibleCall", &CompoHelper::RigisterBecameVisibleCall)
        .Method("RigisterBecameInVisibleCall", &CompoHelper::RigisterBecameInVisibleCall);
    lua.SetGlobal("sceneObjectDelegate", lua.Find("CompoHelper.sceneObjectDelegate"));
}

}  // namespace vyr
