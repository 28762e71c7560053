/*
 * Exposes scene object lookups and the CompoHelper component class to Lua. ObjectCommon becomes a
 * library of static functions, most of them bound directly, while CompoHelper becomes a class
 * whose methods work on an instance and take script callbacks. The class also carries a delegate
 * function that is published a second time as a global.
 */
#include "foundation/glue/glue.h"
#include "foundation/scene/compo_helper.h"
#include "foundation/scene/object_common.h"
#include "platform/base/error.h"
#include "platform/lua/glue.h"

namespace vyr {
namespace {

// Scripts pass the names as loose trailing arguments, and they are gathered here into the one list
// that the lookup takes. With no names the list is empty and is still passed on.
std::vector<Component*> GetControl(SceneObject* obj, lua::Args args) {
    std::vector<std::string> names;
    for (const lua::Value& arg : args) {
        // Positions count from 1 and leave out the object: for GetControl(obj, "a", nil) one name
        // is already stored, so the error reads "name 2 is nil". The throw comes before the
        // lookup, so a bad list has no partial result.
        if (arg.IsNil()) throw Error("name {0} is nil", names.size() + 1);
        // Values that are not strings are turned into text, so a number can serve as a name.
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
        .Function("GetChild(go, name, includeSelf)",
                  [](SceneObject* go, std::string_view name, std::optional<bool>) {
                      // Calls with two and with three arguments give the same result, since the
                      // third value is not passed on.
                      return ObjectCommon::GetChild(go, name);
                  })
        .Function("GetControl(obj, args)", &GetControl)
        .Function("GetParentSceneObject(childObj, name)", &ObjectCommon::GetParentSceneObject)
        .Function("GetChildRichLabel(go, name)", &ObjectCommon::GetChildRichLabel)
        .Function("GetChildUILabel(go, name)", &ObjectCommon::GetChildUILabel)
        .Function("GetChildUIButton(go, name)", &ObjectCommon::GetChildUIButton)
        .Function("GetChildUISprite(go, name)", &ObjectCommon::GetChildUISprite)
        .Function("GetAnchor(go, name)", &ObjectCommon::GetAnchor)
        .Function("AddSlicedSpriteComponent(go, name)", &ObjectCommon::AddSlicedSpriteComponent)
        .Function("SetActive(gobj, active)", &ObjectCommon::SetActive)
        .Function("SetObjectAndChildrenLayer(gObj, layer)", &ObjectCommon::SetObjectAndChildrenLayer);
}

void CompoHelperWrap(lua::State& lua) {
    // The delegate function hands back the callback it was given, so a script may wrap a function
    // in it or pass the function bare.
    lua.Class<CompoHelper>("CompoHelper")
        .Function("sceneObjectDelegate(callback)", [](CompoHelper::sceneObjectDelegate callback) { return callback; })
        .Property("IsVisible", &CompoHelper::IsVisible)
        .Field("OnBecameVisibleDelete", &CompoHelper::OnBecameVisibleDelete)
        .Field("OnBecameInvisibleDelete", &CompoHelper::OnBecameInvisibleDelete)
        .Method("RigisterStartCall(callback)", &CompoHelper::RigisterStartCall)
        .Method("RigisterUpdateCall(callback)", &CompoHelper::RigisterUpdateCall)
        .Method("RigisterOnDestroy(callback)", &CompoHelper::RigisterOnDestroy)
        .Method("RigisterTriggerEnter(callback)", &CompoHelper::RigisterTriggerEnter)
        .Method("RigisterTriggerStay(callback)", &CompoHelper::RigisterTriggerStay)
        .Method("RigisterTriggerExit(callback)", &CompoHelper::RigisterTriggerExit)
        .Method("RigisterBecameVisibleCall(callback)", &CompoHelper::RigisterBecameVisibleCall)
        .Method("RigisterBecameInVisibleCall(callback)", &CompoHelper::RigisterBecameInVisibleCall);
    // Has to follow the class declaration, because it looks up the function registered there. Both
    // names then lead to the same function.
    lua.SetGlobal("sceneObjectDelegate", lua.Find("CompoHelper.sceneObjectDelegate"));
}

}  // namespace vyr
