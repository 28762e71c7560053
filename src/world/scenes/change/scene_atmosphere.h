#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Camera;

/// How an engine scene brings its light and air: it applies its fields when it is created.
/// Described fields: "ambientLight", "skyColor", "fogStartDistance", "fogEndDistance".
class SceneAtmosphere final : public Component {
    VYR_CLASS(SceneAtmosphere, Component);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Color mAmbientLight{0.6f, 0.6f, 0.6f, 1};
    /// The main camera's background, and the fog that fades into it.
    Color mSkyColor{0.62f, 0.78f, 0.92f, 1};
    float mFogStartDistance = 0;
    /// 0 for clear air.
    float mFogEndDistance = 0;
    /// The last one that was given the sky.
    Handle<Camera> mCamera;
};

}  // namespace vyr
