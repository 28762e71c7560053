/*
 * Copies a mesh's triangles, lets Bullet build a tree over them and casts rays against it in the
 * mesh's space. Intersect cuts the ray down to the piece inside the tree's box, searches that
 * segment and turns the fraction found back into a distance along the ray.
 */
#include "platform/engine/physics/triangle_tree.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/engine/physics/bullet.h"
#include "platform/engine/physics/ray_clip.h"
#include "platform/engine/render/mesh/mesh.h"

namespace vyr {
namespace {

/// The compact form of the tree can number no more.
constexpr size_t kMaxCompactTriangles = size_t{1} << (31 - MAX_NUM_PARTS_IN_BITS);

struct NearestTriangle : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    std::optional<Vector3> normal;

    // The returned fraction becomes the new limit, so a later report is always nearer and the last
    // normal stored is the right one.
    btScalar reportHit(const btVector3& hit_normal, btScalar fraction, int /*part*/, int /*triangle*/) override {
        normal = FromBullet(hit_normal);
        return fraction;
    }
};

}  // namespace

// Member order matters: mTriangles points into both vectors, and mShape reads mTriangles while it
// builds the tree.
TriangleTree::TriangleTree(const Mesh& mesh)
    : mPositions(mesh.Positions()),
      mIndices(mesh.Indices().begin(), mesh.Indices().end()),
      mTriangles(static_cast<int>(mIndices.size() / 3), mIndices.data(), 3 * sizeof(int), mesh.VertexCount(),
                 &mPositions[0].x, sizeof(Vector3)),
      mShape(&mTriangles, mIndices.size() / 3 < kMaxCompactTriangles) {}

bool TriangleTree::Intersect(const Ray& ray, float max_distance, RaycastHit& hit) {
    // The search needs a segment, and one whose ends lie clear of the triangles.
    constexpr float kClearance = 0.01f;
    const Bounds box = Bounds::FromMinMax(FromBullet(mShape.getLocalAabbMin()), FromBullet(mShape.getLocalAabbMax()));
    const auto span = ClipRay(ray, max_distance, Padded(box, kClearance));
    // A zero direction passes the clip with an infinite end, which would give no usable segment.
    if (!span || !std::isfinite(span->leave)) return false;
    const float start = std::max(span->enter, 0.0f), end = std::min(span->leave, max_distance + kClearance);

    NearestTriangle nearest(ToBullet(ray.At(start)), ToBullet(ray.At(end)));
    mShape.performRaycast(&nearest, nearest.m_from, nearest.m_to);
    if (!nearest.normal) return false;
    // A segment from 4 to 8 with a hit at fraction 0.25 gives distance 5.
    hit.distance = Lerp(start, end, nearest.m_hitFraction);
    hit.normal = *nearest.normal;
    return true;
}

}  // namespace vyr
