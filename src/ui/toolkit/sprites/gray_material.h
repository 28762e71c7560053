#pragma once

#include "platform/engine/object/asset.h"

namespace vyr {

class Material;
class Shader;
class Texture;

/// The companion of a shader that draws in gray: its name with "_Gray". Null when either is missing.
Shader* FindGrayShader(const Shader* shader);

/// A material that draws `texture` with a gray shader; null without one. Separate alpha textures come from `original`,
/// which may be null.
Ref<Material> MakeGrayMaterial(Shader* gray_shader, Texture* texture, const Material* original);

}  // namespace vyr
