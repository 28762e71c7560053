#pragma once

#include "platform/base/math.h"
#include "platform/base/shared_object.h"

namespace vyr {

class Instance;

/// What effects need of the entity model that they are put on.
///
/// Models are pooled. Whoever keeps one keeps a `weak_ptr`, and the model makes its effects forget it when it goes.
class FxModel : public SharedObject {
public:
    /// The wrapper of the model's object, which may be empty.
    virtual Instance& GetInstance() = 0;
    /// In the world.
    virtual Vector3 GetPosition() const = 0;
    /// The angles that the model is turning to.
    virtual Vector3 GetWantedEulerAngle() const = 0;
    /// Asked once a frame by the motion ghost, which is drawn only while it is true.
    virtual bool IsObjectMoving() = 0;
    /// Destroys the model, whose fade-out has ended. Its object may be cached.
    virtual void OnFadedOut() = 0;
};

}  // namespace vyr
