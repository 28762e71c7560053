/*
 * Builds a gray counterpart to a material: FindGrayShader derives the shader from a name, and
 * MakeGrayMaterial fills a new material with the textures, passing a missing shader on as null.
 */
#include "ui/toolkit/sprites/gray_material.h"

#include "platform/base/text.h"
#include "platform/engine/render/material/material.h"
#include "ui/toolkit/core/ui_objects.h"

namespace vyr {

Shader* FindGrayShader(const Shader* shader) {
    return shader ? FindUiShader(shader->Name() + "_Gray") : nullptr;
}

Ref<Material> MakeGrayMaterial(Shader* gray_shader, Texture* texture, const Material* original) {
    if (!gray_shader) return nullptr;
    const auto material = MakeAsset<Material>(gray_shader);
    material->SetMainTexture(texture);
    // For other gray shaders, or without an original, only the main texture is set.
    if (original && Contains(gray_shader->Name(), "Transparent_Colored_ETC_Alpha_using_R_channel")) {
        for (const PropertyId name : {"_AlphaTex", "_AlphaTex2"})
            material->SetTexture(name, original->GetTexture(name));
    }
    return material;
}

}  // namespace vyr
