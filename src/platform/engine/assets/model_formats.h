#pragma once

#include <string_view>

#include "platform/base/text.h"
#include "platform/engine/object/asset.h"

// How bundles store meshes and clips. The decoders throw `Error` for damaged data.

namespace vyr {

class AnimationClip;
class Mesh;

Bytes EncodeMesh(const Mesh& mesh);
Ref<Mesh> DecodeMesh(std::string_view data);

/// The tracks alone; the rest of a clip is in its settings.
Bytes EncodeClip(const AnimationClip& clip);
Ref<AnimationClip> DecodeClip(std::string_view data);

}  // namespace vyr
