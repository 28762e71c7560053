#pragma once

#include <vector>

#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class Material;
class PropertyId;
struct Color;

/// Base of the components that drive the materials of a model's skin: the first one on an active object of their
/// subtree. They work on its private copies, so models that share its materials are not touched.
class SkinEffect : public Component {
    VYR_CLASS(SkinEffect, Component);

protected:
    SkinEffect() = default;

    /// Fills `materials`. False without a skin.
    bool TakeMaterials();
    bool FirstMaterialHas(PropertyId property) const;
    // On each material that still lives.
    void SetColors(Color color);
    void SetFloats(PropertyId property, float value);

    std::vector<Ref<Material>> materials;
};

}  // namespace vyr
