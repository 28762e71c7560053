/*
 * Drives "_intensity" on the materials that SkinEffect gathers, and ends through SetEnable so that
 * the normal intensity is written back.
 */
#include "fx/model_effects/blink_object.h"

#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"

namespace vyr {
namespace {

const PropertyId kIntensity("_intensity");

}  // namespace

VYR_DESCRIBE(BlinkObject) {
    type.Field("duration", &BlinkObject::duration).Field("toIntensity", &BlinkObject::toIntensity);
}

void BlinkObject::SetEnable(bool flag) {
    if (flag) {
        accuTime = 0;
        SetEnabled(TakeMaterials() && (materials.empty() || FirstMaterialHas(kIntensity)));
    } else {
        SetEnabled(false);
        SetFloats(kIntensity, fromIntensity);
    }
}

void BlinkObject::OnStart() {
    accuTime = 0;
    if (!TakeMaterials() || !FirstMaterialHas(kIntensity)) SetEnabled(false);
}

void BlinkObject::OnUpdate() {
    // Written before the time is added, so a blink begins at exactly 1. With the defaults it nears
    // 1 + 5 * sin(0.3), about 2.48, before it ends.
    SetFloats(kIntensity, Lerp(fromIntensity, toIntensity, std::sin(accuTime)));
    accuTime += Time::UnscaledDeltaTime();
    if (accuTime >= duration) SetEnable(false);
}

}  // namespace vyr
