#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/scene_object.h"

namespace vyr {

/// Finds objects and components in a tree by name. A null object, like an empty name, finds and changes nothing.
class ObjectCommon {
public:
    static std::string ObjectAssetPath() { return "Data/object/"; }
    static std::string PlayerAssetPath() { return "Data/character/"; }
    static std::string ObjectAnimationAssetPath() { return "Data/object/"; }
    static std::string PlayerAnimationAssetPath() { return "Data/character/animation/"; }

    /// The first object of that name in pre-order, active or not. `go` is a candidate whatever the flag says.
    static SceneObject* GetChild(SceneObject* go, std::string_view name, bool includeSelf = true);
    /// The nearest ancestor of that name.
    static SceneObject* GetParentSceneObject(SceneObject* childObj, std::string_view name);

    template <class T>
    static T* GetChildComponent(SceneObject* go, std::string_view name) {
        SceneObject* child = GetChild(go, name);
        return child ? child->GetComponent<T>() : nullptr;
    }
    /// `args` holds pairs of a child's name and a component's class name. Gives every component in that order, or,
    /// after logging the first that is missing, none. Throws `Error` for half a pair.
    static std::vector<Component*> GetControl(SceneObject* obj, std::span<const std::string> args);

    // The widget classes lie in a higher layer and are found by name.
    static constexpr std::string_view kAnchorClass = "UIAnchor";
    static constexpr std::string_view kSpriteClass = "UISprite";
    static Component* GetChildRichLabel(SceneObject* go, std::string_view name);
    static Component* GetChildUILabel(SceneObject* go, std::string_view name);
    static Component* GetChildUIButton(SceneObject* go, std::string_view name);
    static Component* GetChildUISprite(SceneObject* go, std::string_view name);
    /// The anchor of `go` itself.
    static Component* GetAnchor(SceneObject* go, std::string_view name);
    /// The child's plain sprite, which is added if it has none.
    static Component* AddSlicedSpriteComponent(SceneObject* go, std::string_view name);

    static void SetActive(SceneObject* gobj, bool active);
    static void SetObjectAndChildrenLayer(SceneObject* gObj, int layer);
};

}  // namespace vyr
