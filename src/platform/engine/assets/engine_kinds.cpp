// How bundles make the engine's own assets.

#include "platform/base/error.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/assets/model_formats.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/material/shader_source.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/text/font.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Removes a member that is not a described field. Nil when there is none.
Value Extract(Value::Record& record, std::string_view name) {
    // Stays nil unless the predicate meets the name. Every member with that name is erased, so
    // none is left for SetFields.
    Value found;
    std::erase_if(record, [&](const auto& member) {
        if (member.first == name) found = member.second;
        return member.first == name;
    });
    return found;
}

Ref<Asset> LoadTexture(AssetSource& source) {
    Value::Record settings = source.Settings().AsRecord();
    // Decode needs this choice as an argument, before there is a texture to set fields on. It is
    // taken out of the local copy of the settings, and a missing one means no mipmaps.
    const Value mipmaps = Extract(settings, "mipmaps");
    const Ref<Texture2D> texture = Texture2D::Decode(source.Data(), !mipmaps.IsNil() && mipmaps.AsBool());
    SetFields(*texture, settings);
    return texture;
}

// The data holds only the tracks, so the settings are applied on top once the clip is decoded.
Ref<Asset> LoadClip(AssetSource& source) {
    const Ref<AnimationClip> clip = DecodeClip(source.Data());
    SetFields(*clip, source.Settings());
    return clip;
}

/// A file may declare several shaders; the setting "index" says which one this is.
Ref<Asset> LoadShader(AssetSource& source) {
    const Value* setting = source.Settings().Find("index");
    // A missing setting means the first shader. A negative number turns into a huge one and fails
    // the range check below: with two shaders declared, 1 picks the second, while 2 and -1 throw.
    const auto index = static_cast<size_t>(setting ? setting->AsInteger() : 0);
    std::vector<ShaderSource> declared = ShaderSource::Parse(source.Data());
    if (index >= declared.size()) throw Error("the source declares no shader {0}", index);
    return MakeAsset<Shader>(std::move(declared[index]));
}

/// Its shader is a reference, or the name of one that is loaded already.
Ref<Asset> LoadMaterial(AssetSource& source) {
    Value::Record fields = source.ReadValue().AsRecord();
    for (auto& [name, value] : fields) {
        // Only a shader given as text needs looking up. A value of another kind goes to the
        // material as it stands.
        if (name != "shader" || value.GetKind() != Value::Kind::Text) continue;
        Shader* const shader = Shader::Find(value.AsText());
        if (!shader)
            EngineLog::Warning("'{0}' names the shader '{1}', which is not loaded", source.Name(), value.AsText());
        // An unknown name ends up as a null shader, so the material is still made and the warning
        // is the only sign. The text is replaced only now because the warning quotes it.
        value = shader;
    }
    return Material::FromValue(std::move(fields));
}

// Ties each class to the function that makes its asset. The font takes the bytes out of the
// source, while the mesh and audio decoders only read them.
const AssetKind kKinds[] = {
    {Texture2D::StaticClass(), LoadTexture},
    {AnimationClip::StaticClass(), LoadClip},
    {Shader::StaticClass(), LoadShader, AssetKind::Naming::Own},
    {Material::StaticClass(), LoadMaterial},
    {Mesh::StaticClass(), [](AssetSource& source) -> Ref<Asset> { return DecodeMesh(source.Data()); }},
    {Font::StaticClass(), [](AssetSource& source) -> Ref<Asset> { return Font::FromBytes(std::move(source.Data())); }},
    {AudioClip::StaticClass(), [](AssetSource& source) -> Ref<Asset> { return AudioClip::Decode(source.Data()); }},
};

}  // namespace
}  // namespace vyr
