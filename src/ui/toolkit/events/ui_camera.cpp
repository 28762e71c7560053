/*
 * Chooses the camera component that handles UI events, finds the object under a screen point and
 * starts the panel pass. The running component whose camera has the greatest depth is the handler;
 * it is looked up anew in each update, and the others return at once. OnUpdate passes input to
 * EventRouter, which keeps the touch state and calls back into Raycast. OnLateUpdate reports a new
 * screen size before it updates the panels, so that they see the new anchors.
 */
#include "ui/toolkit/events/ui_camera.h"

#include <algorithm>
#include <climits>

#include "platform/base/immortal.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/events/event_router.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

/// After everything else, so that the panels see what the frame's late updates have moved.
constexpr int kTickOrder = 1000;

/// A camera that has a running event component.
struct Eye {
    UICamera* events;
    Camera* camera;
};

/// Deepest first, as of the call.
const std::vector<Eye>& Eyes() {
    // Reused between calls to spare allocations, so the next call overwrites the list that an
    // earlier one returned. Do not hold the reference across code that may call this again.
    static std::vector<Eye> eyes;
    eyes.clear();
    for (Camera* camera : Camera::All()) {
        UICamera* events = camera->GetSceneObject().GetComponent<UICamera>();
        if (!events || !events->IsRunning()) continue;
        const auto shallower = [&](const Eye& eye) { return eye.camera->Depth() < camera->Depth(); };
        // Inserted before the first shallower camera, so equal depths keep the order of
        // Camera::All.
        eyes.insert(std::ranges::find_if(eyes, shallower), {events, camera});
    }
    return eyes;
}

/// Panel depth, widget depth, and age, by which equal depths are drawn.
using Rank = std::tuple<int, int, ObjectId>;

/// The widget on `object`, or else the hindmost one below it.
UIWidget* LeadingWidget(const SceneObject& object) {
    // A widget on the object itself wins even if one below it has a smaller depth.
    if (UIWidget* own = object.GetComponent<UIWidget>()) return own;
    const auto widgets = object.GetComponentsInChildren<UIWidget>();
    return widgets.empty() ? nullptr : *std::ranges::min_element(widgets, {}, &UIWidget::Depth);
}

/// Nothing for a hit that the player cannot see.
std::optional<Rank> RankOf(const RaycastHit& hit) {
    const SceneObject& object = hit.collider->GetSceneObject();
    UIRect* rect = object.GetComponentInParents<UIRect>();
    if (rect && rect->CalculateFinalAlpha() <= UIWidget::kAlphaStep) return std::nullopt;
    const UIPanel* panel = object.GetComponentInParents<UIPanel>();
    // A collider outside any panel can still be hit, but ranks behind those in panels of a greater
    // depth.
    if (!panel) return Rank{INT_MIN, 0, 0};
    if (!panel->Enabled() || !panel->IsVisible(hit.point)) return std::nullopt;
    const UIWidget* widget = LeadingWidget(object);
    // Without a widget the panel's depth still counts, and the widget's depth is taken as 0.
    return widget ? Rank{panel->Depth(), widget->Depth(), widget->Id()} : Rank{panel->Depth(), 0, 0};
}

SceneObject* FrontmostAt(const Eye& eye, Vector2 screen_point) {
    const Camera& camera = *eye.camera;
    // A camera that draws into a texture takes no screen points.
    if (camera.TargetTexture() || !camera.PixelRect().Contains(screen_point)) return nullptr;
    const Ray ray = camera.ScreenPointToRay(screen_point);
    // Clip distances are measured along the camera's forward axis, so a slanted ray must be longer
    // to get as deep: a depth of 100 at a cosine of 0.5 takes 200.
    const float reach = (camera.FarClipPlane() - camera.NearClipPlane()) /
                        Dot(Normalized(ray.direction), camera.GetTransform().Forward());

    SceneObject* frontmost = nullptr;
    std::optional<Rank> best;
    for (const RaycastHit& hit :
         Physics::RaycastAll(ray, reach, camera.CullingMask() & eye.events->eventReceiverMask)) {
        const std::optional<Rank> rank = RankOf(hit);
        // An empty optional compares below any rank and equal to another empty one. Unseen hits
        // are therefore skipped even before there is a best, and the first visible hit wins over
        // none. Of equal ranks the first stays.
        if (rank <= best) continue;
        best = rank;
        frontmost = &hit.collider->GetSceneObject();
    }
    return frontmost;
}

}  // namespace

VYR_DESCRIBE(UICamera) {
    type.Field("debug", &UICamera::debug)
        .Field("eventReceiverMask", &UICamera::eventReceiverMask)
        .Field("allowMultiTouch", &UICamera::allowMultiTouch)
        .Field("dragThreshold", &UICamera::dragThreshold)
        .Field("clickThreshold", &UICamera::clickThreshold)
        .Field("tooltipDelay", &UICamera::tooltipDelay)
        .TickOrder(kTickOrder);
}

Event<>& UICamera::OnScreenResize() {
    // A local type makes this instantiation of Immortal distinct from that for a plain Event<>.
    struct ScreenResize : Event<> {};
    return Immortal<ScreenResize>();
}

UICamera* UICamera::EventHandler() {
    const std::vector<Eye>& eyes = Eyes();
    return eyes.empty() ? nullptr : eyes.front().events;
}

Camera* UICamera::FindCameraForLayer(int layer) {
    // The 2D camera may draw every layer and yet stand far from the 3D root, so one that lives on the layer wins.
    Camera* found = nullptr;
    for (const Eye& eye : Eyes()) {
        // Living on the layer is not enough; the camera must draw it too.
        if (!(eye.camera->CullingMask() & Layers::Mask(layer))) continue;
        if (eye.camera->GetSceneObject().Layer() == layer) return eye.camera;
        // The first match is the one of greatest depth, used if no camera that draws the layer
        // lives on it.
        if (!found) found = eye.camera;
    }
    return found;
}

std::optional<UIHit> UICamera::Raycast(Vector2 screen_point) {
    for (const Eye& eye : Eyes()) {
        // The first camera with a hit decides, so a shallower one is asked only where the deeper
        // ones have nothing.
        if (SceneObject* object = FrontmostAt(eye, screen_point)) return UIHit{object, eye.camera};
    }
    return std::nullopt;
}

bool UICamera::HasCurrentTouch() {
    return EventRouter::Get().HasCurrentTouch();
}

const UITouch& UICamera::CurrentTouch() {
    return EventRouter::Get().CurrentTouch();
}

std::optional<Vector2> UICamera::ScreenToLocal(Vector2 screen_point, const Transform& plane) {
    const Camera* camera = FindCameraForLayer(plane.GetSceneObject().Layer());
    if (!camera) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screen_point);
    const float approach = Dot(ray.direction, plane.Forward());
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up. Otherwise a plane 10 away along its normal, approached at 0.5, is met at 20 along the
    // ray.
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    return plane.InverseTransformPoint(ray.At(Dot(plane.Position() - ray.origin, plane.Forward()) / approach));
}

SceneObject* UICamera::HoveredObject() {
    return EventRouter::Get().Hovered();
}

SceneObject* UICamera::SelectedObject() {
    return EventRouter::Get().Selected();
}

void UICamera::SetSelectedObject(SceneObject* object) {
    EventRouter::Get().Select(object);
}

// Only the handler marks the frame, as the first test short-circuits for the others. The mark is
// set before routing, so input is routed at most once a frame.
void UICamera::OnUpdate() {
    // An event can make a camera that has not been updated yet the handler.
    if (EventHandler() != this || std::exchange(sRoutedFrame, Time::FrameCount()) == Time::FrameCount()) return;
    EventRouter::Get().Update(*this);
}

void UICamera::OnLateUpdate() {
    // Looked up again, since the events of this frame may have changed which camera is the
    // handler.
    if (EventHandler() != this) return;
    // The new size is stored before anyone is told, so one change is announced once. Anchors are
    // updated before the listeners run, and both come before the panel pass.
    if (std::exchange(sScreenSize, Screen::Size()) != Screen::Size()) {
        UIRoot::Broadcast("UpdateAnchors");
        OnScreenResize()();
    }
    UIPanel::UpdatePanel();
}

}  // namespace vyr
