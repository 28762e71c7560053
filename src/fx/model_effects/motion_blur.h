#pragma once

#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class FxModel;
class Material;

/// Beside the main camera: draws a fading ghost behind the main role while it moves.
///
/// A second camera draws the role's layer alone, and its pictures are piled up into a trail. The textures are held only
/// while the component is enabled. Fields: "mode", "motionBlurAmount", "intensity", "interval".
class MotionBlur final : public Component, public CameraListener, public ImageEffect {
    VYR_CLASS(MotionBlur, Component);

public:
    /// Only the ghost follows the camera.
    enum class MotionBlurType { FullScreen = 0, ObjectGhost = 1 };

    /// The model is asked each frame whether it moves. Of several, the one that subscribed last decides.
    void Subscribe(FxModel& model);
    void Unsubscribe(const FxModel& model);

    void OnPreRender(Camera& camera) override;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsObjectMoving() const;
    void CreateTextures();
    void ReleaseTextures();
    void Imitate(const Camera& camera);

    std::vector<std::weak_ptr<FxModel>> mSubscribers;
    Ref<Material> motionBlurMaterial;
    MotionBlurType mode = MotionBlurType::ObjectGhost;
    /// How long the trail lasts, 0..1.
    float motionBlurAmount = 0.5f;
    float intensity = 4;
    /// The scale of the camera's motion, as the shader gets it.
    int interval = 55;

    Handle<Camera> velocityCamera;
    /// The role as it is now.
    Ref<RenderTexture> velocity;
    /// The trail, and its copy from the frame before.
    Ref<RenderTexture> accumulation;
    Ref<RenderTexture> prev;
    /// The textures still hold what their last borrower left.
    bool initTex = false;
    /// Where the world's origin was on the screen.
    Vector3 preScreenPos;
};

}  // namespace vyr
