// The sources that go into a bundle as they are, once they have been checked.

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/object/class_info.h"
#include "platform/engine/render/material/shader_source.h"
#include "tools/pack/converter.h"

namespace vyr::pack {
namespace {

using Assets = std::vector<PackedAsset>;

/// Loads the file as the client will, so that a damaged one is found now.
Assets Media(const Source& source, const char* type, bool compress) {
    PackedAsset asset{source.name, type, source.Read(), compress};
    AssetSource trial(asset.name, asset.data);
    DestroyNow(AssetKind::Load(*ClassInfo::Find(type), trial));
    return {std::move(asset)};
}

Json ReadObject(const Source& source) {
    Json json = ParseJson(source.Read());
    if (!json.is_object()) throw Error("expected a JSON object");
    return json;
}

Assets Described(const Source& source, const char* type) {
    return {{source.name, type, WriteJson(ReadObject(source))}};
}

Assets Record(const Source& source) {
    Json fields = ReadObject(source);
    if (!fields["class"].is_string()) throw Error("a record needs a \"class\"");
    const std::string type = fields["class"];
    fields.erase("class");
    return {{source.name, type, WriteJson(fields)}};
}

/// The text of a shader file, with each line `@include "file"` replaced by that file from the same folder.
Bytes WithIncludes(const Source& source) {
    constexpr std::string_view kInclude = "@include \"";
    std::vector<std::string> lines = Split(source.Read(), '\n');
    for (std::string& line : lines) {
        if (!line.starts_with(kInclude)) continue;
        const std::string name = line.substr(kInclude.size(), line.rfind('"') - kInclude.size());
        const std::string path = source.path.substr(0, source.path.rfind('/') + 1) + name;
        Blaming(path, [&] { line = Source{path}.Read(); });
    }
    return Join(lines, "\n");
}

/// One asset for each shader that the file declares: the first is listed under the file's name, others under their own.
Assets Shaders(const Source& source) {
    const Bytes text = WithIncludes(source);
    const auto declared = ShaderSource::Parse(text);
    Assets assets;
    for (const ShaderSource& shader : declared) {
        assets.push_back({.name = assets.empty() ? source.name : shader.name,
                          .type = "Shader",
                          .data = text,
                          .settings = WriteJson({{"index", assets.size()}})});
    }
    return assets;
}

Assets Picture(const Source& source) {
    return Media(source, "Texture2D", false);
}

Assets Typeface(const Source& source) {
    return Media(source, "Font", false);  // Large, and read in the calling frame.
}

const AssetConverter kConverters[] = {
    {".png", Picture},
    {".jpg", Picture},
    {".jpeg", Picture},
    {".ttf", Typeface},
    {".ttc", Typeface},
    {".otf", Typeface},
    {".wav", [](const Source& source) { return Media(source, "AudioClip", true); }},
    {".ogg", [](const Source& source) { return Media(source, "AudioClip", false); }},
    {".shader", Shaders},
    {".material.json", [](const Source& source) { return Described(source, "Material"); }},
    {".object.json", [](const Source& source) { return Described(source, "ObjectTemplate"); }},
    {".scene.json", [](const Source& source) { return Described(source, kSceneType); }},
    {".record.json", Record},
};

}  // namespace
}  // namespace vyr::pack
