#include "ui/toolkit/core/vela_math.h"

#include <algorithm>

#include <glm/common.hpp>

namespace vyr {

Box Box::Enclosing(const Corners& corners) {
    Box box{corners[0], corners[0]};
    for (const Vector2 corner : corners) box = {glm::min(box.min, corner), glm::max(box.max, corner)};
    return box;
}

Corners Box::Transformed(const Matrix4x4& matrix) const {
    const auto corner = [&](float x, float y) { return TransformPoint(matrix, {x, y, 0}); };
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Vector2 VelaMath::ConstrainRect(const Box& content, const Box& area) {
    // Whichever is the larger, the allowed shifts lie between those that line up the one edge and the other.
    const Vector2 to_min = area.min - content.min, to_max = area.max - content.max;
    return glm::clamp(Vector2(0), glm::min(to_min, to_max), glm::max(to_min, to_max));
}

}  // namespace vyr
