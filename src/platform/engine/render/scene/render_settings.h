#pragma once

#include <vector>

#include "platform/engine/render/texture/texture.h"

namespace vyr {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

/// The light and air of the whole scene. They stay as set across scene changes.
struct RenderSettings {
    static RenderSettings& Current();

    Color ambientLight{0.2f, 0.2f, 0.2f, 1};

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    /// For the exponential modes.
    float fogDensity = 0.01f;
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    /// The table that `Renderer::LightmapIndex` looks into. Entries may be empty.
    std::vector<Ref<Texture>> lightmaps;
};

}  // namespace vyr
