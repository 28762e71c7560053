#include "tools/pack/bundle_writer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/engine/animation/wrap_mode.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/assets/bundle_manifest.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/engine/object/class_info.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/engine/system/application.h"

namespace vyr::pack {
namespace {

namespace fs = std::filesystem;

constexpr char kOverridesFile[] = "bundle.json";

/// Refuses a name that would put the included file elsewhere than in the bundle's folder, or nowhere.
void CheckIncludedName(const std::string& name) {
    const std::vector<std::string> parts = Split(name, '/');
    const auto is_bad = [](const std::string& part) { return part.empty() || part == "." || part == ".."; };
    if (name.empty() || std::ranges::any_of(parts, is_bad))
        throw Error(
            "\"include\" names a file \"{0}\": a name is a path in the bundle's folder, without empty parts, "
            "\".\" or \"..\"",
            name);
}

/// What a bundle's folder may say about itself.
struct Overrides {
    static Overrides Read(const std::string& path) {
        Overrides overrides;
        const Json json = ParseJson(Source{path}.Read());
        if (!json.is_object()) throw Error("expected a JSON object");
        for (const auto& [key, value] : json.items()) {
            if (key == "order") {
                value.get_to(overrides.order);
            } else if (key == "include") {
                value.get_to(overrides.include);
                for (const auto& [name, path] : overrides.include) CheckIncludedName(name);
            } else if (key == "settings") {
                value.get_to(overrides.settings);
            } else {
                throw Error("unknown key \"{0}\"", key);
            }
        }
        return overrides;
    }

    std::vector<std::string> order;
    /// From a file name in the bundle to the file that stands in for it.
    std::map<std::string, std::string> include;
    std::map<std::string, Json> settings;
};

/// The path up to the first "." of its file name.
std::string_view Stem(std::string_view path) {
    return path.substr(0, path.find('.', path.rfind('/') + 1));
}

/// From each file's name in the bundle to its place on disk.
std::map<std::string, std::string> ListSources(const Source& folder, const Overrides& overrides,
                                               const PackContext& context) {
    std::map<std::string, std::string> sources;
    std::set<std::string, std::less<>> models;
    for (const std::string& file : ListFiles(folder.path)) {
        if (!EqualsIgnoreCase(file, kOverridesFile)) sources[file] = folder.path + '/' + file;
        if (ToLower(file).ends_with(".gltf")) models.emplace(ToLower(Stem(file)));
    }
    // The buffer that an exporter writes beside a model is part of that model.
    std::erase_if(sources, [&](const auto& file) {
        return ToLower(file.first).ends_with(".bin") && models.contains(ToLower(Stem(file.first)));
    });
    for (const auto& [name, path] : overrides.include) {
        const std::string located = context.Locate(path);
        if (!FileExists(located)) {
            Blaming(located, [&] {
                throw Error("{0}; {1} includes it", WhyUnreadable(located), FixedFile(folder.path, kOverridesFile));
            });
        }
        // Either would be lost without a word.
        if (sources.contains(name)) {
            Blaming(FixedFile(folder.path, kOverridesFile), [&] {
                throw Error("\"include\" names a file \"{0}\", which the bundle's folder has already", name);
            });
        }
        sources[name] = located;
    }
    return sources;
}

/// Puts first the asset that a caller who takes only one is after: one named like the bundle, and rather a template.
void PutLikelyMainFirst(std::vector<PackedAsset>& assets, std::string_view bundle_stem) {
    const auto main = std::ranges::max_element(assets, {}, [&](const PackedAsset& asset) {
        return std::pair(EqualsIgnoreCase(asset.name, bundle_stem), asset.type == "ObjectTemplate");
    });
    if (main != assets.end()) std::rotate(assets.begin(), main, main + 1);
}

/// The settings that the client reads of an asset of a class: a picture's "mipmaps", and the described fields of the
/// two classes whose loaders set them. It reads none of any other class.
std::vector<std::string> SettingsOf(const std::string& type) {
    std::vector<std::string> names;
    if (type == "Texture2D") names.push_back("mipmaps");
    const ClassInfo* const loaded = type == "Texture2D" || type == "AnimationClip" ? ClassInfo::Find(type) : nullptr;
    if (loaded) {
        for (const FieldInfo& field : loaded->Fields()) names.emplace_back(field.name);
    }
    return names;
}

/// The values that the client takes for a setting that is one of its enumerations, as "Class.setting".
const std::map<std::string, std::vector<int>>& EnumeratedSettings() {
    static const std::map<std::string, std::vector<int>> settings = {
        {"Texture2D.filterMode",
         {static_cast<int>(FilterMode::Point), static_cast<int>(FilterMode::Bilinear),
          static_cast<int>(FilterMode::Trilinear)}},
        {"Texture2D.wrapMode", {static_cast<int>(TextureWrap::Repeat), static_cast<int>(TextureWrap::Clamp)}},
        {"AnimationClip.wrapMode",
         {static_cast<int>(WrapMode::Default), static_cast<int>(WrapMode::Once), static_cast<int>(WrapMode::Loop),
          static_cast<int>(WrapMode::PingPong), static_cast<int>(WrapMode::ClampForever)}},
    };
    return settings;
}

/// The first number in `value`, at any depth, that is no finite float.
std::optional<double> BeyondFloats(const Json& value) {
    if (value.is_number() && !std::isfinite(static_cast<float>(value.get<double>()))) return value.get<double>();
    if (!value.is_structured()) return std::nullopt;
    for (const Json& item : value) {
        if (const auto found = BeyondFloats(item)) return found;
    }
    return std::nullopt;
}

/// Why the client, which loaded `asset` with the setting `key` of `value`, would not use that value as given: empty
/// when it would. The loader takes such values without a word, rounded, clamped or as an enumerator of no meaning.
std::string WhyUnusable(const std::string& type, const std::string& key, const Json& value, const Asset& asset) {
    if (const auto beyond = BeyondFloats(value)) return Format("{0} is no finite float", *beyond);
    if (!value.is_number()) return "";
    const double given = value.get<double>();
    if (const auto known = EnumeratedSettings().find(type + '.' + key); known != EnumeratedSettings().end()) {
        if (given != std::floor(given) || std::ranges::count(known->second, static_cast<int>(given)) == 0) {
            std::vector<std::string> values;
            for (const int one : known->second) values.push_back(std::to_string(one));
            return Format("{0} is none of {1}", value.dump(), Join(values, ", "));
        }
    }
    const FieldInfo* field = asset.Class().FindField(key);
    if (!field) return "";
    const Value read = field->get(asset);
    if (read.GetKind() != Value::Kind::Integer && read.GetKind() != Value::Kind::Number) return "";
    if (const double taken = read.AsNumber(); taken != static_cast<double>(static_cast<float>(given))) {
        return Format("the client reads {0} as {1}", value.dump(), Json(taken).dump());
    }
    return "";
}

/// Refuses a setting of the assets named `name` that none of them reads, or that the client's loader cannot take.
void CheckSettings(const std::string& name, const Json& settings, const std::vector<const PackedAsset*>& named) {
    for (const auto& [key, value] : settings.items()) {
        std::vector<std::string> allowed;
        bool read = false;
        for (const PackedAsset* asset : named) {
            const std::vector<std::string> keys = SettingsOf(asset->type);
            for (const std::string& setting : keys) {
                if (std::ranges::count(allowed, setting) == 0) allowed.push_back(setting);
            }
            if (std::ranges::count(keys, key) == 0) continue;
            read = true;
            // Loaded as the client will, with this setting alone: it says what it makes of the value.
            try {
                AssetSource trial(asset->name, asset->data,
                                  AssetSource(asset->name, WriteJson({{key, value}})).ReadValue());
                const Ref<Asset> loaded = AssetKind::Load(*ClassInfo::Find(asset->type), trial);
                const std::string unusable = loaded ? WhyUnusable(asset->type, key, value, *loaded) : "";
                DestroyNow(loaded);
                if (!unusable.empty()) throw Error("{0}", unusable);
            } catch (const Error& failure) {
                throw Error("the setting \"{0}\" of the {1} \"{2}\" cannot be read: {3}", key, asset->type, name,
                            ReplaceAll(failure.what(), Format("{0}.{1}: ", asset->type, key), ""));
            }
        }
        if (read) continue;
        std::vector<std::string> classes;
        for (const PackedAsset* asset : named) classes.push_back(asset->type);
        if (allowed.empty()) {
            throw Error("\"{0}\" is a setting of \"{1}\", which takes none as {2}", key, name, Join(classes, " or "));
        }
        throw Error("\"{0}\" is no setting of \"{1}\", which as {2} takes {3}", key, name, Join(classes, " or "),
                    Join(allowed, ", "));
    }
}

void Apply(const Overrides& overrides, std::vector<PackedAsset>& assets) {
    const auto named = [&](const std::string& name) {
        const auto has_name = [&name](const PackedAsset& asset) { return EqualsIgnoreCase(asset.name, name); };
        if (std::ranges::none_of(assets, has_name)) throw Error("there is no asset \"{0}\"", name);
        return has_name;
    };
    auto rest = assets.begin();
    for (const std::string& name : overrides.order) rest = std::stable_partition(rest, assets.end(), named(name));
    for (const auto& [name, settings] : overrides.settings) {
        if (!settings.is_object()) throw Error("the settings of \"{0}\" are not an object", name);
        const auto has_name = named(name);
        std::vector<const PackedAsset*> of_name;
        for (const PackedAsset& asset : assets) {
            if (has_name(asset)) of_name.push_back(&asset);
        }
        CheckSettings(name, settings, of_name);
        for (PackedAsset& asset : assets) {
            if (!has_name(asset)) continue;
            Json merged = asset.settings.empty() ? Json::object() : ParseJson(asset.settings);
            merged.update(settings);
            asset.settings = WriteJson(merged);
        }
    }
}

const FileConverter kBundleFolders(".abnd/", [](const Source& folder, const PackContext& context) {
    return std::vector<PackedFile>{{folder.name, PackContentBundle(folder, context)}};
});

}  // namespace

std::string BundleName(const std::string& path) {
    const std::string root = Format("assetbundle/{0}/", Application::kPlatformWord);
    return path.starts_with(root) ? path.substr(root.size()) : path;
}

Bytes WriteBundle(const std::string& name, std::vector<PackedAsset> assets) {
    BundleManifest manifest{.name = name};
    ZipWriter archive;
    std::set<std::string> entries;
    for (PackedAsset& asset : assets) {
        const std::string entry = asset.type + '/' + asset.name;
        if (!entries.insert(ToLower(entry)).second)
            throw Error("there are two of the {0} \"{1}\"", asset.type, asset.name);
        if (asset.type == kSceneType) {
            manifest.scenes.push_back({asset.name + ".scene", entry});
        } else {
            manifest.assets.push_back({asset.name, asset.type, entry, asset.settings});
        }
        archive.Add(entry, std::move(asset.data),
                    asset.compress ? ZipWriter::Method::Deflate : ZipWriter::Method::Store);
    }
    if (!manifest.assets.empty()) manifest.main = 0;
    archive.Add(BundleManifest::kEntry, manifest.ToJson());
    return archive.ToBytes();
}

std::vector<PackedAsset> ConvertBundleFolder(const Source& folder, const PackContext& context) {
    const std::string overrides_path = FixedFile(folder.path, kOverridesFile);
    Overrides overrides;
    if (FileExists(overrides_path)) Blaming(overrides_path, [&] { overrides = Overrides::Read(overrides_path); });

    std::vector<PackedAsset> assets;
    for (const auto& [name, path] : ListSources(folder, overrides, context)) {
        Blaming(path, [&] {
            std::ranges::move(AssetConverter::Convert({path, name, folder.name}), std::back_inserter(assets));
        });
    }
    PutLikelyMainFirst(assets, fs::path(folder.name).stem().string());
    Blaming(overrides_path, [&] { Apply(overrides, assets); });
    return assets;
}

Bytes PackBundleFolder(const Source& folder, const PackContext& context) {
    return WriteBundle(BundleName(folder.name), ConvertBundleFolder(folder, context));
}

Bytes PackContentBundle(const Source& folder, const PackContext& context) {
    std::vector<PackedAsset> assets = ConvertBundleFolder(folder, context);
    // The client can neither load nor download a bundle without assets.
    if (assets.empty()) Blaming(folder.path, [] { throw Error("is a bundle without assets"); });
    return WriteBundle(BundleName(folder.name), std::move(assets));
}

}  // namespace vyr::pack
