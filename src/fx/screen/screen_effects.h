#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/render/scene/render_events.h"
#include "platform/engine/scene/component.h"

// The full-screen effects. Each stands beside a camera, and works on what the effects before it have made.

namespace vyr {

class Material;

/// Draws the camera's picture through one material.
class ImageEffectBase : public Component, public ImageEffect {
    VYR_CLASS(ImageEffectBase, Component);

public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

protected:
    explicit ImageEffectBase(const char* shader_name) : mShaderName(shader_name) {}

    /// Made at its first use and destroyed when the effect is disabled, so each run begins with the shader's defaults.
    Material& material();

private:
    void OnDisable() override;

    const char* mShaderName;
    Ref<Material> m_Material;
};

/// Takes the colour out of the picture: for as long as it is enabled, or for one fade.
class GrayScreenEffect final : public ImageEffectBase {
    VYR_CLASS(GrayScreenEffect, ImageEffectBase);

public:
    GrayScreenEffect() : ImageEffectBase("S5/ScreenEffect/GrayScreen_Effect_Shader") {}

    /// Fades to gray and back within `deltaTime` seconds, then disables itself. `intensity` is the gray's brightness.
    void FadeGrayScreen(float deltaTime, float intensity);

private:
    void OnUpdate() override;
    void ShowFade(float percent);

    float mPastTime = 0;
    float mDeltaTime = 0;
    float mIntensity = 1;
    bool mOpenFadeInOut = false;
};

/// A red rim that pulses for a while, fades, and disables itself.
class RedScreenEffect final : public ImageEffectBase {
    VYR_CLASS(RedScreenEffect, ImageEffectBase);

public:
    static constexpr float kSplashTime = 1.35f;

    RedScreenEffect() : ImageEffectBase("S5/ScreenEffect/RedScreen_Effect_Shader") {}
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    /// It pulses every pi / `factor` seconds.
    float factor = 5;
    /// How strong the red is now.
    float speed = 0;
    /// The seconds of pulsing that are left.
    float splashTime = kSplashTime;

private:
    void OnUpdate() override;
};

class BlurScreenEffect final : public ImageEffectBase {
    VYR_CLASS(BlurScreenEffect, ImageEffectBase);

public:
    BlurScreenEffect() : ImageEffectBase("S5/ScreenEffect/BlurScreen_Effect_Shader") {}
};

/// Smears the picture away from its middle, as in a rush forward.
class MotionBlurScreenEffect final : public ImageEffectBase {
    VYR_CLASS(MotionBlurScreenEffect, ImageEffectBase);

public:
    MotionBlurScreenEffect() : ImageEffectBase("S5/ScreenEffect/MotionBlurScreen_Effect_Shader") {}
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    /// How many times smaller the smeared picture is. Below 1 counts as 1.
    int downSampleCount = 4;
    // With either at 0 the picture is left as it is.
    float SampleDist = 0.26f;
    float SampleStrength = 2.94f;
};

/// Rocks an oval part of the picture to and fro.
class TwirlEffect final : public ImageEffectBase {
    VYR_CLASS(TwirlEffect, ImageEffectBase);

public:
    TwirlEffect() : ImageEffectBase("S5/ScreenEffect/Twirt_Effect_Shader") {}
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override;

    // In shares of the picture's size, from its bottom left.
    Vector2 radius{0.3f, 0.3f};
    Vector2 center{0.5f, 0.5f};
    /// In radians a second.
    float factor = 1;
    float angle = 0;

private:
    void OnUpdate() override;
};

}  // namespace vyr
