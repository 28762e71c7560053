/*
 * Relays pointer messages from its object to a scroll view that is looked up anew for each
 * message. Presses and drags carry the finger of the current touch, by which the view tells its
 * own finger from others; wheel turns carry none.
 */
#include "ui/toolkit/scrolling/ui_drag_scroll_view.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/scrolling/ui_scroll_view.h"

namespace vyr {

VYR_DESCRIBE(UIDragScrollView) {
    type.Field("scrollView", &UIDragScrollView::scrollView)
        .Message("OnPress", &UIDragScrollView::OnPress)
        .Message("OnDrag", &UIDragScrollView::OnDrag)
        .Message("OnScroll", &UIDragScrollView::OnScroll);
}

UIScrollView* UIDragScrollView::FindView() const {
    // While this component is not running its messages are dropped, releases included; the view
    // then notices the lifted finger in FollowFinger.
    if (!IsRunning()) return nullptr;
    return scrollView ? scrollView.Get() : GetSceneObject().GetComponentInParents<UIScrollView>();
}

void UIDragScrollView::OnPress(bool is_pressed) {
    if (UIScrollView* view = FindView()) view->PressBy(UICamera::CurrentTouch().finger, is_pressed);
}

void UIDragScrollView::OnDrag(Vector2 delta) {
    if (UIScrollView* view = FindView()) view->DragBy(UICamera::CurrentTouch().finger, delta);
}

void UIDragScrollView::OnScroll(float delta) {
    if (UIScrollView* view = FindView()) view->Scroll(delta);
}

}  // namespace vyr
