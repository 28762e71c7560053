#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/layers.h"

namespace vyr {

enum class LightType { Directional = 1, Point = 2 };

/// Lights the shaders that ask for lighting. A directional light shines along its +Z axis.
/// Fields: "type", "color", "intensity", "range", "cullingMask".
class Light final : public Component {
    VYR_CLASS(Light, Component);

public:
    /// The live list of running lights.
    static const std::vector<Light*>& All();

    LightType type = LightType::Directional;
    Color color = kWhite;
    float intensity = 1;
    /// Where a point light has faded to nothing.
    float range = 10;
    LayerMask cullingMask = Layers::kAll;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vyr
