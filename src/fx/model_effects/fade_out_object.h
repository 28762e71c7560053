#pragma once

#include <memory>

#include "fx/model_effects/skin_effect.h"
#include "platform/base/math.h"

namespace vyr {

class FxModel;

/// Waits, fades a skin to nothing, and disables itself. Each frame counts as one fixed step, however long it takes.
/// Fields: "Delay", "FadeOutDuration", "autoDestroy".
class FadeOutObject final : public SkinEffect {
    VYR_CLASS(FadeOutObject, SkinEffect);

public:
    /// A fade takes at least a second.
    void SetTimeArg(float delay, float duration) { Delay = delay, FadeOutDuration = duration; }
    /// With `flag`, the end of the fade destroys `parent`, or for null the component's own object.
    void SetAutoDestroy(bool flag, FxModel* parent);
    /// Enabling begins a fade from the present colour.
    void SetEnable(bool flag);

private:
    void Initialise();
    void Finish();
    void OnStart() override { Initialise(); }
    void OnUpdate() override;

    float Delay = 2;
    float FadeOutDuration = 2;
    float deltaAlpha = 0;
    Color originalColor;
    float curAlpha = 0;
    bool autoDestroy = true;
    std::weak_ptr<FxModel> parentModel;
};

}  // namespace vyr
