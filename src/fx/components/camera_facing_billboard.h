#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

class Camera;

/// Turns its object towards a camera in every frame, about the up axis alone.
class CameraFacingBillboard final : public Component {
    VYR_CLASS(CameraFacingBillboard, Component);

public:
    /// The main camera, from the start and whenever this one is gone.
    Handle<Camera> cameraToLookAt;

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace vyr
