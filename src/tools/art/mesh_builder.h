#pragma once

#include <functional>
#include <vector>

#include "platform/base/math.h"

namespace vyr::art {

/// Gathers flat-shaded triangles, in the engine's space. New shapes take the colour and the bone that were set last.
class MeshBuilder {
public:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        Color color = kWhite;
        int bone = 0;
        /// The second bone, and its share of the weight.
        int other_bone = 0;
        float other_weight = 0;
    };

    MeshBuilder& Tint(Color color);
    MeshBuilder& Bone(int bone);

    /// Corners run clockwise as seen from the front. A triangle without an area is left out.
    MeshBuilder& Triangle(Vector3 a, Vector3 b, Vector3 c);
    MeshBuilder& Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) { return Triangle(a, b, c).Triangle(a, c, d); }
    /// A sheet of quads. Seen from the front, columns count to the left and rows upwards.
    MeshBuilder& Sheet(int columns, int rows, const std::function<Vector3(int column, int row)>& corner);

    MeshBuilder& Box(Vector3 center, Vector3 size) { return RoundedBox(center, size, 0); }
    /// With its edges cut off by `bevel`.
    MeshBuilder& RoundedBox(Vector3 center, Vector3 size, float bevel);
    MeshBuilder& Ball(Vector3 center, Vector3 radii, int sides = 8);
    /// Closed at both ends, which may differ in radius.
    MeshBuilder& Cylinder(Vector3 from, Vector3 to, float from_radius, float to_radius, int sides = 8);
    MeshBuilder& Cone(Vector3 base, Vector3 tip, float radius, int sides = 8) {
        return Cylinder(base, tip, radius, 0, sides);
    }
    /// Ground over `area` of the XZ plane, in square cells of about that size.
    MeshBuilder& HeightField(Rect area, float cell, const std::function<float(Vector2 xz)>& height);
    /// Adds the other's triangles as they are coloured and weighted, moved by a matrix that does not mirror.
    MeshBuilder& Append(const MeshBuilder& other, const Matrix4x4& placement = Matrix4x4(1));

    /// Changes every vertex so far. `normal` is that of its triangle before the change.
    MeshBuilder& Edit(const std::function<void(Vertex& vertex, Vector3 normal)>& change);
    /// Lays a texture on each triangle along the axis that it faces most, once for each `tile` units.
    MeshBuilder& ProjectUvs(float tile);

    /// Three to a triangle.
    const std::vector<Vertex>& Vertices() const { return mVertices; }
    /// That of the vertex's triangle.
    Vector3 NormalAt(size_t vertex) const;

private:
    std::vector<Vertex> mVertices;
    Vertex mBrush;
};

/// For `Append`: turned by Euler angles about its origin, which is then put at `position`.
inline Matrix4x4 Placed(Vector3 position, Vector3 angles = {}, float scale = 1) {
    return Compose(position, FromEuler(angles), Vector3(scale));
}

}  // namespace vyr::art
