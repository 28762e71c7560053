#pragma once

#include <array>

#include "platform/base/math.h"

namespace vyr {

/// Bottom left, top left, top right, bottom right: the order of every quad's vertices too.
using Corners = std::array<Vector3, 4>;

/// A rectangle by its edges, with Y up.
struct Box {
    Vector2 min;
    Vector2 max;

    static Box Around(Vector2 center, Vector2 size) { return {center - size * 0.5f, center + size * 0.5f}; }
    /// The smallest box that holds the corners, seen along Z.
    static Box Enclosing(const Corners& corners);
    bool operator==(const Box&) const = default;
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    /// The point at these shares of the width and the height.
    Vector2 At(Vector2 share) const { return min + Size() * share; }
    /// Touching counts.
    bool Overlaps(const Box& other) const {
        return max.x >= other.min.x && min.x <= other.max.x && max.y >= other.min.y && min.y <= other.max.y;
    }
    Corners Transformed(const Matrix4x4& matrix) const;
};

class VelaMath {
public:
    /// From pixels counted from the top left of a texture of that size.
    static Rect ConvertToTexCoords(Rect pixels, int width, int height) {
        if (width <= 0 || height <= 0) return pixels;
        return {pixels.x / width, 1 - pixels.YMax() / height, pixels.width / width, pixels.height / height};
    }
    /// The least shift that brings `content` inside `area`. Along an axis on which the content is the larger, the
    /// least shift that makes it cover the area.
    static Vector2 ConstrainRect(const Box& content, const Box& area);
    /// The nearest even number that is not smaller. Even sizes keep a centred widget's edges on whole pixels.
    static int RoundUpToEven(int size) { return size + (size & 1); }
};

}  // namespace vyr
