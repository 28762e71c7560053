#pragma once

#include "platform/base/math.h"

namespace vyr {

class BoxCollider;
class ModelData;

/// A model's box collider and rigid body. `ModelData` states the contracts.
class ModelBody {
public:
    explicit ModelBody(ModelData& model) : mModel(model) {}

    /// Gives the object a box around what it draws.
    void AddBoxColliderComponent(bool is_dummy);
    void AddRigidBodyComponent();

    void SetBoundsCenter(Vector3 center);
    void SetBoundsSize(Vector3 size);
    Vector3 GetBoundsSize() const;
    float GetModelHeight() const;
    /// Whether gravity and forces move it.
    void SetSimulated(bool simulated);

private:
    ModelData& mModel;
};

}  // namespace vyr
