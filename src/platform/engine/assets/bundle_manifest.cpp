/*
 * Turns a bundle's table of contents into JSON and back. Parse and ToJson must agree on the same
 * keys, and both work with kFormat, so a change to the layout touches the two together. Settings
 * travel as JSON text inside the struct but as nested JSON in the file.
 */
#include "platform/engine/assets/bundle_manifest.h"

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace vyr {

// With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the file name.
// "levels/Cave.scene" gives "Cave".
std::string BundleManifest::SceneEntry::SceneName() const {
    const std::string file = path.substr(path.rfind('/') + 1);
    return file.substr(0, file.rfind('.'));
}

// The try block spans the whole function, so a missing key, a wrong type or broken JSON also
// leaves as one Error.
BundleManifest BundleManifest::Parse(std::string_view text) try {
    const Json json = ParseJson(text);
    if (json.at("format") != kFormat) throw Error("format {0} is not supported", WriteJson(json["format"]));
    BundleManifest manifest{.name = json.at("name")};
    for (const Json& asset : json.at("assets")) {
        const auto settings = asset.find("settings");
        manifest.assets.push_back({asset.at("name"), asset.at("class"), asset.at("entry"),
                                   settings == asset.end() ? "" : WriteJson(*settings)});
    }
    for (const Json& scene : json.at("scenes")) manifest.scenes.push_back({scene.at("path"), scene.at("entry")});
    if (const auto main = json.find("main"); main != json.end()) {
        // Needs the assets read above. With three assets, 2 is accepted, while 3 and -1 are
        // refused.
        if (!main->is_number_unsigned() || main->get<size_t>() >= manifest.assets.size()) {
            throw Error("the main asset is not one of the assets");
        }
        manifest.main = main->get<size_t>();
    }
    return manifest;
} catch (const std::exception& failure) {
    throw Error("bad manifest: {0}", failure.what());
}

std::string BundleManifest::ToJson() const {
    Json json = {{"format", kFormat}, {"name", name}, {"assets", Json::array()}, {"scenes", Json::array()}};
    if (main) json["main"] = *main;
    for (const AssetEntry& asset : assets) {
        Json& written =
            json["assets"].emplace_back(Json{{"name", asset.name}, {"class", asset.type}, {"entry", asset.entry}});
        // Parsed again so that the settings nest as JSON and not as a quoted string.
        if (!asset.settings.empty()) written["settings"] = ParseJson(asset.settings);
    }
    for (const SceneEntry& scene : scenes) json["scenes"].push_back({{"path", scene.path}, {"entry", scene.entry}});
    return WriteJson(json);
}

}  // namespace vyr
