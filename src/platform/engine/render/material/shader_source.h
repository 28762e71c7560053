#pragma once

#include <string>
#include <vector>

#include "platform/engine/render/material/render_state.h"
#include "platform/engine/render/material/shader.h"

namespace vyr {

/// One shader as its source file describes it.
struct ShaderSource {
    // The bits that choose a variant; the keywords follow, in the order of their declaration.
    static constexpr uint32_t kSkinned = 1;
    static constexpr uint32_t kLightmap = 2;
    static constexpr uint32_t kFirstKeyword = 4;
    static constexpr size_t kMaxKeywords = 30;

    enum class Stage { Vertex, Fragment };

    struct Property {
        enum class Kind { Float, Vector, Texture };
        PropertyId id;
        Kind kind = Kind::Float;
        Vector4 value;
        /// What is sampled while a material has no texture.
        Texture& (*fallback)() = nullptr;
    };

    struct Pass {
        RenderState state;
        std::string vertex;  ///< Empty for the standard one.
        std::string fragment;
    };

    /// See `Shader::Parse`.
    static std::vector<ShaderSource> Parse(std::string_view text);

    const Property* FindProperty(PropertyId id) const;
    /// The whole GLSL text of one stage, the prelude included.
    std::string Assemble(int pass, Stage stage, uint32_t variant) const;

    std::string name;
    std::vector<std::pair<std::string, std::string>> defines;
    std::vector<std::pair<std::string, std::string>> tags;
    std::vector<PropertyId> keywords;
    std::vector<Property> properties;
    int queue = kGeometryQueue;
    std::string common;
    std::vector<Pass> passes;
};

}  // namespace vyr
