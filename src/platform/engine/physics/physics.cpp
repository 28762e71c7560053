/*
 * Answers ray and segment queries by trying the listed colliders one after another in CastRay. The
 * callback's return value becomes the limit for the colliders that follow: Raycast returns its
 * nearest distance so far, which shortens the search, while RaycastAll returns the full distance
 * and sorts at the end.
 */
#include "platform/engine/physics/physics.h"

#include <algorithm>

#include "platform/engine/physics/physics_scene.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

Vector3 sGravity{0, -9.81f, 0};

/// Of two hits at one distance the older collider comes first, so that results do not depend on the scene's list.
bool IsNearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider.Id() < b.collider.Id();
}

}  // namespace

template <class F>
void Physics::CastRay(Ray ray, float max_distance, LayerMask layers, F on_hit) {
    // Hit distances count in lengths of this direction, so it has to be 1 long: with (0, 0, 5) and
    // a limit of 10, the ray reaches 10 units, not 50.
    ray.direction = Normalized(ray.direction);
    if (ray.direction == Vector3()) return;
    for (const Collider* collider : PhysicsScene::Colliders()) {
        if (!(layers & Layers::Mask(collider->GetSceneObject().Layer()))) continue;
        if (const auto hit = collider->CastUnitRay(ray, max_distance)) max_distance = on_hit(*hit);
    }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float max_distance, LayerMask layers) {
    std::optional<RaycastHit> nearest;
    CastRay(ray, max_distance, layers, [&](const RaycastHit& hit) {
        // A later collider may still hit at exactly the shortened limit; IsNearer then decides by
        // id.
        if (!nearest || IsNearer(hit, *nearest)) nearest = hit;
        return nearest->distance;
    });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float max_distance, LayerMask layers) {
    std::vector<RaycastHit> hits;
    CastRay(ray, max_distance, layers, [&](const RaycastHit& hit) {
        hits.push_back(hit);
        return max_distance;
    });
    std::ranges::sort(hits, IsNearer);
    return hits;
}

std::optional<RaycastHit> Physics::Linecast(Vector3 from, Vector3 to, LayerMask layers) {
    return Raycast({from, to - from}, Distance(from, to), layers);
}

std::vector<RaycastHit> Physics::LinecastAll(Vector3 from, Vector3 to, LayerMask layers) {
    return RaycastAll({from, to - from}, Distance(from, to), layers);
}

Vector3 Physics::Gravity() {
    return sGravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // One infinite or NaN component makes the length non-finite, and the old gravity stays.
    if (std::isfinite(Length(gravity))) sGravity = gravity;
}

}  // namespace vyr
