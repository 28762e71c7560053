// A panel's settings and its clip area. The pass over all panels is in "ui_panel_pass.cpp", and the making of draw
// calls in "ui_panel_batching.cpp".

#include "ui/toolkit/panels/ui_panel.h"

#include <optional>

#include <glm/common.hpp>

#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vyr {

// Turns a panel's settings into the areas that its widgets are clipped, culled and constrained by.
// `LocalBox` is the base: the shifted clip region, or the screen's size when there is no clipping.
// Where outer panels count too, the methods walk up through `ParentPanel`. A new kind of clipping
// or a new area sets `mResized`, and a new area also raises `onClipMove`. `Initialize` joins the
// panel list and takes over widgets that now belong here; `OnDestroy` queues its widgets for
// another panel.
VYR_DESCRIBE(UIPanel) {
    // Alpha goes through its setter and so is clamped; the entries below name the members
    // themselves, so the setters' change tracking does not run for them.
    type.Property("alpha", &UIPanel::Alpha, &UIPanel::SetAlpha)
        .Field("depth", &UIPanel::mDepth)
        .Field("sortingOrder", &UIPanel::mSortingOrder)
        .Field("clipping", &UIPanel::mClipping)
        .Field("baseClipRegion", &UIPanel::mClipRegion)
        .Field("clipOffset", &UIPanel::mClipOffset)
        .Field("clipSoftness", &UIPanel::mClipSoftness)
        .Field("clipTexture", &UIPanel::mClipTexture)
        .Field("renderQueue", &UIPanel::renderQueue)
        .Field("startingRenderQueue", &UIPanel::startingRenderQueue)
        .Field("calculateAlphaType", &UIPanel::calculateAlphaType)
        .Field("cullWhileDragging", &UIPanel::cullWhileDragging)
        .Field("alwaysOnScreen", &UIPanel::alwaysOnScreen)
        .Field("softBorderPadding", &UIPanel::softBorderPadding)
        .Field("generateNormals", &UIPanel::generateNormals)
        .Field("ignoreDrawCallRebuildBoundingbox", &UIPanel::ignoreDrawCallRebuildBoundingbox)
        .Field("IsRemoveWidgetHitRebuild", &UIPanel::IsRemoveWidgetHitRebuild);
}

UIPanel::UIPanel() = default;
UIPanel::~UIPanel() = default;

UIPanel* UIPanel::Find(Transform* transform, bool createIfMissing, int layer) {
    if (!transform) return nullptr;
    const SceneObject& object = transform->GetSceneObject();
    if (auto* panel = object.GetComponentInParents<UIPanel>(); panel || !createIfMissing) return panel;
    // The UI root is preferred to the topmost object, and its layer is left alone: `layer` applies
    // only to the fallback below.
    if (auto* root = object.GetComponentInParents<UIRoot>()) return root->GetSceneObject().AddComponent<UIPanel>();
    SceneObject& top = transform->Root().GetSceneObject();
    if (layer >= 0) top.SetLayer(layer);
    return top.AddComponent<UIPanel>();
}

UIPanel* UIPanel::ParentPanel() const {
    // Starts at the parent, since `Find` would otherwise return this panel itself. At the top of
    // the hierarchy the parent is null and so is the result.
    return Find(GetTransform().Parent());
}

void UIPanel::SetAlpha(float alpha) {
    if (std::exchange(mAlpha, Clamp01(alpha)) != mAlpha) InvalidateAlphas();
}

void UIPanel::SetClipping(Clipping clipping) {
    // Compares with the argument and uses `|=`, so setting the same value again can't clear a
    // change that is still pending.
    mResized |= std::exchange(mClipping, clipping) != clipping;
}

void UIPanel::SetBaseClipRegion(Vector4 region) {
    if (std::exchange(mClipRegion, region) != region) ClipAreaChanged();
}

void UIPanel::SetClipOffset(Vector2 offset) {
    if (std::exchange(mClipOffset, offset) != offset) ClipAreaChanged();
}

void UIPanel::ClipAreaChanged() {
    // Set before the event, so that a pass started by a handler already finds it.
    mResized = true;
    onClipMove(this);
}

Vector4 UIPanel::FinalClipRegion() const {
    // Without clipping this is the screen's size about the origin, not the stored base region.
    const Box box = LocalBox();
    return {box.Center(), box.Size()};
}

Texture* UIPanel::ClipTexture() const {
    return mClipTexture;
}

void UIPanel::SetClipTexture(Texture* texture) {
    mClipTexture = texture;
}

int UIPanel::ClipCount() const {
    int count = 0;
    for (const UIPanel* panel = this; panel; panel = panel->ParentPanel()) count += panel->HasClipping();
    return count;
}

Box UIPanel::LocalBox() const {
    if (mClipping != Clipping::None) {
        // A region of {0, 0, 300, 200} with an offset of {0, -50} spans x from -150 to 150 and y
        // from -150 to 50.
        return Box::Around(Vector2(mClipRegion) + mClipOffset, {mClipRegion.z, mClipRegion.w});
    }
    const UIRoot* root = Root();
    return Box::Around({}, root ? root->ViewSize() : Screen::Size());
}

bool UIPanel::IsVisible(const Corners& corners) const {
    Corners local;
    for (size_t i = 0; i < corners.size(); ++i) local[i] = GetTransform().InverseTransformPoint(corners[i]);
    // The corners are boxed in the panel's space, so a rotated rectangle may count as visible when
    // only its enclosing box reaches the area. Panels further up are not asked.
    return Box::Enclosing(local).Overlaps(LocalBox());
}

bool UIPanel::IsVisible(Vector3 position) const {
    for (const UIPanel* panel = this; panel; panel = panel->ParentPanel()) {
        // One point given four times makes a box without size. Panels that don't clip are passed
        // over, so with no clipping at all the answer is true.
        if (panel->HasClipping() && !panel->IsVisible(Corners{position, position, position, position})) return false;
    }
    return true;
}

bool UIPanel::IsVisible(UIWidget& widget) const {
    // Such a widget keeps the answer it already holds, and its `onVisibleChange` is not raised.
    if (widget.ignorCaculateVisible) return widget.visibleByPanel;
    const Box box =
        Box::Enclosing(widget.LocalBox().Transformed(RelativeMatrix(&widget.GetTransform(), &GetTransform())));
    const CullAreas areas = MeasureCullAreas();
    return ReportVisibility(widget, box, areas);
}

bool UIPanel::ReportVisibility(UIWidget& widget, const Box& box, const CullAreas& areas) {
    const bool visible = box.Overlaps(widget.hideIfOffScreen ? areas.on_screen : areas.clipped);
    // Raised on each call, also when the answer is the same as before.
    widget.onVisibleChange(visible);
    return visible;
}

UIPanel::CullAreas UIPanel::MeasureCullAreas() const {
    const auto narrow = [](Box& area, const Box& by) {
        area = {glm::max(area.min, by.min), glm::min(area.max, by.max)};
    };
    // Both areas start out infinite. If no panel clips, `clipped` stays so, and only widgets with
    // `hideIfOffScreen` can be culled.
    CullAreas areas;
    for (const UIPanel* panel = this; panel; panel = panel->ParentPanel()) {
        // The screen is the same for all, and only the outermost panel can be trusted to be centred on it.
        if (panel->mClipping == Clipping::None && panel->ParentPanel()) continue;
        Box box = panel->LocalBox();
        if (panel != this)
            box = Box::Enclosing(box.Transformed(RelativeMatrix(&panel->GetTransform(), &GetTransform())));
        // Any panel that gets this far narrows `on_screen`, including one that constrains without
        // clipping; only real clipping narrows `clipped` as well.
        narrow(areas.on_screen, box);
        if (!panel->HasClipping()) continue;
        narrow(areas.clipped, box);
        areas.is_clipped = true;
    }
    return areas;
}

Vector3 UIPanel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Box area = LocalBox();
    // Pulls the area in by the softness so that content rests clear of the faded edges. A 300 by
    // 200 area about the origin with a softness of 4 becomes -146 to 146 by -96 to 96.
    if (softBorderPadding && mClipping == Clipping::SoftClip)
        area = {area.min + mClipSoftness, area.max - mClipSoftness};
    return {VelaMath::ConstrainRect({min, max}, area), 0};
}

Box UIPanel::CalculateWidgetBounds(const Transform& content) const {
    // Left unset until the first widget, so that the panel's origin isn't drawn into the box by an
    // empty starting value.
    std::optional<Box> bounds;
    for (const UIWidget* widget : content.GetSceneObject().GetComponentsInChildren<UIWidget>()) {
        if (!widget->Enabled()) continue;
        const Matrix4x4 to_panel = RelativeMatrix(&widget->GetTransform(), &GetTransform());
        const Box box = Box::Enclosing(widget->LocalBox().Transformed(to_panel));
        bounds = bounds ? Box{glm::min(bounds->min, box.min), glm::max(bounds->max, box.max)} : box;
    }
    // Column 3 of the matrix is its translation, here the content's origin in the panel's space.
    return bounds ? *bounds : Box::Around(RelativeMatrix(&content, &GetTransform())[3], {});
}

bool UIPanel::ConstrainTargetToBounds(Transform& target) {
    const Box bounds = CalculateWidgetBounds(target);
    const Vector3 offset = CalculateConstrainOffset(bounds.min, bounds.max);
    if (offset == Vector3()) return false;
    // The offset is in the panel's space but the local position is in the parent's. It is turned
    // as a direction, without translation: under a parent scaled by 2, a shift of 10 becomes 5.
    target.SetLocalPosition(target.LocalPosition() +
                            TransformVector(RelativeMatrix(&GetTransform(), target.Parent()), offset));
    return true;
}

void UIPanel::OnAnchor() {
    if (mClipping == Clipping::None) return;
    // Scrolling moves the position and the clip offset by opposite amounts, so their sum stands still.
    const Vector2 origin = Vector2(GetTransform().LocalPosition()) + mClipOffset;
    const Box box = AnchoredBox(Box::Around(origin + Vector2(mClipRegion), {mClipRegion.z, mClipRegion.w}));
    // Taking the origin off again turns the anchored box back into a base region. Anchors that
    // cross would give a negative size, which is held at 0.
    const Vector4 region{box.Center() - origin, glm::max(box.Size(), Vector2(0))};
    const Vector4 change = glm::abs(region - mClipRegion);
    // The threshold keeps rounding noise from raising `onClipMove` and marking the panel resized.
    if (change.x + change.y + change.z + change.w > 0.01f) SetBaseClipRegion(region);
}

void UIPanel::Initialize() {
    UIRect::Initialize();
    mRebuild = mResized = mPlacementStale = true;
    JoinList();
    // Those that were bound before this panel came between them and theirs.
    for (UIWidget* widget : GetSceneObject().GetComponentsInChildren<UIWidget>()) {
        // A widget without a panel is left out, and so is one whose nearest panel is another one
        // nested below this.
        if (widget->mPanel && widget->mPanel != this && Find(&widget->GetTransform()) == this)
            widget->ParentHasChanged();
    }
}

void UIPanel::OnDestroy() {
    DropDrawCalls();
    // The list is emptied before the walk, so nothing called from the loop can change what is
    // being walked. Each widget loses its panel before it is queued.
    for (UIWidget* widget : std::exchange(mWidgets, {})) {
        widget->mPanel = nullptr;
        widget->QueueForPanel();
    }
    // Tells a walk over the widgets that is still under way to begin again.
    ++mRemovals;
    UIRect::OnDestroy();
}

}  // namespace vyr
