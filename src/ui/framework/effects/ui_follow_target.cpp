/*
 * Create either hands the target to a widget or sets up this component, which finds its cameras at
 * the start and then places its object at each update. Followers with the same pair of cameras
 * share one projection. Once the target is gone, updates only wait for the delay to pass and then
 * destroy the object.
 */
#include "ui/framework/effects/ui_follow_target.h"

#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/core/follow_projection.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

/// Out of the 2D camera's sight.
constexpr float kHidden = -100000;

/// The one that all followers with these cameras share.
FollowProjection& ProjectionFor(Camera* game_camera, Camera* ui_camera) {
    auto& known = Immortal<std::vector<FollowProjection>>();
    for (FollowProjection& projection : known) {
        if (projection.game_camera.Get() == game_camera && projection.ui_camera.Get() == ui_camera) return projection;
    }
    // Pairs with a dead camera can match no living follower again, so they are dropped before the
    // list grows. Growing may move the entries, so a returned reference must be used at once and
    // not kept.
    std::erase_if(known, [](const FollowProjection& old) { return !old.game_camera || !old.ui_camera; });
    FollowProjection& added = known.emplace_back();
    added.game_camera = game_camera;
    added.ui_camera = ui_camera;
    return added;
}

}  // namespace

VYR_DESCRIBE(UIFollowTarget) {
    type.Field("target", &UIFollowTarget::target)
        .Field("gameCamera", &UIFollowTarget::gameCamera)
        .Field("uiCamera", &UIFollowTarget::uiCamera)
        .Field("disableIfInvisible", &UIFollowTarget::disableIfInvisible)
        .Field("hudResname", &UIFollowTarget::hudResname)
        .Field("delayTime", &UIFollowTarget::delayTime)
        .Field("m2DCamera", &UIFollowTarget::m2DCamera);
}

void UIFollowTarget::Create(Transform* src, Transform* tar, bool camera2d) {
    if (!src || !tar) return;
    SceneObject& object = src->GetSceneObject();
    // The widget does the following itself, so camera2d has no effect on this path.
    if (auto* widget = object.GetComponent<UIWidget>()) return widget->SetFollowTarget(tar);
    auto* follower = object.GetOrAddComponent<UIFollowTarget>();
    follower->target = tar;
    follower->m2DCamera = camera2d;
}

void UIFollowTarget::SetGameCamera(Camera* camera) {
    gameCamera = camera;
}

void UIFollowTarget::SetVisible(bool val) {
    mIsVisible = val;
    for (Transform* child : std::vector(GetTransform().Children())) {
        if (child->IsAlive()) VelaTools::SetActive(&child->GetSceneObject(), val);
    }
}

void UIFollowTarget::OnStart() {
    if (target) {
        if (!gameCamera) gameCamera = Camera::Main();
        if (!uiCamera) AdoptUiCamera();
    } else {
        YLog::LogError("Expected to have 'target' set to a valid transform", Name());
        SetEnabled(false);
    }
    OnUpdate();
}

void UIFollowTarget::AdoptUiCamera() {
    const GameUIManager* windows = GameUIManager::instance();
    const SceneObject* object = !windows ? nullptr : m2DCamera ? windows->uiCamera.Get() : windows->uiCamera3D.Get();
    if (object) uiCamera = object->GetComponent<Camera>();
    // This runs only while uiCamera is unset, so a camera found here came from the object, which
    // therefore is not null.
    if (uiCamera) VelaTools::SetLayer(&GetSceneObject(), object->Layer());
}

void UIFollowTarget::OnUpdate() {
    if (target) return Follow();
    // The first update without a target only notes the time. Noted at 12 with a delay of 2, the
    // object is destroyed at the first update after 14.
    if (deleteTime <= 0) {
        deleteTime = Time::RealTime();
    } else if (Time::RealTime() - deleteTime > delayTime) {
        Destroy(&GetSceneObject());
    }
}

void UIFollowTarget::Follow() {
    // The main camera may have been replaced, as by a scene change. This update only picks up the
    // new one, and following resumes with the next.
    if (!gameCamera) return SetGameCamera(Camera::Main());
    if (!uiCamera) return;
    const auto place = ProjectionFor(gameCamera, uiCamera).Map(target->Position(), Time::FrameCount());
    if (!place) return;
    Vector3 pos = place->position;
    if (m2DCamera) pos.z = 0;
    // Not by depth alone: a panel above the object flattens its widgets into the panel's own plane.
    if (m2DCamera && place->is_behind) pos.y = pos.z = kHidden;
    // The squared distance is held against the step. lastPos changes only when the object moves,
    // so small shifts add up until they pass the step and are not lost.
    if (LengthSquared(pos - lastPos) > FollowProjection::kStep) GetTransform().SetPosition(lastPos = pos);
}

}  // namespace vyr
