/*
 * Resolves anchors into rectangles and keeps a lazily refreshed parent and final alpha for each
 * one. An anchor update, whether asked for or coming from the frame's pass, first brings the
 * target rectangles up to date and then calls `OnAnchor`, for which `AnchoredBox` measures the
 * targets in the parent's space. Two counters shared by all rectangles mark cached parents and
 * alphas as stale, so a change costs one increment and the lookup waits until someone asks.
 * Enabling and destroying a rectangle advance both counters.
 */
#include "ui/toolkit/core/ui_rect.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

constexpr int kNamedParents = 3;

/// What `target` offers to the anchors of `anchored`, in the space of that one's parent.
Box TargetBox(const Transform& target, const Transform& anchored) {
    const Transform* space = anchored.Parent();
    const SceneObject& object = target.GetSceneObject();
    Box box;
    if (const auto* rect = object.GetComponent<UIRect>()) {
        box = rect->LocalBox();
    } else if (const auto* camera = object.GetComponent<Camera>()) {
        // The camera's view is measured at the depth of the anchored object, since with
        // perspective its extent grows with distance.
        const float distance = camera->WorldToViewportPoint(anchored.Position()).z;
        const auto corner = [&](float share) {
            const Vector3 world = camera->ViewportToWorldPoint({share, share, distance});
            return space ? space->InverseTransformPoint(world) : world;
        };
        return {corner(0), corner(1)};
    }
    // The parent's own box is already in the right space. Others are converted, and a rotated one
    // grows to its upright bounds.
    return &target == space ? box : Box::Enclosing(box.Transformed(RelativeMatrix(&target, space)));
}

}  // namespace

VYR_DESCRIBE(UIRect) {
    type.Field("leftAnchor", &UIRect::leftAnchor)
        .Field("bottomAnchor", &UIRect::bottomAnchor)
        .Field("rightAnchor", &UIRect::rightAnchor)
        .Field("topAnchor", &UIRect::topAnchor)
        .Field("anchorType", &UIRect::anchorType)
        .Field("updateAnchors", &UIRect::updateAnchors)
        .Message("UpdateAnchors", &UIRect::UpdateAnchors)
        .Message("ParentHasChanged", &UIRect::ParentHasChanged);
}

UIRect* UIRect::FindParent() const {
    // A panel counts as lying above a widget on the same object.
    if (UIRect* panel = GetSceneObject().GetComponent<UIPanel>(); panel && panel != this) return panel;
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponentInParents<UIRect>() : nullptr;
}

UIRect* UIRect::Parent() const {
    // The exchange records the current epoch and yields the old one, so the search runs once per
    // epoch. The member starts at 0 and the counter at 1, which makes the first call search.
    if (std::exchange(mParentEpoch, sParentEpoch) != sParentEpoch) mParent = FindParent();
    return mParent;
}

UIRoot* UIRect::Root() const {
    return GetSceneObject().GetComponentInParents<UIRoot>();
}

void UIRect::RefreshFinalAlpha() {
    mAlphaEpoch = sAlphaEpoch;
    UIRect* parent = Parent();
    // This recurses upwards, and ancestors already refreshed in this epoch answer from their
    // cache. An alpha of 0.5 under a parent whose final alpha is 0.5 gives 0.25.
    finalAlpha = parent ? Alpha() * parent->CalculateFinalAlpha() : Alpha();
}

void UIRect::SetAnchor(Transform* target) {
    for (AnchorPoint* side : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) side->target = target;
    // With `None` the update below would return before looking at the new targets.
    if (target && anchorType == AnchorType::None) anchorType = AnchorType::Advanced;
    UpdateAnchors();
}

void UIRect::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    leftAnchor = {{}, 0, left}, bottomAnchor = {{}, 0, bottom};
    rightAnchor = {{}, 1, right}, topAnchor = {{}, 1, top};
    SetAnchor(target);
}

void UIRect::UpdateAnchors() {
    // The pending flag gets the update past an `updateAnchors` setting that would otherwise skip
    // it.
    mAnchorsPending = true;
    UpdateDueAnchors(Time::FrameCount());
    mAnchorFrame = -1;  // The targets may move again before this frame's pass.
}

void UIRect::UpdateDueAnchors(int frame) {
    if (anchorType == AnchorType::None || (updateAnchors != AnchorUpdate::OnUpdate && !mAnchorsPending)) return;
    // The frame is noted before the targets are visited, so rectangles anchored to each other in a
    // ring do not recurse forever.
    mAnchorFrame = frame;
    mAnchorsPending = false;
    for (const AnchorPoint* side : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        if (auto* target = side->target ? side->target->GetSceneObject().GetComponent<UIRect>() : nullptr) {
            target->UpdateRectAnchors(frame);
        }
    }
    // Updating the targets can run their change handlers, which may have destroyed this rectangle
    // or cleared its anchors.
    if (IsAlive() && IsAnchored()) OnAnchor();
}

Box UIRect::AnchoredBox(Box box) const {
    const Transform* measured = nullptr;
    Box target_box;
    const auto place = [&](const AnchorPoint& side, int axis, float& edge) {
        const Transform* target = side.target;
        if (!target || target == &GetTransform()) return false;
        // Successive sides with the same target share one measurement; it is repeated only when
        // the target differs from the previous one.
        if (std::exchange(measured, target) != target) target_box = TargetBox(*target, GetTransform());
        // The point on the target is rounded to a whole unit before the offset is added: halfway
        // along 0 to 101 is 50.5, which becomes 51, and an offset of -10 puts the edge at 41.
        edge = std::floor(target_box.At(Vector2(side.relative))[axis] + 0.5f) + side.absolute;
        return true;
    };
    const auto place_axis = [&](int axis, const AnchorPoint& low, const AnchorPoint& high) {
        // The size is taken before either edge moves. A span of 0 to 100 with only its low side
        // placed at 30 becomes 30 to 130.
        const float size = box.Size()[axis];
        const bool has_low = place(low, axis, box.min[axis]), has_high = place(high, axis, box.max[axis]);
        if (has_low && !has_high) box.max[axis] = box.min[axis] + size;
        if (has_high && !has_low) box.min[axis] = box.max[axis] - size;
    };
    place_axis(0, leftAnchor, rightAnchor);
    place_axis(1, bottomAnchor, topAnchor);
    return box;
}

const std::string& UIRect::PrintTransformPath() {
    transformPath = Name();
    const Transform* parent = GetTransform().Parent();
    for (int i = 0; parent && i < kNamedParents; ++i, parent = parent->Parent()) {
        transformPath = parent->Name() + "->" + transformPath;
    }
    return transformPath;
}

void UIRect::Initialize() {
    const UIRect* parent = anchorType == AnchorType::Unified ? FindParent() : nullptr;
    if (!parent) return;
    for (AnchorPoint* side : {&leftAnchor, &bottomAnchor, &rightAnchor, &topAnchor}) {
        // Only empty sides are filled, so targets given by hand survive, as do those filled at an
        // earlier enable.
        if (!side->target) side->target = &parent->GetTransform();
    }
}

void UIRect::OnEnable() {
    WidgetActived = true;
    mAnchorFrame = -1;
    if (updateAnchors == AnchorUpdate::OnEnable) mAnchorsPending = true;
    InvalidateParents();
    // On the first enable this is left to `OnStart`; later enables repeat it here.
    if (mInitialized) Initialize();
}

void UIRect::OnStart() {
    if (!std::exchange(mInitialized, true)) Initialize();
}

void UIRect::OnDisable() {
    WidgetActived = false;
}

void UIRect::OnDestroy() {
    InvalidateParents();
}

}  // namespace vyr
