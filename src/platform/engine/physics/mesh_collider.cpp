/*
 * Gives the solver and ray queries a mesh to collide with, either as its own triangles or as a
 * convex hull. CheckSource compares the mesh's id and versions with those last seen, and on a
 * difference drops the tree and calls ShapeChanged. BuildShape and Intersect get the triangles
 * from Tree(), which tries the collider's own pointer, then a table that all mesh colliders share,
 * and builds a tree last. That table is keyed by mMeshVersion, so CheckSource has to run before
 * Tree().
 */
#include "platform/engine/physics/mesh_collider.h"

#include <map>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/physics/triangle_tree.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Keeps the tree alive that it scales.
class ScaledTriangles : public btScaledBvhTriangleMeshShape {
public:
    ScaledTriangles(std::shared_ptr<TriangleTree> tree, Vector3 scale)
        : btScaledBvhTriangleMeshShape(&tree->Shape(), ToBullet(scale)), mTree(std::move(tree)) {}

private:
    std::shared_ptr<TriangleTree> mTree;
};

}  // namespace

VYR_DESCRIBE(MeshCollider) {
    type.Field("mesh", &MeshCollider::mMesh).Property("convex", &MeshCollider::Convex, &MeshCollider::SetConvex);
}

Mesh* MeshCollider::SharedMesh() const {
    return mMesh;
}

void MeshCollider::SetSharedMesh(Mesh* mesh) {
    // No ShapeChanged here: the next CheckSource sees a different mesh id and reports the change.
    mMesh = mesh;
}

void MeshCollider::SetConvex(bool convex) {
    if (std::exchange(mConvex, convex) != convex) ShapeChanged();
}

void MeshCollider::OnCreate() {
    const auto* const renderer = GetSceneObject().GetComponent<MeshRenderer>();
    if (!mMesh && renderer) mMesh = renderer->SharedMesh();
}

void MeshCollider::OnDestroy() {
    Collider::OnDestroy();
    mMesh = nullptr;
    mTree = nullptr;
}

void MeshCollider::CheckSource() const {
    const Mesh* const mesh = mMesh;
    // Without a mesh the version is all zeros, as it is initially, so an empty collider does not
    // report a change at each check.
    const MeshVersion version =
        mesh ? MeshVersion{mesh->Id(), mesh->VertexVersion(), mesh->IndexVersion()} : MeshVersion{};
    if (std::exchange(mMeshVersion, version) == version) return;
    mTree = nullptr;
    ShapeChanged();
}

Bounds MeshCollider::LocalBounds() const {
    return mMesh ? mMesh->GetBounds() : Bounds();
}

std::unique_ptr<ColliderShape> MeshCollider::BuildShape(Vector3 scale) const {
    if (!mMesh || !mMesh->IsDrawable()) return nullptr;
    // The scale goes on a wrapper around the tree, so colliders of different sizes can still share
    // one.
    if (!mConvex) return std::make_unique<ColliderShape>(std::make_shared<ScaledTriangles>(Tree(), scale), Vector3());

    const Vector3 center = mMesh->GetBounds().center;
    auto hull = std::make_shared<btConvexHullShape>();
    // With centre (2, 0, 0) and scale 2, a vertex at (3, 0, 0) becomes (2, 0, 0). Passing false
    // puts off the bounds, which recalcLocalAabb works out once, after the margin that they
    // include is set.
    for (const Vector3& position : mMesh->Positions()) hull->addPoint(ToBullet((position - center) * scale), false);
    hull->optimizeConvexHull();
    hull->setMargin(kShapeMargin);
    hull->recalcLocalAabb();
    return std::make_unique<ColliderShape>(std::move(hull), center);
}

bool MeshCollider::Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const {
    if (mConvex) return Collider::Intersect(ray, max_distance, hit);
    if (!mMesh || !mMesh->IsDrawable()) return false;
    // The local direction keeps its scaled length, so distances need no conversion: at scale 2 it
    // is 0.5 long, and distance 10 covers 5 local units.
    const Matrix4x4 to_local = GetTransform().WorldToLocal();
    if (!Tree()->Intersect(Transformed(ray, to_local), max_distance, hit)) return false;
    hit.normal = NormalToWorld(to_local, hit.normal);
    return true;
}

const std::shared_ptr<TriangleTree>& MeshCollider::Tree() const {
    if (mTree) return mTree;
    auto& trees = Immortal<std::map<MeshVersion, std::weak_ptr<TriangleTree>>>();
    mTree = trees[mMeshVersion].lock();
    if (!mTree) {
        // The table holds weak pointers, so a tree dies with its last user. Dead entries are swept
        // out only when a new tree is built.
        std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });
        trees[mMeshVersion] = mTree = std::make_shared<TriangleTree>(*mMesh);
    }
    return mTree;
}

}  // namespace vyr
