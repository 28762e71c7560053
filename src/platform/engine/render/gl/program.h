#pragma once

#include <array>

#include "platform/engine/render/gl/name.h"
#include "platform/engine/render/material/shader_source.h"

namespace vyr::gl {

/// The prelude's uniforms.
enum class EngineUniform {
    Model,
    View,
    ViewProjection,
    Projector,
    CameraPosition,
    ViewportSize,
    Time,
    Ambient,
    LightCount,
    LightPlace,
    LightColor,
    FogColor,
    Fog,
    LightmapPlacement,
    Lightmap,
    BonesPerVertex,
    Count,
};

/// One compiled variant of one pass.
class Program {
public:
    static constexpr int kLightmapUnit = 0;

    /// If it does not compile, logs why and stands in for it with plain magenta.
    Program(const ShaderSource& shader, int pass, uint32_t variant);

    bool Failed() const { return mFailed; }
    size_t MemorySize() const;
    /// -1 when the program does not use it.
    int Location(EngineUniform uniform) const { return mEngineUniforms[static_cast<int>(uniform)]; }

    /// Makes it current, with each of its own uniforms from `values`, the shader's defaults or the globals.
    void Use(const PropertyTable& values);
    /// True the first time it is asked about a view since it was asked about another.
    bool EnterView(uint64_t view) { return std::exchange(mView, view) != view; }

private:
    struct Uniform {
        enum class Source { Vector, TexelSize, Matrix, Texture };
        Source source = Source::Vector;
        PropertyId id;
        const ShaderSource::Property* property = nullptr;  ///< Null when the shader does not declare it.
        uint32_t type = 0;
        int location = -1;
        int unit = 0;
        Vector4 unset;  ///< Its value when nobody gives one.
        Vector4 sent;

        Texture& FindTexture(const PropertyTable& values) const;
        void Send(Vector4 value);
    };

    /// The compiler's complaint; empty when it worked.
    std::string Link(const ShaderSource& shader, int pass, uint32_t variant);
    void FindUniforms(const ShaderSource& shader);

    Name<Kind::Program> mProgram;
    std::array<int, static_cast<int>(EngineUniform::Count)> mEngineUniforms;
    std::vector<Uniform> mUniforms;
    uint64_t mView = 0;
    bool mFailed = false;
};

}  // namespace vyr::gl
