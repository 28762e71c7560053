/*
 * Draws effects by blitting the camera's picture through a material. The red rim and the twirl
 * work out their strength or angle in `OnUpdate`, keep it in a field, and copy it to the material
 * just before the blit; the gray fade writes to its material directly. Timed effects disable
 * themselves when they run out, which drops the material, so values have to be handed over again
 * in the next run.
 */
#include "fx/screen/screen_effects.h"

#include "assets/loading/sync_res_loader.h"
#include "assets/shading/shader_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {

VYR_DESCRIBE(ImageEffectBase) {
    type.NotAddable();
}

Material& ImageEffectBase::material() {
    if (!m_Material) m_Material = MakeAsset<Material>(ShaderManager::Instance().FindShader(mShaderName));
    return *m_Material;
}

void ImageEffectBase::OnDisable() {
    // The field is emptied as well, so the next `material()` makes a new one instead of returning
    // the one destroyed here.
    DestroyNow(std::exchange(m_Material, nullptr));
}

void ImageEffectBase::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    Graphics::Blit(&source, &destination, &material());
}

// Gray

VYR_DESCRIBE(GrayScreenEffect) {}

void GrayScreenEffect::FadeGrayScreen(float deltaTime, float intensity) {
    SetEnabled(true);
    mOpenFadeInOut = true;
    mDeltaTime = deltaTime;
    mIntensity = intensity;
    mPastTime = 0;
    // It may be drawn before its first update, and a fresh material is fully gray.
    ShowFade(0);
}

void GrayScreenEffect::OnUpdate() {
    if (!mOpenFadeInOut) return;
    mPastTime += Time::DeltaTime();
    // Half a sine wave: with `mDeltaTime` at 2 the share of gray is 0.71 after 0.5 seconds, 1
    // after 1 second and 0.71 again after 1.5. The comparison also keeps a duration of 0 out of
    // the division; such a fade ends at its first update.
    if (mPastTime < mDeltaTime) return ShowFade(std::sin(mPastTime / mDeltaTime * kPi));
    mOpenFadeInOut = false;
    SetEnabled(false);
}

void GrayScreenEffect::ShowFade(float percent) {
    static const PropertyId percent_id("_GrayPercent"), intensity_id("_intensity");
    material().SetFloat(percent_id, percent);
    material().SetFloat(intensity_id, mIntensity);
}

// Red

VYR_DESCRIBE(RedScreenEffect) {
    type.Field("factor", &RedScreenEffect::factor)
        .Field("speed", &RedScreenEffect::speed)
        .Field("splashTime", &RedScreenEffect::splashTime);
}

void RedScreenEffect::OnUpdate() {
    constexpr float kLeastPulse = 0.3f, kPulseRange = 0.5f, kFadePerSecond = 0.5f;
    splashTime -= Time::DeltaTime();
    if (splashTime > 0) {
        // Runs from 0.3, where the cosine is 0, to 0.8, where it is 1 or -1. The phase comes from
        // the game clock, not from the start of the splash, so a splash can begin anywhere in
        // between.
        speed = std::abs(std::cos(Time::GameTime() * factor)) * kPulseRange + kLeastPulse;
    } else {
        // From 0.8 the red is gone after 1.6 seconds, from 0.3 after 0.6. The clamp ends on
        // exactly 0, which the test below relies on.
        speed = std::max(speed - Time::DeltaTime() * kFadePerSecond, 0.0f);
        if (speed == 0) SetEnabled(false);
    }
}

void RedScreenEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    static const std::string texture_path = "textures/RedScreen.png";
    static const PropertyId texture_id("_RedScreen"), speed_id("_Speed");
    material().SetTexture(texture_id, SyncResLoader::LoadTexture(texture_path));
    material().SetFloat(speed_id, speed);
    Super::OnRenderImage(source, destination);
}

// Blurs

VYR_DESCRIBE(BlurScreenEffect) {}

VYR_DESCRIBE(MotionBlurScreenEffect) {
    type.Field("downSampleCount", &MotionBlurScreenEffect::downSampleCount)
        .Field("SampleDist", &MotionBlurScreenEffect::SampleDist)
        .Field("SampleStrength", &MotionBlurScreenEffect::SampleStrength);
}

void MotionBlurScreenEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    constexpr int kSmearPass = 0, kCompositePass = 1;
    static const PropertyId distance_id("_SampleDist"), strength_id("_SampleStrength"), smeared_id("_BlurTex");
    // The shader that stands in for a missing one has no second pass.
    if (SampleDist == 0 || SampleStrength == 0 || material().PassCount() <= kCompositePass) {
        return Graphics::Blit(&source, &destination);
    }
    material().SetFloat(distance_id, SampleDist);
    material().SetFloat(strength_id, SampleStrength);

    // With a count of 4, 1920 by 1080 becomes 480 by 270. The inner limit prevents a division by
    // 0, the outer one a side of 0 when the picture is smaller than the count.
    const auto reduced = [this](int size) { return std::max(size / std::max(downSampleCount, 1), 1); };
    const Ref<RenderTexture> small = RenderTexture::GetTemporary(reduced(source.Width()), reduced(source.Height()));
    const Ref<RenderTexture> smeared = RenderTexture::GetTemporary(small->Width(), small->Height());
    Graphics::Blit(&source, small);
    // A second texture is needed because a pass cannot read the one it draws to. The composite
    // reads `smeared` along with the full-size source, so its release has to wait until after that
    // blit.
    Graphics::Blit(small, smeared, &material(), kSmearPass);
    material().SetTexture(smeared_id, smeared);
    Graphics::Blit(&source, &destination, &material(), kCompositePass);
    RenderTexture::ReleaseTemporary(smeared);
    RenderTexture::ReleaseTemporary(small);
}

// Twirl

VYR_DESCRIBE(TwirlEffect) {
    type.Field("radius", &TwirlEffect::radius)
        .Field("center", &TwirlEffect::center)
        .Field("factor", &TwirlEffect::factor);
}

void TwirlEffect::OnUpdate() {
    constexpr float kAmplitudeInDegrees = 1.3f;
    angle = std::sin(Time::GameTime() * factor) * kAmplitudeInDegrees;
}

void TwirlEffect::OnRenderImage(RenderTexture& source, RenderTexture& destination) {
    static const PropertyId rotation_id("_RotationMatrix"), oval_id("_CenterRadius"), angle_id("_Angle");
    material().SetMatrix(rotation_id, Compose({}, AngleAxis(angle, kForward), Vector3(1)));
    material().SetVector(oval_id, {center, radius});
    // The matrix above takes degrees, this value is in radians: 1.3 becomes about 0.0227.
    material().SetFloat(angle_id, angle * kDegToRad);
    Super::OnRenderImage(source, destination);
}

}  // namespace vyr
