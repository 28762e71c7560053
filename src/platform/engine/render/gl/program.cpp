/*
 * Builds the program for one pass of one shader variant, finds its uniforms and fills them before
 * drawing. The constructor runs `Link` and then `FindUniforms`, which splits the uniforms in two:
 * the engine's get only their locations stored, for the painter to send, while the others become
 * `Uniform` entries with a source. `Use` walks those entries and takes their values from the
 * material, the shader's properties or the globals.
 */
#include "platform/engine/render/gl/program.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/base/number.h"
#include "platform/engine/render/gl/surface.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/system/engine_log.h"

namespace vyr::gl {
namespace {

// In the order of `EngineUniform`, which serves as the index; the assertion below checks only the
// number. Arrays are looked up by their first element.
constexpr const char* kEngineUniformNames[] = {"uModel",
                                               "uView",
                                               "uViewProjection",
                                               "uProjector",
                                               "uCameraPosition",
                                               "uViewportSize",
                                               "uTime",
                                               "uAmbient",
                                               "uLightCount",
                                               "uLightPlace[0]",
                                               "uLightColor[0]",
                                               "uFogColor",
                                               "uFog",
                                               "uLightmapPlacement",
                                               "uLightmap",
                                               "uBonesPerVertex"};
static_assert(std::size(kEngineUniformNames) == static_cast<size_t>(EngineUniform::Count));

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";
constexpr int kMaxMessage = 2048;

/// Attaches the stage to `program` and returns nothing, or returns the compiler's complaint.
std::string CompileStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* start = text.c_str();
    glShaderSource(shader, 1, &start, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char message[kMaxMessage] = {};
    compiled ? glAttachShader(program, shader) : glGetShaderInfoLog(shader, kMaxMessage, nullptr, message);
    // An attached shader is only marked here and lives on until its program lets go of it; one
    // that failed to compile goes at once.
    glDeleteShader(shader);
    return compiled ? "" : Format("{0} stage: {1}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", &message[0]);
}

}  // namespace

Program::Program(const ShaderSource& shader, int pass, uint32_t variant) {
    if (const std::string complaint = Link(shader, pass, variant); !complaint.empty()) {
        EngineLog::Error("Shader '{0}', pass {1}, {2}", shader.name, pass, complaint);
        mFailed = true;
        // A broken shader still draws, in plain magenta. The skinning bit is kept so that the mesh
        // moves with its bones, and the other bits are dropped.
        ShaderSource magenta;
        magenta.passes.push_back({.fragment = "void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }"});
        Link(magenta, 0, variant & ShaderSource::kSkinned);
    }
    FindUniforms(shader);
}

std::string Program::Link(const ShaderSource& shader, int pass, uint32_t variant) {
    using Stage = ShaderSource::Stage;
    // Starts from a new program object, because a failed attempt may have left a stage attached to
    // the old one.
    mProgram = {};
    const GLuint program = mProgram.Get();
    std::string complaint = CompileStage(program, GL_VERTEX_SHADER, shader.Assemble(pass, Stage::Vertex, variant));
    if (!complaint.empty()) return complaint;
    complaint = CompileStage(program, GL_FRAGMENT_SHADER, shader.Assemble(pass, Stage::Fragment, variant));
    if (!complaint.empty()) return complaint;

    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return {};
    char message[kMaxMessage] = {};
    glGetProgramInfoLog(program, kMaxMessage, nullptr, message);
    return Format("linking: {0}", &message[0]);
}

void Program::FindUniforms(const ShaderSource& shader) {
    const GLuint program = mProgram.Get();
    // `glUniform1i` below sets uniforms of the program in use, so it must be this one.
    glUseProgram(program);
    for (size_t i = 0; i < mEngineUniforms.size(); ++i) {
        mEngineUniforms[i] = glGetUniformLocation(program, kEngineUniformNames[i]);
    }
    glUniform1i(Location(EngineUniform::Lightmap), kLightmapUnit);

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // Other textures start one unit after the lightmap's, so binding them never displaces it.
    int next_unit = kLightmapUnit + 1;
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        char text[256] = {};
        GLint elements = 0;
        glGetActiveUniform(program, i, sizeof text, nullptr, &elements, &uniform.type, text);
        uniform.location = glGetUniformLocation(program, text);
        // Members of a uniform block have no location, and the engine's own uniforms are sent by
        // the painter.
        if (uniform.location < 0 || std::ranges::count(mEngineUniforms, uniform.location)) continue;

        std::string_view name = text;
        if (uniform.type == GL_SAMPLER_2D) {
            uniform.source = Uniform::Source::Texture;
            uniform.unit = next_unit++;
            glUniform1i(uniform.location, uniform.unit);
        } else if (uniform.type == GL_FLOAT_MAT4) {
            uniform.source = Uniform::Source::Matrix;
        } else if (name.ends_with(kTexelSizeSuffix)) {
            uniform.source = Uniform::Source::TexelSize;
            // Without the suffix the name is that of the texture, so `_MainTex_TexelSize` finds
            // `_MainTex` both in the tables and among the properties.
            name.remove_suffix(kTexelSizeSuffix.size());
        } else if (name.ends_with("_ST")) {
            // A tiling and offset that nobody sets must cover the whole texture.
            uniform.unset = kWholeTexture;
        }
        uniform.id = name;
        uniform.property = shader.FindProperty(uniform.id);
        mUniforms.push_back(uniform);
    }
}

size_t Program::MemorySize() const {
    return sizeof(Program) + mUniforms.size() * sizeof(Uniform);
}

void Program::Use(const PropertyTable& values) {
    glUseProgram(mProgram.Get());
    const PropertyTable& globals = Shader::Globals();
    for (Uniform& uniform : mUniforms) {
        switch (uniform.source) {
            case Uniform::Source::Vector: {
                const Vector4* value = values.FindVector(uniform.id);
                // A property that the shader declares hides a global of the same name. The order
                // is the material's value, then the property's own, or the global where there is
                // no property, and last `unset`.
                if (!value) value = uniform.property ? &uniform.property->value : globals.FindVector(uniform.id);
                uniform.Send(value ? *value : uniform.unset);
                break;
            }
            case Uniform::Source::TexelSize: {
                const Texture& texture = uniform.FindTexture(values);
                uniform.Send({texture.TexelSize(), texture.Width(), texture.Height()});
                break;
            }
            case Uniform::Source::Matrix: {
                const Matrix4x4* value = values.FindMatrix(uniform.id);
                if (!value) value = globals.FindMatrix(uniform.id);
                const Matrix4x4 matrix = value ? *value : Matrix4x4();
                glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &matrix[0].x);
                break;
            }
            case Uniform::Source::Texture:
                // Texture units belong to the context and other programs use them too, so textures
                // are bound on every `Use`, while `Send` can skip unchanged vectors.
                glActiveTexture(GL_TEXTURE0 + uniform.unit);
                uniform.FindTexture(values).Bind();
                break;
        }
    }
}

Texture& Program::Uniform::FindTexture(const PropertyTable& values) const {
    Texture* texture = values.FindTexture(id);
    // As with vectors, globals count only for textures that the shader does not declare.
    if (!texture && !property) texture = Shader::Globals().FindTexture(id);
    if (texture) return Surface::IsTarget(*texture) ? Texture2D::Clear() : *texture;
    return property && property->fallback ? property->fallback() : Texture2D::White();
}

void Program::Uniform::Send(Vector4 value) {
    // A program keeps its uniform values while others are in use, so a value equal to the last one
    // sent needs no call. The exchange records the new value either way.
    if (std::exchange(sent, value) == value) return;
    switch (type) {
        case GL_FLOAT: glUniform1f(location, value.x); break;
        // The components lie side by side in memory, so the shorter types read just the first two
        // or three.
        case GL_FLOAT_VEC2: glUniform2fv(location, 1, &value.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(location, 1, &value.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(location, 1, &value.x); break;
        case GL_INT:
        // Integers and booleans travel as vectors too, and only the first component counts.
        case GL_BOOL: glUniform1i(location, ToInt(value.x)); break;
    }
}

}  // namespace vyr::gl
