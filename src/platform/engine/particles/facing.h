#pragma once

#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

/// The unit direction in which something at `point` must face to be seen squarely.
inline Vector3 DirectionToEye(const Camera& camera, Vector3 point) {
    const Matrix4x4& eye = camera.GetTransform().LocalToWorld();
    return Normalized(camera.Orthographic() ? -Vector3(eye[2]) : Vector3(eye[3]) - point);
}

}  // namespace vyr
