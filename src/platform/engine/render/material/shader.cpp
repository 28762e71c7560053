/*
 * Turns parsed shader source into live shader assets and hands out the GL programs built from it.
 * A shader owns its source and adds to a list of programs as GetProgram() is asked for new pairs
 * of pass and variant; the support check and the memory count work on that same list. Look-up by
 * name prefers live shaders and falls back to three that are parsed from text embedded here.
 */
#include "platform/engine/render/material/shader.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/builtin_asset.h"
#include "platform/engine/render/display/display.h"
#include "platform/engine/render/gl/program.h"
#include "platform/engine/render/material/shader_source.h"

namespace vyr {
namespace {

// One body serves three shaders. `@if COPY` leaves the first without a @blend line, so it keeps
// the default One, Zero and overwrites, while `#if` picks the colour in GLSL.
constexpr std::string_view kBuiltinSource = R"(
@shader "Engine/Copy" COPY
@shader "Engine/Vertex Color" COLOR
@shader "GUI/Text Shader" TEXT
@queue Transparent
@texture _MainTex
@color _Color
@zwrite Off
@ztest Always
@cull Off
@if COPY
@else
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@end
@fragment
void main() {
#if defined(COPY)
    fragColor = texture(_MainTex, vUv);
#elif defined(TEXT)
    fragColor = vec4(vColor.rgb, vColor.a * texture(_MainTex, vUv).a);
#else
    fragColor = vColor;
#endif
}
)";

// `kIndex` counts the @shader lines of kBuiltinSource from 0, so their order must match the
// numbers in Copy(), VertexColor() and Text().
template <int kIndex>
Shader& Builtin() {
    return BuiltinAsset([] { return MakeAsset<Shader>(ShaderSource::Parse(kBuiltinSource)[kIndex]); });
}

}  // namespace

struct Shader::Compiled {
    int pass;
    uint32_t variant;
    std::unique_ptr<gl::Program> program;
};

VYR_DESCRIBE(Shader) {}

Shader::Shader(ShaderSource source) : mSource(std::make_unique<ShaderSource>(std::move(source))) {
    SetName(mSource->name);
}

Shader::~Shader() = default;

void Shader::OnDestroy() {
    mCompiled.clear();
}

std::vector<Ref<Shader>> Shader::Parse(std::string_view text) {
    std::vector<Ref<Shader>> shaders;
    for (ShaderSource& source : ShaderSource::Parse(text)) shaders.push_back(MakeAsset<Shader>(std::move(source)));
    return shaders;
}

Shader* Shader::Find(std::string_view name) {
    Shader* found = nullptr;
    // There is no early exit: the last match wins, so a newer shader hides an older one of the
    // same name.
    for (Shader* shader : ObjectRegistry::All<Shader>()) {
        if (shader->Name() == name) found = shader;
    }
    if (found) return found;
    if (name == "Engine/Copy") return &Copy();
    if (name == "Engine/Vertex Color") return &VertexColor();
    return name == "GUI/Text Shader" ? &Text() : nullptr;
}

Shader& Shader::Copy() {
    return Builtin<0>();
}

Shader& Shader::VertexColor() {
    return Builtin<1>();
}

Shader& Shader::Text() {
    return Builtin<2>();
}

PropertyTable& Shader::Globals() {
    return Immortal<PropertyTable>();
}

int Shader::RenderQueue() const {
    return mSource->queue;
}

int Shader::PassCount() const {
    return static_cast<int>(mSource->passes.size());
}

std::string_view Shader::Tag(std::string_view name) const {
    for (const auto& [tag, value] : mSource->tags) {
        if (tag == name) return value;
    }
    return {};
}

bool Shader::HasProperty(PropertyId id) const {
    return mSource->FindProperty(id) != nullptr;
}

bool Shader::IsSupported() {
    Display::EnsureOpen();
    for (int pass = 0; pass < PassCount(); ++pass) {
        // Variant 0 has no skinning, no lightmap and no keyword.
        if (GetProgram(pass, 0).Failed()) return false;
    }
    return true;
}

size_t Shader::MemorySize() const {
    size_t size = sizeof(Shader) + mSource->common.size();
    for (const ShaderSource::Pass& pass : mSource->passes) size += pass.vertex.size() + pass.fragment.size();
    for (const Compiled& compiled : mCompiled) size += compiled.program->MemorySize();
    return size;
}

gl::Program& Shader::GetProgram(int pass, uint32_t variant) {
    for (const Compiled& compiled : mCompiled) {
        if (compiled.pass == pass && compiled.variant == variant) return *compiled.program;
    }
    // A program that failed is kept too, so it is not built again at the next draw. The unique_ptr
    // keeps references handed out earlier valid when the vector grows.
    mCompiled.push_back({pass, variant, std::make_unique<gl::Program>(*mSource, pass, variant)});
    return *mCompiled.back().program;
}

}  // namespace vyr
