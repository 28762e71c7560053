/*
 * Builds shapes as grids of points, which Sheet cuts into quads and then triangles. Rows or
 * columns may collapse into one point, as at a pole or a cap's middle, because Triangle drops what
 * has no area. Vertices are not shared: each run of three is one triangle, and Edit and NormalAt
 * depend on that grouping.
 */
#include "tools/art/mesh_builder.h"

#include <algorithm>

namespace vyr::art {
namespace {

/// The level direction `step` of `steps` around the Y axis. The last is exactly the first.
Vector3 Around(int step, int steps) {
    // Step 0 points along +Z and a quarter turn along +X. The remainder makes the closing column
    // equal to the first to the last bit, so no seam opens.
    const float angle = 2 * kPi * static_cast<float>(step % steps) / static_cast<float>(steps);
    return {std::sin(angle), 0, std::cos(angle)};
}

}  // namespace

MeshBuilder& MeshBuilder::Tint(Color color) {
    mBrush.color = color;
    return *this;
}

MeshBuilder& MeshBuilder::Bone(int bone) {
    mBrush.bone = bone;
    return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c) {
    constexpr float kLeastArea = 1e-6f;
    // The length of the cross product is twice the area, so the limit drops triangles below 5e-7
    // square units.
    if (Length(Cross(b - a, c - a)) < kLeastArea) return *this;
    for (const Vector3& corner : {a, b, c}) mVertices.emplace_back(mBrush).position = corner;
    return *this;
}

MeshBuilder& MeshBuilder::Sheet(int columns, int rows, const std::function<Vector3(int, int)>& corner) {
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Inner corners are asked for several times, so `corner` must give the same answer for
            // the same indices. It is called with indices up to and including `columns` and
            // `rows`.
            Quad(corner(column, row), corner(column + 1, row), corner(column + 1, row + 1), corner(column, row + 1));
        }
    }
    return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(Vector3 center, Vector3 size, float bevel) {
    // Two columns for each upright edge. The rows: the bottom's middle and rim, the sides' foot and head, and the
    // top's.
    const Vector3 core = size / 2.0f - bevel;
    return Sheet(8, 5, [&](int column, int row) {
        // Columns 0 and 1 share the upright edge at +X +Z, and column 8 comes back to it. Their
        // offsets point to +Z and +X, which leaves the bevel's facet between them. With a bevel of
        // 0 such pairs coincide, and 16 triangles remain.
        const int edge = column % 8 / 2;
        const float up = row < 3 ? -1 : 1;
        const Vector3 corner = core * Vector3(edge < 2 ? 1 : -1, up, edge == 0 || edge == 3 ? 1 : -1);
        if (row == 0 || row == 5) return center + kUp * (up * size.y / 2);
        return center + corner + (row == 1 || row == 4 ? kUp * up : Around((column + 1) / 2, 4)) * bevel;
    });
}

MeshBuilder& MeshBuilder::Ball(Vector3 center, Vector3 radii, int sides) {
    // Eight sides give five rings. With fewer than two, both rows would be poles and nothing would
    // be left.
    const int rings = std::max(2, sides * 2 / 3);
    return Sheet(sides, rings, [&](int column, int row) {
        const float angle = kPi * static_cast<float>(row) / static_cast<float>(rings);
        return center + (Around(column, sides) * std::sin(angle) - kUp * std::cos(angle)) * radii;
    });
}

MeshBuilder& MeshBuilder::Cylinder(Vector3 from, Vector3 to, float from_radius, float to_radius, int sides) {
    const Quaternion turn = FromToRotation(kUp, to - from);
    // The zero radii at both ends pull the outer rows into the caps' middles.
    const float radii[] = {0, from_radius, to_radius, 0};
    return Sheet(sides, 3, [&](int column, int row) {
        return (row < 2 ? from : to) + turn * Around(column, sides) * radii[row];
    });
}

MeshBuilder& MeshBuilder::HeightField(Rect area, float cell, const std::function<float(Vector2)>& height) {
    // Rounding up fits whole cells to the area: a width of 10 with cells of 3 gives four cells of
    // 2.5.
    const Vector2 cells(std::ceil(area.width / cell), std::ceil(area.height / cell));
    // Columns run along Z and rows along X, which makes the front face upwards; swapped, the
    // ground would face down.
    return Sheet(static_cast<int>(cells.y), static_cast<int>(cells.x), [&](int along_z, int along_x) {
        const Vector2 xz =
            Vector2(area.x, area.y) + Vector2(along_x, along_z) / cells * Vector2(area.width, area.height);
        return Vector3(xz.x, height(xz), xz.y);
    });
}

MeshBuilder& MeshBuilder::Append(const MeshBuilder& other, const Matrix4x4& placement) {
    // The copy lets a builder be appended to itself, where growing the list would invalidate the
    // loop's iterators.
    for (const Vertex& vertex : std::vector(other.mVertices)) {
        mVertices.emplace_back(vertex).position = TransformPoint(placement, vertex.position);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Edit(const std::function<void(Vertex&, Vector3)>& change) {
    for (size_t first = 0; first < mVertices.size(); first += 3) {
        // Taken once before the three calls, since moving the first corner would alter the normal
        // seen by the other two.
        const Vector3 normal = NormalAt(first);
        for (size_t i = first; i < first + 3; ++i) change(mVertices[i], normal);
    }
    return *this;
}

MeshBuilder& MeshBuilder::ProjectUvs(float tile) {
    return Edit([tile](Vertex& vertex, Vector3 normal) {
        const float x = std::abs(normal.x), y = std::abs(normal.y), z = std::abs(normal.z);
        const Vector3 at = vertex.position / tile;
        // Ties go to Y first, so a slope of exactly 45 degrees is mapped from above like a floor.
        vertex.uv = y >= std::max(x, z) ? Vector2(at.x, at.z) : Vector2(x > z ? at.z : at.x, at.y);
    });
}

Vector3 MeshBuilder::NormalAt(size_t vertex) const {
    const Vertex* corners = &mVertices[vertex - vertex % 3];
    // By unit edges, so that the smallest triangle still has a direction.
    return Normalized(Cross(Normalized(corners[1].position - corners[0].position),
                            Normalized(corners[2].position - corners[0].position)));
}

}  // namespace vyr::art
