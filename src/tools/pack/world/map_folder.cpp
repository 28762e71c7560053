// A folder "<scene>.map" becomes the four bundles of that scene.

#include <algorithm>
#include <filesystem>

#include "tools/pack/bundle_writer.h"
#include "tools/pack/world/map_models.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/records/config_data.h"
#include "world/scenes/records/scene_prefab_info.h"

namespace vyr::pack {
namespace {

using Assets = std::vector<PackedAsset>;

/// The area of interest tells keys apart only below ten million.
constexpr int kKeysPerScene = 10'000;
// The ranges are numbered 0 to 999, so the last starts at 9,990,000. Its keys stay below ten
// million while a scene has fewer than 10,000 effects and placed objects together.
constexpr int kKeyRanges = 1'000;

/// A value that is a point: as it stands, or `{"point": p}` or `{"cell": p}` for `p` within the placed object.
Vector3 ReadPoint(const Json& value, const Pose& pose) {
    // A bare list is taken as it stands, and `pose` plays no part in it.
    if (value.is_array()) return ReadNumbers(value, 3);
    CheckKeys(value, {"point", "cell"});
    if (value.contains("point")) return pose.ToWorld(ReadNumbers(value["point"], 3));
    // Moved into the world first and then turned into cells, which leaves two coordinates; the
    // third is 0.
    return {MapInstance::ToCells(pose.ToWorld(ReadNumbers(value.at("cell"), 3))), 0};
}

// The kind of JSON value decides which of the script's tables a property goes to. Whatever is
// neither a boolean nor a number must be a point, so a text throws, except under "class" and "on".
AttachedScriptInfo ReadScript(const Json& entry, const std::string& object_name, const Pose& pose) {
    AttachedScriptInfo script{entry.at("class"), object_name};
    for (const auto& [name, value] : entry.items()) {
        if (name == "class") continue;
        if (name == "on") {
            // Leads to a child of the object: "door/hinge" on "gate" gives "gate/door/hinge".
            script.SceneObjectPathName += '/' + value.get<std::string>();
        } else if (value.is_boolean()) {
            script.boolProp[name] = value;
        } else if (value.is_number_integer()) {
            // Asked before `is_number`, which is true of integers too. So 3 goes here and 3.0 to
            // `floatProp`.
            script.intProp[name] = value;
        } else if (value.is_number()) {
            script.floatProp[name] = value;
        } else {
            const Vector3 point = ReadPoint(value, pose);
            script.vector3Prop[name] = {point.x, point.y, point.z};
        }
    }
    return script;
}

// Packs one map while it is constructed, after which `files` holds the result. The files with
// fixed names are taken out of `mAssets` one by one, and what remains goes into the engine scene,
// so each `Take` must come before `PackEngineScene`.
class MapFolder {
public:
    MapFolder(const Source& folder, const PackContext& context)
        : mId(std::filesystem::path(folder.name).stem()), mAssets(ConvertBundleFolder(folder, context)) {
        // Markers outlive their scene unless scripts clear them, so scenes keep to keys of their own.
        for (const char c : mId) mLastKey = (mLastKey * 10 + static_cast<unsigned char>(c)) % kKeyRanges;
        // The range follows from the name alone, so packing again gives the same keys. For "ab",
        // 97 and then 97 * 10 + 98 = 1068 leave 68, and the first key is 680,001.
        mLastKey *= kKeysPerScene;

        // Taken out, so that the description itself is not packed with the scene's assets.
        const auto source = Take("map", "TextAsset");
        if (!source) throw Error("it has no map.json");
        Blaming(folder.path + "/map.json", [&] { Pack(ParseJson(source->data), context); });
    }

    std::vector<PackedFile> files;

private:
    void Pack(const Json& map, const PackContext& context) {
        CheckKeys(map, {"models", "effects", "placed", "objects", "blockers"});
        MapModels models(ListAt(map, "models"), context);
        if (models.components.empty()) throw Error("a scene needs at least one model");

        Assets data = {Text(ConfigData::kModelTree, EncodeRecords(models.tree)),
                       Text(ConfigData::kComponents, EncodeRecords(models.components))};
        // Having a walk mask is what makes this a scene to walk in; without one it is a UI scene.
        if (const auto mask = Take("walk", "TextAsset")) {
            data.push_back(Text(ConfigData::kMapFile, mask->data));
            // Effects and placed objects draw on the same counter, so the order of these two lines
            // decides which keys each gets.
            data.push_back(Text(ConfigData::kEffects, EncodeRecords(ReadEffects(ListAt(map, "effects")))));
            data.push_back(Text(ConfigData::kPrefabs, EncodeRecords(ReadPlaced(ListAt(map, "placed")))));
            if (const auto paths = Take("camera", "TextAsset"))
                data.push_back(Text(ConfigData::kCameraPaths, paths->data));
            PackLightMaps({"Lightmap-0_comp_light", "Lightmap-1_comp_light"});
            PackBlockers(ListAt(map, "blockers"));
            // Last of these steps, because it moves `mAssets` away.
            PackEngineScene(ListAt(map, "objects"), models);
        } else if (map.size() > 1) {
            // A model was found above, so one of the keys is "models", and a second one can only
            // be for a scene with a mask.
            throw Error("without walk.mask.txt this is a UI scene, which has only \"models\"");
        } else {
            // A UI scene has a single light map, under another name, and gets no bundles for
            // blockers or the engine scene.
            PackLightMaps({"LightmapFar-0"});
        }
        files.push_back(BundleFile(TerrainHelper::GetSceneDataFileBundle(mId), std::move(data)));
    }

    EffectList ReadEffects(const Json::array_t& entries) {
        EffectList effects;
        for (const Json& entry : entries) {
            CheckKeys(entry, {"effect", "position", "rotation", "scale"});
            const Pose pose = ReadPose(entry);
            // The counter is raised before use, so the start of the range itself is never given
            // out.
            effects.push_back({{}, ++mLastKey, entry.at("effect")});
            effects.back().SetPose(pose.position, pose.rotation, pose.scale);
        }
        return effects;
    }

    PrefabList ReadPlaced(const Json::array_t& entries) {
        PrefabList placed;
        for (const Json& entry : entries) {
            CheckKeys(entry, {"template", "position", "rotation", "scale", "scripts"});
            // "village/pine" gives the type "village" and the name "pine".
            const auto [type, name] = SplitName(entry.at("template"));
            const Pose pose = ReadPose(entry);
            // Binds by position, so it relies on `Pose` declaring position, rotation and scale in
            // that order.
            const auto& [at, turn, scale] = pose;
            placed.push_back(
                {name, ++mLastKey, type, at.x, at.y, at.z, turn.w, turn.x, turn.y, turn.z, scale.x, scale.y, scale.z});
            // Made even when there are no scripts, so the record then has an empty table and not a
            // missing one.
            auto& scripts = placed.back().attachedScript.emplace();
            for (const Json& script : ListAt(entry, "scripts")) {
                // Keys count up from "0", since the size is read before the script is added.
                scripts.emplace(std::to_string(scripts.size()), ReadScript(script, name, pose));
            }
        }
        return placed;
    }

    /// "lightmap" and "lightmap1", under the names that the client looks for.
    void PackLightMaps(std::initializer_list<const char*> names) {
        Assets pictures;
        for (const char* name : names) {
            // The second picture is looked for only once the first was found. A "lightmap1" alone
            // is not taken and stays among the folder's other assets.
            auto picture = Take(pictures.empty() ? "lightmap" : "lightmap1", "Texture2D");
            if (!picture) break;
            picture->name = name;
            if (picture->settings.empty()) picture->settings = R"({"wrapMode": 1})";
            pictures.push_back(std::move(*picture));
        }
        // Written even without any picture, as an empty bundle.
        files.push_back(BundleFile(TerrainHelper::GetLightMapFileBundle(mId), std::move(pictures)));
    }

    void PackBlockers(const Json::array_t& entries) {
        Assets blockers;
        // The whole entry becomes the template, its "name" included.
        for (const Json& entry : entries) blockers.push_back({entry.at("name"), "ObjectTemplate", WriteJson(entry)});
        files.push_back(BundleFile(TerrainHelper::GetSceneZudangFileBundle(mId), std::move(blockers)));
    }

    /// With whatever else the folder holds, for its objects to refer to.
    void PackEngineScene(Json::array_t objects, const MapModels& models) {
        // `objects` is a copy, so the map's own list is not changed by adding the ground.
        objects.insert(objects.end(), models.ground_objects.begin(), models.ground_objects.end());
        // The ground's objects refer to meshes that are not among the folder's files, so these are
        // added to the same bundle.
        mAssets.insert(mAssets.end(), models.ground_meshes.begin(), models.ground_meshes.end());
        mAssets.push_back({mId, kSceneType, WriteJson({{"children", objects}})});
        files.push_back(BundleFile(TerrainHelper::GetSceneFileBundle(mId), std::move(mAssets)));
    }

    PackedAsset Text(ConfigKey key, Bytes data) const { return {mId + key.suffix, "TextAsset", std::move(data)}; }

    /// One of the files that a map's folder has by a fixed name, which matches in any case, as suffixes do.
    std::optional<PackedAsset> Take(std::string_view name, std::string_view type) {
        const auto found = std::ranges::find_if(mAssets, [&](const PackedAsset& asset) {
            // The class must match as well, so a picture called "camera" is not mistaken for the
            // camera paths.
            return EqualsIgnoreCase(asset.name, name) && asset.type == type;
        });
        if (found == mAssets.end()) return std::nullopt;
        // Copied before the erase, which makes `found` invalid.
        PackedAsset asset = *found;
        mAssets.erase(found);
        return asset;
    }

    const std::string mId;
    /// Those of the folder's files that have not been taken yet.
    Assets mAssets;
    // The key given out last, shared by effects and placed objects so that no two in the scene
    // have the same.
    int mLastKey = 0;
};

const FileConverter kMapFolders(".map/", [](const Source& folder, const PackContext& context) {
    return MapFolder(folder, context).files;
});

}  // namespace
}  // namespace vyr::pack
