/*
 * Builds the GLSL ES text of one stage of a pass from a parsed shader. Assemble() writes macros
 * for the stage and the variant, then joins a prelude common to both stages, uniforms for the
 * declared properties, a prelude for the stage, the shader's common code and the pass's own code.
 * The macros come first because the preludes switch on them, and each later part may use what
 * stands before it.
 */
#include "platform/engine/render/material/shader_source.h"

#include <algorithm>

#include "platform/base/format.h"

namespace vyr {
namespace {

// docs/content.md lists what shaders may use of these. The sizes of the arrays are `MeshBuffers::kMaxBones` and the
// most that `QualitySettings::LightsPerObject` gives.

constexpr std::string_view kSharedPrelude = R"(
precision highp float;
precision highp int;

uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform mat4 uProjector;
uniform vec3 uCameraPosition;
uniform vec2 uViewportSize;
uniform float uTime;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPlace[4];  // xyz is the way to a directional light (w = 0), or a point light's place (w = 1 / range).
uniform vec3 uLightColor[4];
uniform vec3 uFogColor;
uniform vec4 uFog;  // Linear scale and offset, then the densities of the two exponential modes.

varying vec2 vUv;
varying vec2 vLightmapUv;
varying vec4 vColor;
varying vec3 vNormal;
varying vec3 vWorldPosition;

vec2 PlaceUv(vec2 uv, vec4 placement) { return uv * placement.xy + placement.zw; }
float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }

vec3 Lighting(vec3 position, vec3 normal) {
    vec3 sum = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec4 place = uLightPlace[i];
        vec3 toward = place.w > 0.0 ? place.xyz - position : place.xyz;
        float reach = max(1.0 - length(toward) * place.w, 0.0);
        sum += uLightColor[i] * max(dot(normalize(normal), normalize(toward)), 0.0) * reach * reach;
    }
    return sum;
}
)";

constexpr std::string_view kVertexPrelude = R"(
invariant gl_Position;  // Later passes and projectors must land on exactly the same depth.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv;
layout(location = 5) in vec2 aUv2;
uniform vec4 uLightmapPlacement;

#ifdef SKINNED
layout(location = 6) in vec4 aBones;
layout(location = 7) in vec4 aWeights;
layout(std140) uniform Bones { mat3x4 uBones[256]; };
uniform int uBonesPerVertex;

mat4 ObjectToWorld() {
    mat3x4 rows = uBones[int(aBones.x)] * aWeights.x;
    float total = aWeights.x;
    if (uBonesPerVertex > 1) {
        rows += uBones[int(aBones.y)] * aWeights.y;
        total += aWeights.y;
    }
    if (uBonesPerVertex > 2) {
        rows += uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
        total += aWeights.z + aWeights.w;
    }
    return uModel * mat4(transpose(rows / total));
}
#else
mat4 ObjectToWorld() { return uModel; }
#endif

vec3 WorldPosition() { return (ObjectToWorld() * vec4(aPosition, 1.0)).xyz; }

vec3 WorldNormal() {
    mat3 m = mat3(ObjectToWorld());
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    return normalize(cofactors * aNormal) * (dot(cofactors[0], m[0]) < 0.0 ? -1.0 : 1.0);
}

void StandardVertex(vec3 worldPosition) {
    vUv = MAIN_UV;
    vLightmapUv = PlaceUv(aUv2, uLightmapPlacement);
    vColor = aColor;
    vNormal = WorldNormal();
    vWorldPosition = worldPosition;
    gl_Position = uViewProjection * vec4(worldPosition, 1.0);
}

void StandardVertex() { StandardVertex(WorldPosition()); }
)";

// The factor 2 lets a lightmap brighten: a stored 0.5 means 1.0. Fog multiplies a linear part by
// the exponential ones, so uFog = (-0.1, 2, 0, 0) gives visibility 0.5 at depth 15, and (0, 1, 0,
// 0) gives no fog. ProjectorCoords() maps -1..1 to 0..1 without dividing by w.
constexpr std::string_view kFragmentPrelude = R"(
out vec4 fragColor;

#ifdef LIGHTMAP
uniform sampler2D uLightmap;
vec3 Lightmap() { return 2.0 * texture(uLightmap, vLightmapUv).rgb; }
vec3 SceneLight() { return Lightmap(); }
#else
vec3 Lightmap() { return vec3(1.0); }
vec3 SceneLight() { return Lighting(vWorldPosition, vNormal); }
#endif

float FogVisibility() {
    float depth = max((uView * vec4(vWorldPosition, 1.0)).z, 0.0);
    float squared = depth * uFog.w;
    return clamp(depth * uFog.x + uFog.y, 0.0, 1.0) * exp(-depth * uFog.z - squared * squared);
}

vec3 ApplyFog(vec3 color) { return mix(uFogColor, color, FogVisibility()); }
vec3 ProjectorCoords() { return (uProjector * vec4(vWorldPosition, 1.0)).xyz * 0.5 + 0.5; }
)";

constexpr std::string_view kStandardVertex = "void main() { StandardVertex(); }\n";

std::string Declaration(const ShaderSource::Property& property) {
    using Kind = ShaderSource::Property::Kind;
    if (property.kind == Kind::Texture) {
        // The `_ST` suffix must match the name that PropertyId::Placement() gives.
        return Format("uniform sampler2D {0};\nuniform vec4 {0}_ST;\nuniform vec4 {0}_TexelSize;\n",
                      property.id.Name());
    }
    return Format("uniform {0} {1};\n", property.kind == Kind::Float ? "float" : "vec4", property.id.Name());
}

}  // namespace

const ShaderSource::Property* ShaderSource::FindProperty(PropertyId id) const {
    const auto found = std::ranges::find(properties, id, &Property::id);
    return found == properties.end() ? nullptr : &*found;
}

std::string ShaderSource::Assemble(int pass, Stage stage, uint32_t variant) const {
    const bool is_vertex = stage == Stage::Vertex;
    // GLSL accepts #version only at the start of the text, so the macros follow it.
    std::string text = "#version 300 es\n";
    const auto define = [&](std::string_view macro, std::string_view value = "1") {
        text += Format("#define {0} {1}\n", macro, value);
    };

    define(is_vertex ? "VERTEX" : "FRAGMENT");
    // GLSL ES 3.00 replaces `varying` with `in` and `out`. The macro turns one list of
    // declarations into the outputs of the vertex stage and the inputs of the fragment stage.
    define("varying", is_vertex ? "out" : "in");
    const Property* main_texture = FindProperty("_MainTex");
    // The parser gives only textures a fallback, and only for a texture does Declaration() write
    // the _MainTex_ST that this macro needs.
    define("MAIN_UV", main_texture && main_texture->fallback ? "PlaceUv(aUv, _MainTex_ST)" : "aUv");
    if (variant & kSkinned) define("SKINNED");
    if (variant & kLightmap) define("LIGHTMAP");
    for (size_t i = 0; i < keywords.size(); ++i) {
        // Keyword i has the bit 4 << i: variant 17 is 1 + 16, skinned and with the third keyword.
        if (variant & (kFirstKeyword << i)) define(keywords[i].Name());
    }
    for (const auto& [macro, value] : defines) define(macro, value);

    text += kSharedPrelude;
    for (const Property& property : properties) text += Declaration(property);
    text += is_vertex ? kVertexPrelude : kFragmentPrelude;
    text += common;
    const std::string& code = is_vertex ? passes[pass].vertex : passes[pass].fragment;
    // Only vertex code may be empty here, as the parser rejects a pass without fragment code.
    return text.append(code.empty() ? kStandardVertex : code);
}

}  // namespace vyr
