/*
 * Finds the main camera's object anew at each call and adds, enables, disables or destroys effect
 * components there; no state is kept here. The open and close calls share one template, which
 * hands the effect back only after opening it, so parameters are set in that case alone. From then
 * on the effect runs through its own update and draw methods. `vyr::` marks the component classes,
 * since inside the manager the same names mean its methods.
 */
#include "fx/screen/image_effect_manager.h"

#include "fx/screen/screen_effects.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

SceneObject* MainCameraObject() {
    const Camera* camera = Camera::Main();
    return camera ? &camera->GetSceneObject() : nullptr;
}

/// Gives the effect if it is now open.
template <class Effect>
Effect* Switch(bool open) {
    SceneObject* camera = MainCameraObject();
    if (!camera) return nullptr;
    // Closing only looks the component up, so an effect that was never opened is not added just to
    // be disabled.
    Effect* effect = open ? camera->GetOrAddComponent<Effect>() : camera->GetComponent<Effect>();
    if (effect) effect->SetEnabled(open);
    return open ? effect : nullptr;
}

}  // namespace

bool ImageEffectManager::IsCameraMainValid() {
    return MainCameraObject() != nullptr;
}

void ImageEffectManager::clearEffect() {
    const SceneObject* camera = MainCameraObject();
    if (!camera) return;
    for (ImageEffectBase* effect : camera->GetComponents<ImageEffectBase>()) Destroy(effect);
}

void ImageEffectManager::waterWaveEffect() {
    // Centres at a quarter, half and three quarters of the width. A factor of 0.5 takes 2 pi /
    // 0.5, about 12.6 seconds, for one swing to and fro; 0.7 takes about 9, so the third drifts
    // out of step.
    constexpr struct { float x, factor; } kWaves[] = {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.7f}};

    SceneObject* camera = MainCameraObject();
    if (!camera) return;
    for (size_t i = 0; i < std::size(kWaves); ++i) {
        camera->AddComponent<TwirlEffect>();
        // Not always the new one: those of a second call keep their defaults.
        TwirlEffect& twirl = *camera->GetComponents<TwirlEffect>()[i];
        twirl.radius = {0.3f, 0.8f};
        twirl.center = {kWaves[i].x, 0.5f};
        twirl.factor = kWaves[i].factor;
    }
}

void ImageEffectManager::RedScreenEffect(bool open) {
    if (auto* red = Switch<vyr::RedScreenEffect>(open)) red->splashTime = red->kSplashTime;
}

void ImageEffectManager::GrayScreenEffect(bool open) {
    Switch<vyr::GrayScreenEffect>(open);
}

void ImageEffectManager::FadeInGrayScreenEffect(float deltaTime, float intensity) {
    if (auto* gray = Switch<vyr::GrayScreenEffect>(true)) gray->FadeGrayScreen(deltaTime, intensity);
}

void ImageEffectManager::BlurScreenEffect(bool open) {
    Switch<vyr::BlurScreenEffect>(open);
}

void ImageEffectManager::MotionBlurScreenEffect(bool open, int downSampleCount, float SampleDist,
                                                float SampleStrength) {
    auto* blur = Switch<vyr::MotionBlurScreenEffect>(open);
    if (!blur) return;
    blur->downSampleCount = downSampleCount;
    blur->SampleDist = SampleDist;
    blur->SampleStrength = SampleStrength;
}

}  // namespace vyr
