#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class SceneObject;
class Transform;

/// The dark disc on the ground under a model. It can count as on although its content is missing.
class CircleShadow {
public:
    /// The first time, it is made under `owner`.
    void Open(Transform& owner);
    void Close();
    /// Lays it on the ground under `position`, or at that height where there is no ground.
    void Follow(Vector3 position);
    void Reset();

private:
    bool mIsOpenCircleShadow = false;
    Handle<SceneObject> mCircleShadowObject;
};

}  // namespace vyr
