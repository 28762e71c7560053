#pragma once

#include <optional>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/layers.h"
#include "ui/toolkit/events/ui_touch.h"

namespace vyr {

/// Makes the colliders that its camera sees take input. The running one with the deepest camera handles the input
/// for all of them, and drives the panels' frame pass from its late update.
///
/// Events are messages to the object of the collider:
///
///     OnPress(bool)   OnClick()       OnDoubleClick()        OnHover(bool)         OnTooltip(bool)
///     OnDragStart()   OnDrag(Vector2) OnDragOver(dragged)    OnDragOut(dragged)    OnDragEnd()
///     OnDrop(dropped) OnScroll(float) OnSelect(bool)         OnKey(KeyCode)        OnSubmit()
///
/// A tap gives select, press, release, click. Keys go to the selected object: the one pressed last.
/// Return without Shift also submits.
class UICamera final : public Component {
    VYR_CLASS(UICamera, Component);

public:
    /// The developer's switch for showing draw calls.
    static inline bool showDrawCall = false;
    /// Told after the anchors have followed a change of the screen's size.
    static Event<>& OnScreenResize();

    /// Null when none is running.
    static UICamera* EventHandler();
    /// The deepest running event camera that draws `layer`, preferring those that lie on it; or null.
    static Camera* FindCameraForLayer(int layer);

    /// The object that a touch at `screen_point` would reach: by camera depth, then panel depth, then widget depth.
    /// Transparent widgets and whatever is clipped away let it through.
    static std::optional<UIHit> Raycast(Vector2 screen_point);

    /// The touch whose event is being delivered; outside of events, the one that was handled last.
    static const UITouch& CurrentTouch();
    /// False until the first press.
    static bool HasCurrentTouch();
    static Vector2 LastEventPosition() { return CurrentTouch().pos; }
    /// Where a screen point falls on the XY plane of `plane`, in its space, as the camera of its layer sees it.
    static std::optional<Vector2> ScreenToLocal(Vector2 screen_point, const Transform& plane);

    /// What the mouse rests on.
    static SceneObject* HoveredObject();
    static SceneObject* SelectedObject();
    static void SetSelectedObject(SceneObject* object);

    /// Logs the object that each press lands on.
    bool debug = false;
    /// Narrows the camera's culling mask for events.
    LayerMask eventReceiverMask = Layers::kAll;

    // Of these, only the event handler's count.
    /// When off, a second finger is ignored while one is down.
    bool allowMultiTouch = true;
    /// How many pixels a touch moves before it drags.
    float dragThreshold = 8;
    /// How many pixels it may stray and still click.
    float clickThreshold = 24;
    /// How many seconds a touch or the mouse rests on an object before its tooltip shows.
    float tooltipDelay = 1;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    static inline int sRoutedFrame = -1;
    static inline Vector2 sScreenSize;
};

}  // namespace vyr
