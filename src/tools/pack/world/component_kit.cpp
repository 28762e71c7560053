/*
 * Packs kits, the folders of models, pictures and materials that scenes are built from. `PackKits`
 * makes a `ComponentKit` of each folder and writes one bundle for its models and one for its
 * pictures; the material descriptions of all kits are gathered into a single shared bundle. Within
 * a kit, JPEGs are set apart first, then the assets are sorted into models and pictures, and
 * materials are described last, when all pictures are known. Entries that end in ".abnd" are
 * bundles in themselves and skip these steps.
 */
#include "tools/pack/world/component_kit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "assets/textures/rgb_convert.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/engine/system/application.h"
#include "platform/native/image/ktxconvert.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/material_datas.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr::pack {
namespace {

constexpr char kUsualShader[] = "S5/Scene/Unlit/Texture";
/// What a picture's alpha image adds to the picture's name.
constexpr std::string_view kAlphaSuffix = "_a";
/// The class of a picture that goes in as its file, for the client to convert.
constexpr char kRawPicture[] = "TextAsset";

std::string InBundleFolder(std::string_view name) {
    return Format("assetbundle/{0}/{1}", Application::kPlatformWord, name);
}

// The template is an object with one "MeshRenderer" that refers to the mesh. Both have the same
// name and differ only in class, which is why `FindAsset` asks for both.
PackedAsset TemplateOf(const std::string& mesh) {
    Json root;
    root["components"].push_back({{"class", "MeshRenderer"}, {"mesh", {{"$asset", mesh}, {"class", "Mesh"}}}});
    return {mesh, "ObjectTemplate", WriteJson(root)};
}

/// A JPEG picture goes in as it is, for the client to make a 16-bit texture of. "<name>_a" beside "<name>" is then its
/// alpha image, of the same size. Returns the names of the JPEGs, each with whether it is an alpha image. `ignored` is
/// told of each JPEG whose settings are dropped so.
std::map<std::string, bool> KeepJpegs(std::vector<PackedAsset>& assets,
                                      const std::function<void(const std::string& message)>& ignored) {
    // By the name in lower case, in which names match.
    std::map<std::string, std::pair<std::string, ktxconvert::Size>> sizes;
    for (PackedAsset& asset : assets) {
        // The first three bytes tell a JPEG, whatever its file was called.
        if (asset.type != "Texture2D" || !asset.data.starts_with("\xFF\xD8\xFF")) continue;
        const ktxconvert::Size size = ktxconvert::GetJPGRect(asset.data);
        // Multiplied in 64 bits: a picture of 50,000 by 50,000 has 2.5 billion pixels, more than a
        // signed 32-bit number holds.
        if (int64_t{size.width} * size.height > RGBConvert::staticLength) {
            throw Error("the JPEG \"{0}\" has more than {1} pixels", asset.name, RGBConvert::staticLength);
        }
        sizes[ToLower(asset.name)] = {asset.name, size};
        // From here on only the returned map tells this picture from an ordinary text.
        asset.type = kRawPicture;
        std::vector<std::string> keys;
        if (!asset.settings.empty()) {
            const Json settings = ParseJson(asset.settings);
            for (const auto& [key, value] : settings.items()) keys.push_back(key);
        }
        // Settings without any key, as "{}", are dropped without a message.
        if (!keys.empty()) {
            ignored(
                Format("the JPEG \"{0}\" goes in as it is, without its settings {1}", asset.name, Join(keys, ", ")));
        }
        asset.settings.clear();
    }
    std::map<std::string, bool> jpegs;
    for (const auto& [lower, picture] : sizes) {
        const auto& [name, size] = picture;
        // "Roof_A" is looked up as "roof". If there is no such JPEG, it is an ordinary picture
        // whose name happens to end so.
        const auto color = lower.ends_with(kAlphaSuffix)
                               ? sizes.find(lower.substr(0, lower.size() - kAlphaSuffix.size()))
                               : sizes.end();
        if (color != sizes.end() && color->second.second != size) {
            throw Error("the alpha \"{0}\" is not the size of its picture", name);
        }
        // Keyed by the name as written, since the caller looks up assets by that.
        jpegs[name] = color != sizes.end();
    }
    return jpegs;
}

PackedAsset Describe(const std::string& name, const Json& material, const std::vector<PackedAsset>& pictures) {
    Json properties = material.value("properties", Json::object());
    // A picture has one of two classes by now, depending on whether `KeepJpegs` changed it.
    const auto has_picture = [&](const std::string& picture) {
        return FindAsset(pictures, picture, "Texture2D") || FindAsset(pictures, picture, kRawPicture);
    };
    // A material that names no main picture takes the one of its own name. This also serves a
    // picture without a material, which comes here as an empty object.
    if (!properties.contains("_MainTex") && has_picture(name)) properties["_MainTex"] = name;
    // Pictures are the properties given as text, so one text is enough, and no properties at all
    // throws.
    if (std::none_of(properties.begin(), properties.end(), std::mem_fn(&Json::is_string))) {
        throw Error("the material \"{0}\" needs a picture", name);
    }
    const std::string shader = material.value("shader", kUsualShader);
    return {name, "TextAsset", WriteJson(DescribeMaterial(shader, properties, has_picture))};
}

std::vector<PackedFile> PackKits(const Source& folder, const PackContext& context) {
    std::set<std::string> names;
    // The part before the first slash names the kit, and the set keeps it once: "village/roof.png"
    // and "village/wall.png" both give "village". A file that lies directly in the folder gives
    // its whole name.
    for (const std::string& file : ListFiles(folder.path)) names.insert(file.substr(0, file.find('/')));
    const auto is_bundle = [](const std::string& name) { return ToLower(name).ends_with(".abnd"); };

    std::vector<PackedFile> files;
    std::vector<PackedAsset> materials;
    for (const std::string& name : names) {
        const Source source{folder.path + '/' + name, InBundleFolder(kKitsFolder + name)};
        if (is_bundle(name)) {
            // A folder is packed into a bundle, while a file is a finished one and is copied as it
            // is.
            Bytes content = FolderExists(source.path) ? PackContentBundle(source, context) : source.Read();
            files.push_back({source.name, std::move(content)});
            continue;
        }
        // Checked after the bundles have been dealt with, whose names may have underscores, as
        // "material_datas.abnd" does.
        if (Contains(name, "_")) throw Error("the name of the kit \"{0}\" has an underscore", name);
        ComponentKit kit(source, context);
        files.push_back(BundleFile(TerrainHelper::GetComponentsMeshFileBundle(name), std::move(kit.models)));
        files.push_back(BundleFile(TerrainHelper::GetComponentsMatFileBundle(name), std::move(kit.pictures)));
        std::ranges::move(kit.materials, std::back_inserter(materials));
    }
    const auto is_own_datas = [](const std::string& name) { return EqualsIgnoreCase(name, "material_datas.abnd"); };
    // A bundle of that name among the entries takes the place of the generated one, and the
    // gathered descriptions are then not used. Writing both would give two files for one path.
    if (std::ranges::none_of(names, is_own_datas)) {
        files.push_back(BundleFile("components/material_datas.abnd", std::move(materials)));
    }
    return files;
}

const FileConverter kKits(InBundleFolder(kKitsFolder), PackKits);

}  // namespace

PackedFile BundleFile(const std::string& name, std::vector<PackedAsset> assets) {
    return {InBundleFolder(name), WriteBundle(name, std::move(assets))};
}

// The name must match in case too. The pointer leads into `assets`, so it holds only until that
// vector changes.
const PackedAsset* FindAsset(const std::vector<PackedAsset>& assets, std::string_view name, std::string_view type) {
    const auto found = std::ranges::find_if(
        assets, [&](const PackedAsset& asset) { return asset.name == name && asset.type == type; });
    return found == assets.end() ? nullptr : &*found;
}

ComponentKit::ComponentKit(const Source& folder, const PackContext& context) {
    std::vector<PackedAsset> assets = ConvertBundleFolder(folder, context);
    std::map<std::string, bool> jpegs;
    Blaming(folder.path, [&] {
        jpegs = KeepJpegs(
            assets, [&](const std::string& message) { Tell(Told::kWarning, folder.path + "/bundle.json", message); });
    });
    std::map<std::string, Json> sources;
    for (const PackedAsset& asset : assets) {
        // "TextAsset" is also the class of ordinary texts, so the name must be among the JPEGs as
        // well.
        const auto jpeg = asset.type == kRawPicture ? jpegs.find(asset.name) : jpegs.end();
        if (asset.type == "Material") {
            // Assigned, where a picture below only adds a missing entry, so a material's own file
            // wins over the empty one of its picture in whichever order they come.
            sources[asset.name] = ParseJson(asset.data);
        } else if (asset.type == "Texture2D" || jpeg != jpegs.end()) {
            pictures.push_back(asset);
            // An alpha image belongs to its picture's material and gets none of its own.
            if (jpeg == jpegs.end() || !jpeg->second) sources.try_emplace(asset.name, Json::object());
        } else {
            models.push_back(asset);
            // Looks through all assets, not just `models`, as the template may come later in the
            // list.
            if (asset.type == "Mesh" && !FindAsset(assets, asset.name, "ObjectTemplate")) {
                models.push_back(TemplateOf(asset.name));
            }
        }
    }
    Blaming(folder.path, [&] {
        // Must follow the loop: `Describe` looks for pictures that the loop may have met after the
        // material.
        for (const auto& [name, source] : sources) materials.push_back(Describe(name, source, pictures));
    });
}

ComponentKit ComponentKit::Named(const std::string& name, const PackContext& context) {
    const std::string path = InBundleFolder(kKitsFolder + name);
    for (const std::string& content : context.Folders()) {
        // The first content folder that has the kit wins, and later ones are not merged in. A name
        // that would lead out of the folder is reported like one that does not exist.
        if (StaysInside(name) && FolderExists(content + '/' + path)) return {{content + '/' + path, path}, context};
    }
    throw Error("there is no kit \"{0}\"", name);
}

}  // namespace vyr::pack
