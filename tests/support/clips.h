#pragma once

#include "platform/engine/animation/animation_clip.h"

namespace vyr {

/// A clip that moves the transform at `path` evenly from one local position to another.
inline Ref<AnimationClip> SlideClip(std::string name, std::string path, Vector3 from, Vector3 to, float seconds = 1) {
    auto clip = MakeAsset<AnimationClip>();
    clip->SetName(std::move(name));
    clip->AddTrack({.path = std::move(path), .position = {{0, seconds}, {from, to}}});
    return clip;
}

}  // namespace vyr
