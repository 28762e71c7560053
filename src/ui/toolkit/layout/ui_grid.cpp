/*
 * Lays out the children of an object in rows or columns of equal cells. `GetChildList` chooses and
 * orders them, `Reposition` gives each its cell and then raises `onReposition`, and `OnUpdate`
 * does so when a request is pending.
 */
#include "ui/toolkit/layout/ui_grid.h"

#include <algorithm>

#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(UIGrid) {
    type.Field("arrangement", &UIGrid::arrangement)
        .Field("sorting", &UIGrid::sorting)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("cellWidth", &UIGrid::cellWidth)
        .Field("cellHeight", &UIGrid::cellHeight)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Message("Reposition", &UIGrid::Reposition);
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> children = GetTransform().Children();
    if (hideInactive) std::erase_if(children, [](Transform* child) { return !child->GetSceneObject().ActiveSelf(); });
    // Stable, so children of the same name keep their order in the hierarchy.
    if (sorting == Sorting::Alphabetic) std::ranges::stable_sort(children, {}, &Transform::Name);
    return children;
}

void UIGrid::Reposition() {
    // Cleared first, so a `RepositionSoon` from a listener of `onReposition` holds for the next
    // update.
    mPending = false;
    int place = 0;
    int line = 0;
    for (Transform* child : GetChildList()) {
        const Vector2 cell = arrangement == Arrangement::Horizontal ? Vector2(place, line) : Vector2(line, place);
        child->SetLocalPosition({cell.x * cellWidth, -cell.y * cellHeight, child->LocalPosition().z});
        if (++place == maxPerLine) place = 0, ++line;
    }
    onReposition();
}

void UIGrid::OnUpdate() {
    if (mPending) Reposition();
}

}  // namespace vyr
