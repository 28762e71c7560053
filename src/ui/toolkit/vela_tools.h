#pragma once

#include <string_view>

#include "platform/engine/scene/scene_object.h"

namespace vyr {

class BoxCollider;
class UIPanel;
class UIWidget;

/// Everyday operations on trees of widgets. All accept a null object.
class VelaTools {
public:
    /// A new object at its parent's origin, unturned, unscaled and on its layer; a root without a parent.
    static SceneObject* AddChild(SceneObject* parent);
    /// The same with a clone of `original`, which is activated; null without one.
    static SceneObject* AddChild(SceneObject* parent, const SceneObject* original);
    /// A child that carries a `T` and is named after it.
    template <class T>
    static T* AddChild(SceneObject* parent) {
        return static_cast<T*>(AddChildComp(T::StaticClass().Name(), parent));
    }
    /// A child named `className` with a component of that class. For an unknown class: null, and the child stays.
    static Component* AddChildComp(std::string_view className, SceneObject* parent = nullptr);
    static Component* AddChildComp(std::string_view className, SceneObject* parent, const SceneObject* original);
    /// A plain widget "Container" of 100 x 100, in front of the other widgets under `go`.
    static UIWidget* AddWidget(SceneObject* go);
    /// A child panel in front of all others; null without `go`.
    static UIPanel* AddPanel(SceneObject* go);
    /// Moves `child` under `parent`: to its origin, at scale 1 and on its layer. Its widgets find their new panel.
    static void Adopt(SceneObject* parent, SceneObject* child);
    /// Detaches the children at once and destroys them at the frame's end.
    static void DestroyChildren(SceneObject* go);

    /// A new "UI Root" with a root component, a panel and a child "Camera" that takes events; with a perspective
    /// camera it is "UI Root (3D)". A negative `layer` is "UI".
    static UIPanel* CreateUI(bool advanced3D, int layer = -1);

    /// One more than the greatest depth of the active widgets on `go` and below it; 0 when there is none.
    static int CalculateNextDepth(SceneObject* go);

    /// Gives `go` a box collider, unless it has one, and fits that. It follows the size of a widget on `go`.
    static BoxCollider* AddWidgetCollider(SceneObject* go);
    /// Fits the box collider of `go` to its own widget, or without one to those below it.
    static void UpdateWidgetCollider(SceneObject* go);

    /// Whether `go` and all its ancestors are active.
    static bool GetActive(SceneObject* go);
    /// Activating also asks the widgets on `go` and below it to bind to their panels at once.
    static void SetActive(SceneObject* go, bool state);
    /// For `go` and everything below it.
    static void SetLayer(SceneObject* go, int layer);
    /// The names from the root down to `go`, joined by "/".
    static std::string GetHierarchy(SceneObject* go);
};

}  // namespace vyr
