/*
 * Creates, moves, measures and removes objects in a widget tree, keeping no state of its own. The
 * calls that take a class name build on the two basic `AddChild` overloads, which settle parent,
 * pose and layer, before `NameAndEquip` adds the component. A collider is fitted by the widget on
 * its object or, without one, from the corners of the enabled widgets below.
 */
#include "ui/toolkit/vela_tools.h"

#include "platform/engine/physics/box_collider.h"
#include "platform/engine/scene/layers.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

// The name is set before the class is looked up, so a child whose class is unknown or not addable
// keeps the name although null comes back.
Component* NameAndEquip(SceneObject* child, std::string_view class_name) {
    if (!child) return nullptr;
    child->SetName(std::string(class_name));
    const ClassInfo* type = ClassInfo::Find(class_name);
    return type && type->IsAddable() ? child->AddComponent(*type) : nullptr;
}

/// The box around the enabled widgets below `go`, in its space.
std::optional<Bounds> WidgetBounds(const SceneObject& go) {
    // Empty until the first corner starts the box. Starting at the origin would stretch widgets
    // that span x 10..20 to 0..20.
    std::optional<Bounds> bounds;
    for (const UIWidget* widget : go.GetComponentsInChildren<UIWidget>()) {
        if (!widget->Enabled()) continue;
        const Matrix4x4 to_space = RelativeMatrix(&widget->GetTransform(), &go.GetTransform());
        for (const Vector3& corner : widget->LocalBox().Transformed(to_space)) {
            // Depth is flattened, so even a tilted widget adds no thickness.
            const Vector3 point(corner.x, corner.y, 0);
            if (!bounds) bounds = Bounds{point, {}};
            bounds->Encapsulate(point);
        }
    }
    return bounds;
}

}  // namespace

SceneObject* VelaTools::AddChild(SceneObject* parent) {
    return &CreateUiObject("New Object", parent);
}

SceneObject* VelaTools::AddChild(SceneObject* parent, const SceneObject* original) {
    if (!original) return nullptr;
    SceneObject* child = original->Clone(parent ? &parent->GetTransform() : nullptr);
    child->GetTransform().ResetLocalPose();
    if (parent) SetLayer(child, parent->Layer());
    // Comes last, so that a clone of an inactive original wakes with its pose and layer in place.
    child->SetActive(true);
    return child;
}

Component* VelaTools::AddChildComp(std::string_view className, SceneObject* parent) {
    return NameAndEquip(AddChild(parent), className);
}

Component* VelaTools::AddChildComp(std::string_view className, SceneObject* parent, const SceneObject* original) {
    return NameAndEquip(AddChild(parent, original), className);
}

UIWidget* VelaTools::AddWidget(SceneObject* go) {
    // Taken before the widget exists, or it would count itself. With a greatest depth of 4 the new
    // one gets 5.
    const int depth = CalculateNextDepth(go);
    UIWidget* widget = CreateUiObject("Container", go).AddComponent<UIWidget>();
    widget->SetDepth(depth);
    return widget;
}

UIPanel* VelaTools::AddPanel(SceneObject* go) {
    if (!go) return nullptr;
    const int depth = UIPanel::NextUnusedDepth();
    UIPanel* panel = AddChild<UIPanel>(go);
    panel->SetDepth(depth);
    return panel;
}

void VelaTools::Adopt(SceneObject* parent, SceneObject* child) {
    if (!child) return;
    PlaceUiObject(*child, parent);
    child->GetTransform().SetLocalScale(Vector3(1));
    // Passes the layer that the child has once placed on to everything below it.
    SetLayer(child, child->Layer());
    for (UIRect* rect : child->GetComponentsInChildren<UIRect>()) rect->ParentHasChanged();
}

void VelaTools::DestroyChildren(SceneObject* go) {
    if (!go) return;
    // Walks a copy, as detaching a child changes the parent's own list.
    for (Transform* child : std::vector(go->GetTransform().Children())) {
        if (!child->IsAlive()) continue;
        // Hidden first, or its widgets would look for a panel of their own.
        child->GetSceneObject().SetActive(false);
        // Destruction waits for the frame's end, and until then the child would still count as one
        // of `go`.
        if (child->IsAlive()) child->SetParent(nullptr);
        Destroy(&child->GetSceneObject());
    }
}

UIPanel* VelaTools::CreateUI(bool advanced3D, int layer) {
    SceneObject& root = UIRoot::Create(advanced3D, layer < 0 ? Layers::Find("UI") : layer).GetSceneObject();
    root.GetTransform().Find("Camera")->GetSceneObject().AddComponent<UICamera>();
    return root.GetComponent<UIPanel>();
}

int VelaTools::CalculateNextDepth(SceneObject* go) {
    return UIWidget::NextDepthUnder(go);
}

BoxCollider* VelaTools::AddWidgetCollider(SceneObject* go) {
    if (!go) return nullptr;
    BoxCollider* collider = go->GetOrAddComponent<BoxCollider>();
    // With a widget the box follows later changes of size. Without one it is fitted once, and
    // needs `UpdateWidgetCollider` after changes below.
    if (UIWidget* widget = go->GetComponent<UIWidget>()) widget->autoResizeBoxCollider = true;
    UpdateWidgetCollider(go);
    return collider;
}

void VelaTools::UpdateWidgetCollider(SceneObject* go) {
    BoxCollider* collider = go ? go->GetComponent<BoxCollider>() : nullptr;
    if (!collider) return;
    if (UIWidget* widget = go->GetComponent<UIWidget>()) return widget->ResizeCollider();
    const Bounds bounds = WidgetBounds(*go).value_or(Bounds());
    collider->SetCenter(bounds.center);
    collider->SetSize(bounds.Size());
}

bool VelaTools::GetActive(SceneObject* go) {
    return go && go->IsActive();
}

void VelaTools::SetActive(SceneObject* go, bool state) {
    if (!go) return;
    go->SetActive(state);
    // Activation can run code that destroys `go`, so its widgets are sought only if it survived.
    if (!state || !go->IsAlive()) return;
    for (UIWidget* widget : go->GetComponentsInChildren<UIWidget>()) widget->CreatePanel();
}

void VelaTools::SetLayer(SceneObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    for (const Transform* child : go->GetTransform().Children()) SetLayer(&child->GetSceneObject(), layer);
}

// Climbs to the root first and appends names on the way back: "Button" in "Panel" in "UI Root"
// gives "UI Root/Panel/Button".
std::string VelaTools::GetHierarchy(SceneObject* go) {
    if (!go) return {};
    const Transform* parent = go->GetTransform().Parent();
    return parent ? GetHierarchy(&parent->GetSceneObject()) + "/" + go->Name() : go->Name();
}

}  // namespace vyr
