#pragma once

#include "platform/base/math.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/layers.h"

namespace vyr {

class Material;

/// Casts a material along its +Z axis, in parallel rays: every opaque object that reaches into its box is drawn once
/// more with it, before the transparent ones. The shader finds its place in the box with `ProjectorCoords()`.
/// Fields: "material", "orthographicSize", "aspectRatio", "nearClipPlane", "farClipPlane", "ignoreLayers".
class Projector final : public Component {
    VYR_CLASS(Projector, Component);

public:
    /// The live list of running projectors.
    static const std::vector<Projector*>& All();

    /// From the world to the box, which runs from -1 to 1 on each axis.
    Matrix4x4 WorldToBox() const;

    Ref<Material> material;
    /// Half the height of the box.
    float orthographicSize = 2;
    float aspectRatio = 1;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    LayerMask ignoreLayers = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vyr
