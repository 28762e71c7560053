#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Places the children of its object in cells of one size, to the right of and below its origin: when it starts and
/// whenever it is asked to.
class UIGrid final : public Component {
    VYR_CLASS(UIGrid, Component);

public:
    /// Whether it fills rows or columns.
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    void Reposition();
    /// Once, in its next update.
    void RepositionSoon() { mPending = true; }
    /// The children that it places, in their order.
    std::vector<Transform*> GetChildList() const;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    /// 0 is no limit.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    /// Inactive children get no cell.
    bool hideInactive = true;
    Event<> onReposition;

private:
    void OnUpdate() override;

    bool mPending = true;
};

}  // namespace vyr
