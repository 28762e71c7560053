/*
 * Places an object at a share of the screen or of a container's box, worked out in the space of
 * the object's parent. `OnUpdate` decides whether a new placing is due, and `Reposition` does it
 * and records the screen size it was done for.
 */
#include "ui/toolkit/layout/ui_anchor.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/events/ui_camera.h"

namespace vyr {
namespace {

/// From (0, 0) at the bottom left to (1, 1) at the top right.
Vector2 ShareOf(UIAnchor::Side side) {
    static const Vector2 kShares[] = {{0, 0}, {0, 0.5f}, {0, 1}, {0.5f, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}};
    // The table follows the order of `Side` up to `Bottom`. `Center` has index 8, past its end,
    // and so gets the middle.
    const auto index = static_cast<size_t>(side);
    return index < std::size(kShares) ? kShares[index] : Vector2(0.5f);
}

}  // namespace

VYR_DESCRIBE(UIAnchor) {
    // After the roots have taken their scale for this frame's screen.
    type.TickOrder(1)
        .Field("container", &UIAnchor::container)
        .Field("side", &UIAnchor::side)
        .Field("relativeOffset", &UIAnchor::relativeOffset)
        .Field("pixelOffset", &UIAnchor::pixelOffset)
        .Field("runOnlyOnce", &UIAnchor::runOnlyOnce);
}

void UIAnchor::Reposition() {
    Transform& transform = GetTransform();
    const Transform* parent = transform.Parent();
    // `mPending` stays set on this and the other early return, so the next update tries again.
    if (!parent) return;

    // `TopRight` with an offset of (-0.1, 0) gives (0.9, 1), which is (900, 500) on a screen of
    // 1000 by 500.
    const Vector2 share = ShareOf(side) + relativeOffset;
    std::optional<Vector2> point;
    if (const UIRect* rect = container ? container->GetComponent<UIRect>() : nullptr) {
        point = TransformPoint(RelativeMatrix(&rect->GetTransform(), parent), {rect->LocalBox().At(share), 0});
    } else {
        point = UICamera::ScreenToLocal(Screen::Size() * share, *parent);
    }
    if (!point) return;

    const Vector2 place = *point + pixelOffset;
    const Vector3 position(std::round(place.x), std::round(place.y), transform.LocalPosition().z);
    if (position != transform.LocalPosition()) transform.SetLocalPosition(position);
    mPending = false;
    mScreenSize = Screen::Size();
}

void UIAnchor::OnUpdate() {
    if (mPending || !runOnlyOnce || mScreenSize != Screen::Size()) Reposition();
}

}  // namespace vyr
