#pragma once

#include "platform/engine/physics/collider.h"

namespace vyr {

/// A box in its object's space. It may be flat, as touch areas are. Described fields: "center", "size".
class BoxCollider final : public Collider {
    VYR_CLASS(BoxCollider, Collider);

public:
    Vector3 Center() const { return mCenter; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return mSize; }
    void SetSize(Vector3 size);

private:
    Bounds LocalBounds() const override;
    std::unique_ptr<ColliderShape> BuildShape(Vector3 scale) const override;
    bool Intersect(const Ray& ray, float max_distance, RaycastHit& hit) const override;

    Vector3 mCenter;
    Vector3 mSize{1};
};

}  // namespace vyr
