/*
 * Collects a description of each material bundle in a package and writes them into one bundle per
 * model folder. `Note` must see every file before `Bundles` is called, since a folder's own bundle
 * may turn up last. For each "_mat" bundle, `Note` opens the archive through `MaterialBundle`,
 * which joins its settings with its pictures and has `DescribeMaterial` put them in the client's
 * form.
 */
#include "tools/pack/material_datas.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/assets/bundle_manifest.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/system/application.h"
#include "tools/pack/bundle_writer.h"

namespace vyr::pack {
namespace {

constexpr char kBundleFile[] = "material_datas.abnd";
constexpr std::string_view kMaterialSuffix = "_mat.abnd";
constexpr char kUsualShader[] = "S5/Character/Unlit/Texture";
/// The client loads the descriptions of all these together, and gets none if one bundle is missing.
constexpr const char* kModelFolders[] = {"characters", "monster", "npc", "mount", "item", "wing"};

// The numbers themselves go into the JSON, as "Item2", so they must not be renumbered.
enum class Kind { Color = 0, Float = 2, TexEnv = 4 };

std::string BundleRoot() {
    return Format("assetbundle/{0}/", Application::kPlatformWord);
}

Json Part(const std::string& property, Kind kind, Json value) {
    return {{"Item1", property}, {"Item2", kind}, {"Item3", std::move(value)}};
}

// The JSON type of the value decides the kind: 0.5 becomes a float, [1, 0, 0, 1] a vector under
// "attribute", and a string a texture if the bundle has a picture of that name. Arrays of another
// length and booleans are refused.
Json Attribute(const std::string& name, const Json& value, const PictureTest& has_picture) {
    if (value.is_number()) return {{"attributeFloat", Part(name, Kind::Float, value)}};
    if (value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), std::mem_fn(&Json::is_number))) {
        const Json vector = {{"x", value[0]}, {"y", value[1]}, {"z", value[2]}, {"w", value[3]}};
        return {{"attribute", Part(name, Kind::Color, vector)}};
    }
    if (value.is_string() && has_picture(value.get<std::string>())) {
        return {{"attributeTex", Part(name, Kind::TexEnv, {{"textureName", value}})}};
    }
    throw Error("the property \"{0}\" is neither a number, four numbers nor a picture of the bundle", name);
}

// The archive must stay declared before the manifest, because the manifest is parsed from an entry
// that `Read` takes out of the archive.
class MaterialBundle {
public:
    explicit MaterialBundle(const Bytes& data)
        : mArchive(ZipReader::FromMemory(data)), mManifest(BundleManifest::Parse(Read(BundleManifest::kEntry))) {}

    Json Describe() const {
        const auto* source = Find("TextAsset", "material");
        // A bundle without settings is still described, with the usual shader and its first
        // picture.
        const Json settings = source ? ParseJson(Read(source->entry)) : Json::object();
        // Unknown keys are refused, so a misspelt "propertys" fails here instead of being silently
        // ignored.
        for (const auto& [key, value] : settings.items()) {
            if (key != "shader" && key != "properties") throw Error("unknown key \"{0}\" in material.json", key);
        }
        Json properties = settings.value("properties", Json::object());
        // Only a default: a "_MainTex" in the settings wins over the first picture.
        if (const auto* picture = Find("Texture2D"); picture && !properties.contains("_MainTex")) {
            properties["_MainTex"] = picture->name;
        }
        return DescribeMaterial(settings.value("shader", kUsualShader), properties,
                                [this](const std::string& name) { return Find("Texture2D", name) != nullptr; });
    }

private:
    /// The first asset of that class, and of that name if one is given.
    const BundleManifest::AssetEntry* Find(std::string_view type, std::optional<std::string_view> name = {}) const {
        // The result points into the manifest and is valid only as long as this object.
        const auto found = std::ranges::find_if(mManifest.assets, [&](const BundleManifest::AssetEntry& asset) {
            return asset.type == type && (!name || EqualsIgnoreCase(asset.name, *name));
        });
        return found == mManifest.assets.end() ? nullptr : &*found;
    }

    Bytes Read(const std::string& name) const {
        const ZipEntry* entry = mArchive.Find(name);
        if (!entry) throw Error("the bundle lacks \"{0}\"", name);
        return mArchive.Read(*entry);
    }

    ZipReader mArchive;
    BundleManifest mManifest;
};

}  // namespace

Json DescribeMaterial(const std::string& shader, const Json& properties, const PictureTest& has_picture) {
    Json attributes = Json::array();
    for (const auto& [name, value] : properties.items()) attributes.push_back(Attribute(name, value, has_picture));
    return {{"shader", shader}, {"materialAttributes", attributes}};
}

void MaterialDatas::Note(const PackedFile& file) {
    if (!file.path.starts_with(BundleRoot() + "model/")) return;
    // The first model file creates all of these entries, so even a folder without files gets a
    // bundle. Other folders below "model/" are added when a material or a bundle of their own is
    // found there.
    for (const char* folder : kModelFolders) mFolders[Format("model/{0}/", folder)];

    const std::string path = file.path.substr(BundleRoot().size());
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    const std::string name = path.substr(folder.size());
    // No return is needed: this name does not end in the material suffix, so the check below ends
    // the call.
    if (EqualsIgnoreCase(name, kBundleFile)) mFolders[folder].has_its_own = true;
    // The bundle is packaged, and looked up, in lower case.
    const std::string lower_name = ToLower(name);
    if (!lower_name.ends_with(kMaterialSuffix)) return;
    // The client looks a material up without any "_mat" in its name.
    const std::string key = ReplaceAll(lower_name.substr(0, name.size() - kMaterialSuffix.size()), "_mat", "");
    // Done even for a folder that brings its own bundle, so a bad material fails there too.
    mFolders[folder].descriptions.push_back({key, "TextAsset", WriteJson(MaterialBundle(file.data).Describe())});
}

std::vector<PackedFile> MaterialDatas::Bundles() const {
    std::vector<PackedFile> bundles;
    for (const auto& [path, folder] : mFolders) {
        if (folder.has_its_own) continue;
        // The client reports a bundle without any description as a failure.
        auto descriptions = folder.descriptions;
        if (descriptions.empty()) descriptions.push_back({"none", "TextAsset", WriteJson({{"shader", kUsualShader}})});
        bundles.push_back({BundleRoot() + path + kBundleFile, WriteBundle(path + kBundleFile, descriptions)});
    }
    return bundles;
}

}  // namespace vyr::pack
