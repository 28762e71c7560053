/*
 * Blends a trail of the role into the main camera's picture. OnPreRender sets up the second camera
 * and passes the main camera's motion to the material; OnRenderImage then piles the second
 * camera's picture onto the trail and composites it. The two cameras share the material and three
 * screen-sized textures, which are borrowed in OnEnable and given back in OnDisable. Subscribed
 * models decide whether a frame gets the effect or is copied through.
 */
#include "fx/model_effects/motion_blur.h"

#include "assets/shading/shader_manager.h"
#include "client/core/config/common_const.h"
#include "fx/model/fx_model.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kAccumulatePass = 1;
constexpr int kCompositePass = 3;
// The highest pass used, so a material with more passes than this number has the other two as
// well.
constexpr int kClearPass = 4;
constexpr int kDepthBits = 16;

}  // namespace

VYR_DESCRIBE(MotionBlur) {
    type.Field("mode", &MotionBlur::mode)
        .Field("motionBlurAmount", &MotionBlur::motionBlurAmount)
        .Field("intensity", &MotionBlur::intensity)
        .Field("interval", &MotionBlur::interval);
}

void MotionBlur::Subscribe(FxModel& model) {
    // Keeps a model from being listed twice, and moves one that subscribes again to the end, where
    // it decides.
    Unsubscribe(model);
    mSubscribers.push_back(Share(&model));
}

void MotionBlur::Unsubscribe(const FxModel& model) {
    std::erase_if(mSubscribers, [&](const auto& entry) { return entry.expired() || entry.lock().get() == &model; });
}

bool MotionBlur::IsObjectMoving() const {
    bool moving = false;
    for (const auto& entry : mSubscribers) {
        // Overwrites rather than combines: the last model still alive gives the answer, and with
        // none it is false.
        if (const auto model = entry.lock()) moving = model->IsObjectMoving();
    }
    return moving;
}

void MotionBlur::OnCreate() {
    motionBlurMaterial = MakeAsset<Material>(ShaderManager::Instance().FindShader("S5/ModelEffect/MotionBlur"));
    // As a child it lasts through scene changes with the main camera. It is also in place when it draws, which is
    // before it is told of that camera's settings.
    velocityCamera = SceneObject::Create("MotionBlurCamera", &GetTransform())->AddComponent<Camera>();
    // Off until OnEnable has given it a texture to draw into.
    velocityCamera->SetEnabled(false);
}

void MotionBlur::OnEnable() {
    CreateTextures();
    if (!velocityCamera) return;
    if (const auto* camera = GetSceneObject().GetComponent<Camera>()) Imitate(*camera);
    velocityCamera->SetTargetTexture(velocity);
    velocityCamera->SetEnabled(true);
}

void MotionBlur::OnDisable() {
    // Switched off before its target texture goes back to the pool.
    if (velocityCamera) velocityCamera->SetEnabled(false);
    ReleaseTextures();
}

void MotionBlur::OnDestroy() {
    // The camera sits on a child object of its own, which would outlast this component if the
    // component alone were removed.
    if (velocityCamera) Destroy(&velocityCamera->GetSceneObject());
}

void MotionBlur::CreateTextures() {
    // Also called when the screen size changes, so the earlier textures are given back before new
    // ones are borrowed.
    ReleaseTextures();
    velocity = RenderTexture::GetTemporary(Screen::Width(), Screen::Height(), kDepthBits);
    accumulation = RenderTexture::GetTemporary(Screen::Width(), Screen::Height());
    prev = RenderTexture::GetTemporary(Screen::Width(), Screen::Height());
    initTex = true;
    motionBlurMaterial->SetTexture("_PreviousTex", prev);
    motionBlurMaterial->SetTexture("_AccumulationTex", accumulation);
    motionBlurMaterial->SetFloat("_MotionBlurAmount", Clamp01(motionBlurAmount));
    motionBlurMaterial->SetFloat("_Intensity", intensity);
}

void MotionBlur::ReleaseTextures() {
    for (Ref<RenderTexture>* texture : {&velocity, &accumulation, &prev}) {
        RenderTexture::ReleaseTemporary(std::exchange(*texture, nullptr));
    }
}

void MotionBlur::Imitate(const Camera& camera) {
    // Must come first, since it would overwrite the settings below. The transparent background
    // leaves colour only where the role is drawn, and the lower depth has this camera draw before
    // the main one.
    velocityCamera->CopyFrom(camera);
    velocityCamera->SetClearMode(ClearMode::Color);
    velocityCamera->SetBackgroundColor(kTransparent);
    velocityCamera->SetTargetTexture(velocity);
    velocityCamera->SetViewport({0, 0, 1, 1});
    velocityCamera->SetCullingMask(Layers::Mask(CommonConst::UserLayer));
    velocityCamera->SetDepth(camera.Depth() - 1);
}

void MotionBlur::OnPreRender(Camera& camera) {
    if (mode != MotionBlurType::ObjectGhost || !velocityCamera) return;
    if (!velocity || velocity->Width() != Screen::Width() || velocity->Height() != Screen::Height()) CreateTextures();
    Imitate(camera);

    static const PropertyId x_offset("_CameraXOffset"), y_offset("_CameraYOffset");
    const Vector3 curScreenPos = camera.WorldToScreenPoint({});
    // The exchange stores the new position and yields the old one. If the origin moves from x 400
    // to 398 on a screen 1100 wide, the shift is 2 * 55 = 110 and the offset 0.1.
    const Vector3 shift = (std::exchange(preScreenPos, curScreenPos) - curScreenPos) * static_cast<float>(interval);
    motionBlurMaterial->SetFloat(x_offset, shift.x / static_cast<float>(Screen::Width()));
    motionBlurMaterial->SetFloat(y_offset, shift.y / static_cast<float>(Screen::Height()));
}

void MotionBlur::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    // The shader that stands in for a missing one has none of the passes.
    if (!IsObjectMoving() || motionBlurMaterial->PassCount() <= kClearPass) {
        return Graphics::Blit(&source, &destination);
    }
    // Fresh textures are cleared instead of accumulated, so that leftovers from another borrower
    // never enter the trail.
    if (std::exchange(initTex, false)) {
        for (RenderTexture* texture : {velocity.Get(), accumulation.Get(), prev.Get()}) {
            Graphics::Blit(&source, texture, motionBlurMaterial, kClearPass);
        }
    } else {
        Graphics::Blit(velocity, accumulation, motionBlurMaterial, kAccumulatePass);
        // The accumulate pass reads the trail from this copy, because a texture should not be read
        // while it is being drawn into.
        Graphics::Blit(accumulation, prev);
    }
    Graphics::Blit(&source, &destination, motionBlurMaterial, kCompositePass);
}

}  // namespace vyr
