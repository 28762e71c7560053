/*
 * Looks up objects by name, downwards through `GetChild` or upwards through the parents, and
 * fetches or changes what it finds. The widget getters go through `ComponentOfChild`, which
 * combines `GetChild` with a lookup by class name. `GetControl` does the same for a whole list and
 * reports a miss.
 */
#include "foundation/scene/object_common.h"

#include "foundation/foundation_hooks.h"
#include "platform/base/error.h"

namespace vyr {
namespace {

SceneObject* FindInTree(SceneObject& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (Transform* child : object.GetTransform().Children()) {
        // A whole branch is searched before the next sibling, so a match deep under the first
        // child wins over the second child itself.
        if (SceneObject* found = FindInTree(child->GetSceneObject(), name)) return found;
    }
    return nullptr;
}

Component* ComponentOfChild(SceneObject* go, std::string_view name, std::string_view class_name) {
    SceneObject* child = ObjectCommon::GetChild(go, name);
    // Null may mean that the child is missing or that it lacks the component; callers can't tell
    // which.
    return child ? child->GetComponent(class_name) : nullptr;
}

}  // namespace

SceneObject* ObjectCommon::GetChild(SceneObject* go, std::string_view name, bool /*includeSelf*/) {
    return go && !name.empty() ? FindInTree(*go, name) : nullptr;
}

SceneObject* ObjectCommon::GetParentSceneObject(SceneObject* childObj, std::string_view name) {
    if (!childObj) return nullptr;
    // Starts at the parent, so `childObj` itself is no candidate, unlike `go` in `GetChild`.
    for (Transform* parent = childObj->GetTransform().Parent(); parent; parent = parent->Parent()) {
        if (parent->Name() == name) return &parent->GetSceneObject();
    }
    return nullptr;
}

std::vector<Component*> ObjectCommon::GetControl(SceneObject* obj, std::span<const std::string> args) {
    // An odd count is at least 1, so `args.back()` exists. The check also ensures that `args[1]`
    // is there on each turn below.
    if (args.size() % 2 != 0) throw Error("GetControl: \"{0}\" is not followed by a type name", args.back());
    std::vector<Component*> components;
    for (; !args.empty(); args = args.subspan(2)) {
        const std::string& name = args[0];
        const std::string& class_name = args[1];
        SceneObject* child = GetChild(obj, name);
        Component* component = child ? child->GetComponent(class_name) : nullptr;
        if (!component) {
            FoundationHooks::Get().toolkit_log(child ? "Can't find " + class_name + " int " + name
                                                     : "Can't find Obj:" + name);
            // Components found so far are discarded, so a caller never gets a partial list. An
            // empty `args` also gives an empty result, but logs nothing.
            return {};
        }
        // Entry i belongs to the pair at 2i: for "A", "UILabel", "B", "UISprite", entry 1 is the
        // sprite of "B".
        components.push_back(component);
    }
    return components;
}

Component* ObjectCommon::GetChildRichLabel(SceneObject* go, std::string_view name) {
    return ComponentOfChild(go, name, "UIRichlabel");
}

Component* ObjectCommon::GetChildUILabel(SceneObject* go, std::string_view name) {
    return ComponentOfChild(go, name, "UILabel");
}

Component* ObjectCommon::GetChildUIButton(SceneObject* go, std::string_view name) {
    return ComponentOfChild(go, name, "ExUIButton");
}

Component* ObjectCommon::GetChildUISprite(SceneObject* go, std::string_view name) {
    return ComponentOfChild(go, name, "UIExFrameASprite");
}

Component* ObjectCommon::GetAnchor(SceneObject* go, std::string_view name) {
    // The name is not searched for; it only has to be non-empty.
    return go && !name.empty() ? go->GetComponent(kAnchorClass) : nullptr;
}

Component* ObjectCommon::AddSlicedSpriteComponent(SceneObject* go, std::string_view name) {
    SceneObject* child = GetChild(go, name);
    if (!child) return nullptr;
    // An existing sprite is returned as it is, so repeated calls don't add a second one.
    Component* sprite = child->GetComponent(kSpriteClass);
    return sprite ? sprite : child->AddComponent(kSpriteClass);
}

void ObjectCommon::SetActive(SceneObject* gobj, bool active) {
    if (gobj) gobj->SetActive(active);
}

void ObjectCommon::SetObjectAndChildrenLayer(SceneObject* gObj, int layer) {
    if (!gObj) return;
    gObj->SetLayer(layer);
    for (Transform* child : gObj->GetTransform().Children()) SetObjectAndChildrenLayer(&child->GetSceneObject(), layer);
}

}  // namespace vyr
