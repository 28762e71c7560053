#pragma once

#include "fx/model_effects/skin_effect.h"

namespace vyr {

/// Brightens a skin for a moment of real time, and then disables itself. Fields: "duration", "toIntensity".
class BlinkObject final : public SkinEffect {
    VYR_CLASS(BlinkObject, SkinEffect);

public:
    /// The intensity follows the sine of the seconds passed, so a short blink stays well below `to`.
    void SetArg(float dur, float to) { duration = dur, toIntensity = to; }
    /// Begins again, or stops at the normal intensity.
    void SetEnable(bool flag);

private:
    static constexpr float fromIntensity = 1;

    void OnStart() override;
    void OnUpdate() override;

    float duration = 0.3f;
    float accuTime = 0;
    float toIntensity = 6;
};

}  // namespace vyr
