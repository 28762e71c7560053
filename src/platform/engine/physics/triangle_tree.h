#pragma once

#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "platform/engine/physics/collider.h"

namespace vyr {

class Mesh;

/// A copy of a mesh's triangles under a tree of bounding boxes, in the mesh's own space.
class TriangleTree {
public:
    /// The mesh must be drawable.
    explicit TriangleTree(const Mesh& mesh);

    /// Fills the distance, in multiples of the ray's direction, and a normal of any length that faces the ray.
    bool Intersect(const Ray& ray, float max_distance, RaycastHit& hit);
    btBvhTriangleMeshShape& Shape() { return mShape; }

private:
    std::vector<Vector3> mPositions;
    std::vector<int> mIndices;
    btTriangleIndexVertexArray mTriangles;
    btBvhTriangleMeshShape mShape;
};

}  // namespace vyr
