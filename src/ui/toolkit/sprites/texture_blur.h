#pragma once

#include "platform/engine/object/asset.h"

namespace vyr {

class RenderTexture;
class Shader;
class Texture;

struct BlurSettings {
    /// The copy is smaller by 2 to this power, but at least a pixel.
    int power = 0;
    float radius = 0;
    int iterations = 0;
};

/// A blurred copy of `source`. The shader's first pass must blur along the offset in its vector "_Parameter".
Ref<RenderTexture> BlurTexture(Texture& source, Shader& shader, const BlurSettings& settings);

}  // namespace vyr
