#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// Beside a `Shatter`: lays the texture flat on the faces of cuts, at one size in the world however large the cut is.
/// Field: "scale", the repeats in a world unit.
class WorldUvMapper final : public Component {
    VYR_CLASS(WorldUvMapper, Component);

public:
    Vector2 Scale() const { return mScale; }
    void SetScale(Vector2 scale) { mScale = scale; }
    /// For a point on a face with that normal.
    Vector2 Map(Vector3 point, Vector3 normal) const;

private:
    Vector2 mScale{1};
};

}  // namespace vyr
