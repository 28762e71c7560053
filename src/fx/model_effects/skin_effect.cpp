/*
 * Gathers a skin's materials for the effects derived from it and writes one value to all of them;
 * TakeMaterials has to run first, as the other methods work on the list it fills.
 */
#include "fx/model_effects/skin_effect.h"

#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

VYR_DESCRIBE(SkinEffect) {
    type.NotAddable();
}

// Without a skin the earlier list stays as it was, and only the result tells of the miss.
bool SkinEffect::TakeMaterials() {
    auto* skin = GetSceneObject().GetComponentInChildren<SkinnedMeshRenderer>();
    if (skin) materials = skin->OwnMaterials();
    return skin != nullptr;
}

// Only the first material is asked, though the setters write to each one that is not null.
bool SkinEffect::FirstMaterialHas(PropertyId property) const {
    return !materials.empty() && materials.front() && materials.front()->HasProperty(property);
}

void SkinEffect::SetColors(Color color) {
    for (Material* material : materials) {
        if (material) material->SetMainColor(color);
    }
}

void SkinEffect::SetFloats(PropertyId property, float value) {
    for (Material* material : materials) {
        if (material) material->SetFloat(property, value);
    }
}

}  // namespace vyr
