#pragma once

#include "fx/model_effects/skin_effect.h"
#include "platform/base/math.h"

namespace vyr {

/// Swings the colour of a skin between two, in real time. Fields: "frequency", "srcColor", "dstColor".
class FlashObject final : public SkinEffect {
    VYR_CLASS(FlashObject, SkinEffect);

public:
    void SetColor(Color src, Color dst) { srcColor = src, dstColor = dst; }
    /// Swings a second: there and back are two.
    void SetFrequency(float fre) { frequency = fre; }
    /// Stopping puts back the colour that the skin had when the component first started.
    void SetEnable(bool flag);

private:
    void OnStart() override;
    void OnUpdate() override;

    float frequency = 2;
    Color srcColor = kWhite;
    Color dstColor{1, 0, 0, 1};
    Color rawColor = kWhite;
};

}  // namespace vyr
