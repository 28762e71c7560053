// A widget's own settings. How it lives in a panel is in "ui_widget_panel.cpp".

#include "ui/toolkit/core/ui_widget.h"

#include <optional>

#include <glm/common.hpp>

#include "platform/base/number.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/follow_projection.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

/// Widens the span between two anchors by `growth`, about the pivot.
void Spread(AnchorPoint& low, AnchorPoint& high, int growth, float pivot) {
    // Unless both sides are tied, the offsets do not determine the size and must stay.
    if (!low.target || !high.target) return;
    const int below = RoundToInt(growth * pivot);
    low.absolute = ToInt(double{1} * low.absolute - below);
    // The high side takes what rounding left over, so the span grows by exactly `growth`: 10 about
    // a pivot of 0.5 moves the sides by -5 and +5. The sums are done in double, where they cannot
    // overflow.
    high.absolute = ToInt(double{1} * high.absolute + growth - below);
}

}  // namespace

VYR_DESCRIBE(UIWidget) {
    type.Property("color", &UIWidget::GetColor, &UIWidget::SetColor)
        .Field("pivot", &UIWidget::mPivot)
        .Field("width", &UIWidget::mWidth)
        .Field("height", &UIWidget::mHeight)
        .Field("depth", &UIWidget::mDepth)
        .Field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider)
        .Field("hideIfOffScreen", &UIWidget::hideIfOffScreen)
        .Field("ignorCaculateVisible", &UIWidget::ignorCaculateVisible)
        .Field("useSpecialMatrix", &UIWidget::useSpecialMatrix)
        .Field("LogicTag", &UIWidget::LogicTag);
}

int UIWidget::NextDepthUnder(const SceneObject* object) {
    if (!object) return 0;
    // Starting empty rather than at 0 lets negative depths count: -5 and -3 give -2.
    std::optional<int> greatest;
    for (const UIWidget* widget : object->GetComponentsInChildren<UIWidget>()) {
        greatest = std::max(greatest.value_or(widget->mDepth), widget->mDepth);
    }
    return greatest ? ToInt(*greatest + 1.0) : 0;
}

Vector2 UIWidget::PivotOffset(Pivot pivot) {
    const int place = Clamp(static_cast<int>(pivot), 0, static_cast<int>(Pivot::BottomRight));
    // The pivots run in rows of three from the top left. `BottomRight` is 8: column 2 gives x = 1
    // and row 2 gives y = 0.
    return {place % 3 * 0.5f, 1 - place / 3 * 0.5f};
}

void UIWidget::SetDimensions(int width, int height) {
    // Clamping comes first so that the anchors spread by the growth that `Resize` will really
    // store. They must also spread before it, while the old size is still there.
    width = Clamp(width, 0, kMaxSize), height = Clamp(height, 0, kMaxSize);
    Spread(leftAnchor, rightAnchor, width - mWidth, PivotOffset().x);
    Spread(bottomAnchor, topAnchor, height - mHeight, PivotOffset().y);
    Resize(width, height);
}

void UIWidget::Resize(int width, int height) {
    width = Clamp(width, 0, kMaxSize), height = Clamp(height, 0, kMaxSize);
    // `OnAnchor` comes here with each anchor update, so an unchanged size must not mark the widget
    // or raise `onChange`.
    if (width == mWidth && height == mHeight) return;
    mWidth = width, mHeight = height;
    mChanged = mRecull = true;
    OnResized();
    if (autoResizeBoxCollider) ResizeCollider();
    // The event comes last, so handlers find the size, the subclass's state and the collider
    // already updated.
    onChange();
}

void UIWidget::MakePixelPerfect() {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(glm::round(transform.LocalPosition()));
    const Vector3 scale = transform.LocalScale();
    // Only the sign of x and y survives, so a mirrored widget stays mirrored: -0.5 becomes -1.
    transform.SetLocalScale({scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1, 1});
}

Box UIWidget::LocalBox() const {
    // A widget of 100 by 50 with its pivot at the top left, offset (0, 1), spans (0, -50) to (100,
    // 0).
    const Vector2 size(mWidth, mHeight), min = -size * PivotOffset();
    return {min, min + size};
}

void UIWidget::SetPivot(Pivot pivot) {
    if (!Change(mPivot, pivot)) return;
    mRecull = true;
    // The collider's centre is relative to the origin, which has just moved within the rectangle.
    if (autoResizeBoxCollider) ResizeCollider();
}

Box UIWidget::RegionOf(const Box& box) const {
    return {box.At({mDrawRegion.x, mDrawRegion.y}), box.At({mDrawRegion.z, mDrawRegion.w})};
}

Box UIWidget::DrawingBox() const {
    return RegionOf(LocalBox());
}

Vector4 UIWidget::DrawingDimensions() const {
    const Box box = DrawingBox();
    return {box.min, box.max};
}

void UIWidget::SetColor(Color color) {
    if (color == mColor) return;
    // Alpha is part of the cached final alpha of the rectangles below, while the other channels
    // concern this widget alone.
    if (color.a != mColor.a) InvalidateAlphas();
    mColor = color;
    mChanged = true;
}

void UIWidget::SetAlpha(float alpha) {
    // The comparison is with the stored alpha, so tiny steps add up: from 0.5, a call with 0.5006
    // is ignored but 0.5012 is taken.
    if (std::abs(alpha - mColor.a) > kAlphaStep) SetColor({mColor.r, mColor.g, mColor.b, alpha});
}

void UIWidget::SetDepth(int depth) {
    if (depth == mDepth) return;
    UIPanel* panel = mPanel;
    // The widget leaves while it still has its old depth, because the panel orders its widgets by
    // depth. Leaving unbinds it, hence the saved pointer.
    RemoveFromPanel();
    mDepth = depth;
    if (!panel) return;
    panel->AddWidget(*this);
    panel->DirtyPanel();
}

void UIWidget::BringtoFront() {
    // `FindPanel` must succeed first, as it sets `mPanel`. The search counts this widget too, so
    // one already in front at depth 5 moves to 6.
    if (FindPanel()) SetDepth(NextDepthUnder(&mPanel->GetSceneObject()));
}

Texture* UIWidget::MainTexture() const {
    const Material* material = GetMaterial();
    return material ? material->MainTexture() : nullptr;
}

Shader* UIWidget::GetShader() const {
    const Material* material = GetMaterial();
    return material ? material->GetShader() : nullptr;
}

void UIWidget::ResizeCollider() {
    auto* collider = GetSceneObject().GetComponent<BoxCollider>();
    if (!collider) return;
    const Box box = LocalBox();
    collider->SetCenter({box.Center(), 0});
    collider->SetSize({box.Size(), 0});
}

void UIWidget::OnAnchor() {
    Transform& transform = GetTransform();
    const Vector3 position = transform.LocalPosition();
    const Box own = LocalBox();
    // Adding the position brings the rectangle into the parent's space, where the anchors work;
    // its own rotation and scale are not counted.
    const Box box = AnchoredBox({own.min + Vector2(position), own.max + Vector2(position)});
    // The origin goes to the pivot's point in the new box. Between -190 and 190, a centred pivot
    // lands at 0 with a width of 380. Differences up to 0.001 are ignored.
    if (const Vector3 wanted{box.At(PivotOffset()), position.z}; Distance(wanted, position) > 0.001f) {
        transform.SetLocalPosition(wanted);
    }
    int width = RoundToInt(box.Size().x), height = RoundToInt(box.Size().y);
    ConstrainSize(width, height);
    // `SetDimensions` would shift the anchor offsets that have just produced this size.
    Resize(width, height);
}

void UIWidget::SetFollowTarget(Transform* target) {
    if (!target) return;
    mFollowTarget = target;
    enableFollow = true;
}

void UIWidget::UpdateFollowTarget(int frame) {
    if (!mFollowTarget) {
        // Once the target is gone, following stays off until `SetFollowTarget` is called again.
        enableFollow = false;
        return;
    }
    // All following widgets share it.
    FollowProjection& projection = Immortal<FollowProjection>();
    if (!projection.game_camera) projection.game_camera = Camera::Main();
    if (!projection.ui_camera) projection.ui_camera = UIHelper::uiCamera;
    const auto place = projection.Map(mFollowTarget->Position(), frame);
    // Without a mapped place the widget stays where it was last put.
    if (!place) return;
    const Vector3 position(Vector2(place->position), 0);
    // The distance is taken from the last place set here, not from the transform, so slow movement
    // adds up until it passes the step.
    if (LengthSquared(position - mFollowLastPos) <= FollowProjection::kStep) return;
    GetTransform().SetPosition(position);
    mFollowLastPos = position;
}

}  // namespace vyr
