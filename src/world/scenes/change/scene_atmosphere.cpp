/*
 * Puts a scene's light, fog and sky colour into the render settings on creation, then gives the
 * sky colour to a new main camera when one appears.
 */
#include "world/scenes/change/scene_atmosphere.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/render_settings.h"

namespace vyr {

VYR_DESCRIBE(SceneAtmosphere) {
    type.Field("ambientLight", &SceneAtmosphere::mAmbientLight)
        .Field("skyColor", &SceneAtmosphere::mSkyColor)
        .Field("fogStartDistance", &SceneAtmosphere::mFogStartDistance)
        .Field("fogEndDistance", &SceneAtmosphere::mFogEndDistance);
}

void SceneAtmosphere::OnCreate() {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambientLight = mAmbientLight;
    settings.fog = mFogEndDistance > 0;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = mSkyColor;
    settings.fogStartDistance = mFogStartDistance;
    settings.fogEndDistance = mFogEndDistance;
}

// Scripts may bring their camera at any time.
void SceneAtmosphere::OnLateUpdate() {
    Camera* camera = Camera::Main();
    // The exchange remembers the camera, so it is coloured when it becomes the main one and not
    // every frame. A background that a script sets afterwards stays.
    if (camera && std::exchange(mCamera, camera) != camera) camera->SetBackgroundColor(mSkyColor);
}

}  // namespace vyr
