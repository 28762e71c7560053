/*
 * Aims the object at the camera's position moved to the object's own height, which keeps the
 * direction level.
 */
#include "fx/components/camera_facing_billboard.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/transform.h"

namespace vyr {

VYR_DESCRIBE(CameraFacingBillboard) {}

void CameraFacingBillboard::OnStart() {
    cameraToLookAt = Camera::Main();
}

void CameraFacingBillboard::OnUpdate() {
    // The frame that looks for a lost camera does not turn the object.
    if (!cameraToLookAt) {
        cameraToLookAt = Camera::Main();
        return;
    }
    Vector3 level_with_object = cameraToLookAt->GetTransform().Position();
    level_with_object.y = GetTransform().Position().y;
    GetTransform().LookAt(level_with_object);
}

}  // namespace vyr
