#pragma once

namespace vyr {

/// Switches the screen effects of the main camera. Without one, nothing happens. An effect is added when it is first
/// opened; closing only disables it.
class ImageEffectManager {
public:
    static bool IsCameraMainValid();
    /// Destroys them all, at the end of the frame: what is opened later in this frame goes too.
    static void clearEffect();

    /// Adds three twirls. Only `clearEffect` ends them.
    static void waterWaveEffect();
    /// Each opening begins a new splash.
    static void RedScreenEffect(bool open);
    static void GrayScreenEffect(bool open);
    static void FadeInGrayScreenEffect(float deltaTime, float intensity);
    static void BlurScreenEffect(bool open);
    static void MotionBlurScreenEffect(bool open, int downSampleCount, float SampleDist, float SampleStrength);
};

}  // namespace vyr
