#include "tools/pack/world/component_kit.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/engine/system/application.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/material_datas.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr::pack {
namespace {

constexpr char kUsualShader[] = "S5/Scene/Unlit/Texture";

std::string InBundleFolder(std::string_view name) {
    return Format("assetbundle/{0}/{1}", Application::kPlatformWord, name);
}

PackedAsset TemplateOf(const std::string& mesh) {
    Json root;
    root["components"].push_back({{"class", "MeshRenderer"}, {"mesh", {{"$asset", mesh}, {"class", "Mesh"}}}});
    return {mesh, "ObjectTemplate", WriteJson(root)};
}

PackedAsset Describe(const std::string& name, const Json& material, const std::vector<PackedAsset>& pictures) {
    Json properties = material.value("properties", Json::object());
    const auto has_picture = [&](const std::string& picture) { return FindAsset(pictures, picture, "Texture2D"); };
    if (!properties.contains("_MainTex") && has_picture(name)) properties["_MainTex"] = name;
    if (std::none_of(properties.begin(), properties.end(), std::mem_fn(&Json::is_string))) {
        throw Error("the material \"{0}\" needs a picture", name);
    }
    const std::string shader = material.value("shader", kUsualShader);
    return {name, "TextAsset", WriteJson(DescribeMaterial(shader, properties, has_picture))};
}

std::vector<PackedFile> PackKits(const Source& folder, const PackContext& context) {
    std::set<std::string> names;
    for (const std::string& file : ListFiles(folder.path)) names.insert(file.substr(0, file.find('/')));

    std::vector<PackedFile> files;
    std::vector<PackedAsset> materials;
    for (const std::string& name : names) {
        const Source source{folder.path + '/' + name, InBundleFolder(kKitsFolder + name)};
        if (name.ends_with(".abnd")) {
            files.push_back(
                {source.name, FolderExists(source.path) ? PackBundleFolder(source, context) : source.Read()});
            continue;
        }
        if (Contains(name, "_")) throw Error("the name of the kit \"{0}\" has an underscore", name);
        ComponentKit kit(source, context);
        files.push_back(BundleFile(TerrainHelper::GetComponentsMeshFileBundle(name), std::move(kit.models)));
        files.push_back(BundleFile(TerrainHelper::GetComponentsMatFileBundle(name), std::move(kit.pictures)));
        std::ranges::move(kit.materials, std::back_inserter(materials));
    }
    if (!names.contains("material_datas.abnd")) {
        files.push_back(BundleFile("components/material_datas.abnd", std::move(materials)));
    }
    return files;
}

const FileConverter kKits(InBundleFolder(kKitsFolder), PackKits);

}  // namespace

PackedFile BundleFile(const std::string& name, std::vector<PackedAsset> assets) {
    return {InBundleFolder(name), WriteBundle(name, std::move(assets))};
}

const PackedAsset* FindAsset(const std::vector<PackedAsset>& assets, std::string_view name, std::string_view type) {
    const auto found = std::ranges::find_if(
        assets, [&](const PackedAsset& asset) { return asset.name == name && asset.type == type; });
    return found == assets.end() ? nullptr : &*found;
}

ComponentKit::ComponentKit(const Source& folder, const PackContext& context) {
    const std::vector<PackedAsset> assets = ConvertBundleFolder(folder, context);
    std::map<std::string, Json> sources;
    for (const PackedAsset& asset : assets) {
        if (asset.type == "Material") {
            sources[asset.name] = ParseJson(asset.data);
        } else if (asset.type == "Texture2D") {
            pictures.push_back(asset);
            sources.try_emplace(asset.name, Json::object());
        } else {
            models.push_back(asset);
            if (asset.type == "Mesh" && !FindAsset(assets, asset.name, "ObjectTemplate")) {
                models.push_back(TemplateOf(asset.name));
            }
        }
    }
    Blaming(folder.path, [&] {
        for (const auto& [name, source] : sources) materials.push_back(Describe(name, source, pictures));
    });
}

ComponentKit ComponentKit::Named(const std::string& name, const PackContext& context) {
    const std::string path = InBundleFolder(kKitsFolder + name);
    for (const std::string& content : context.Folders()) {
        if (StaysInside(name) && FolderExists(content + '/' + path)) return {{content + '/' + path, path}, context};
    }
    throw Error("there is no kit \"{0}\"", name);
}

}  // namespace vyr::pack
