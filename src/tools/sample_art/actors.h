#pragma once

#include <initializer_list>

#include "tools/art/model.h"

// The sample's animated models. They stand on the origin and face +Z, and are coloured from `SamplePalette`.

namespace vyr::art {

/// Parts "body", "hair" and "weapon"; clips "idle", "run" and "attack". The sword lies along +Z of "Bip_Prop1".
Model Hero();
// One part each, and the clips "idle", "run", "hit" and "die".
Model Slime();
Model Boar();
/// One part; clips "idle" and "open".
Model Chest();

// For posing.

/// A sine that goes round once as `t` goes from 0 to 1.
inline float Sway(float t) {
    return std::sin(2 * kPi * t);
}

/// Eases from each key, a time and a value, to the next.
float Through(float t, std::initializer_list<Vector2> keys);

}  // namespace vyr::art
