/*
 * Writes a colour between two others to a skin's materials on each update. OnStart records the
 * colour to go back to, and SetEnable restores it when the flashing stops.
 */
#include "fx/model_effects/flash_object.h"

#include "foundation/log/ylog.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"

namespace vyr {

VYR_DESCRIBE(FlashObject) {
    type.Field("frequency", &FlashObject::frequency)
        .Field("srcColor", &FlashObject::srcColor)
        .Field("dstColor", &FlashObject::dstColor);
}

void FlashObject::SetEnable(bool flag) {
    if (flag) {
        if (TakeMaterials() && FirstMaterialHas(Material::MainColorId())) SetEnabled(true);
        return;
    }
    SetEnabled(false);
    // Before the start no colour has been changed, and `rawColor` is not yet the skin's.
    if (HasStarted() && FirstMaterialHas(Material::MainColorId())) SetColors(rawColor);
}

void FlashObject::OnStart() {
    // At 0 the sine stays 0 and the skin keeps the even mix of both colours.
    frequency = std::max(frequency, 0.0f);
    if (!TakeMaterials()) return SetEnabled(false);
    if (!FirstMaterialHas(Material::MainColorId())) {
        YLog::LogWarning("Material doesn't have _Color property, can't use flashobject component!");
        return SetEnabled(false);
    }
    rawColor = materials.front()->MainColor();
}

void FlashObject::OnUpdate() {
    // Brings the sine from -1..1 into 0..1. At frequency 2 the swing is 1, all dstColor, at 0.25
    // seconds, and 0, all srcColor, at 0.75.
    const float swing = std::sin(Time::RealTime() * frequency * kPi) * 0.5f + 0.5f;
    SetColors(Lerp(srcColor, dstColor, swing));
}

}  // namespace vyr
