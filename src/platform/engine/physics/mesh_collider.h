#pragma once

#include "platform/engine/object/asset.h"
#include "platform/engine/physics/collider.h"

namespace vyr {

class Mesh;
class TriangleTree;

/// Tells one state of one mesh from every other.
struct MeshVersion {
    ObjectId mesh = 0;
    uint32_t vertices = 0;
    uint32_t indices = 0;

    auto operator<=>(const MeshVersion&) const = default;
};

/// The triangles of a mesh, solid from both sides, or their convex hull. Colliders of one mesh share its search tree.
/// Without a mesh of its own when it is created, it takes that of its object's mesh renderer.
/// Described fields: "mesh", "convex".
class MeshCollider final : public Collider {
    VYR_CLASS(MeshCollider, Collider);

public:
    Mesh* SharedMesh() const;
    void SetSharedMesh(Mesh* mesh);
    /// A moving body can only be made of convex colliders.
    bool Convex() const { return mConvex; }
    void SetConvex(bool convex);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CheckSource() const override;
    Bounds LocalBounds() const override;
    std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
    bool Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const override;
    const std::shared_ptr<TriangleTree>& Tree() const;

    Ref<Mesh> mMesh;
    bool mConvex = false;
    mutable std::shared_ptr<TriangleTree> mTree;
    mutable MeshVersion mMeshVersion;
};

}  // namespace vyr
