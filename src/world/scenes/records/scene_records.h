#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/ordered_map.h"
#include "platform/base/text.h"

// The binary records of a scene's data bundle; "scene_records.proto" has their encoding.

namespace vyr {

/// Decoded data by scene ID. Whoever is at work on an entry shares it, so the table may drop it at any time.
template <class T>
using PerScene = std::unordered_map<std::string, std::shared_ptr<const T>>;

/// Null when the table has nothing for the scene.
template <class T>
std::shared_ptr<const T> FindForScene(const PerScene<T>& table, const std::string& scene_id) {
    const auto found = table.find(scene_id);
    return found == table.end() ? nullptr : found->second;
}

/// A place in the world, whatever the record is nested in.
struct RecordPose {
    float px = 0, py = 0, pz = 0;
    float rw = 0, rx = 0, ry = 0, rz = 0;
    float sx = 0, sy = 0, sz = 0;

    Vector3 Position() const { return {px, py, pz}; }
    Quaternion Rotation() const;
    Vector3 Scale() const { return {sx, sy, sz}; }
    void SetPose(Vector3 position, Quaternion rotation, Vector3 scale);
};

/// A node of a scene's model tree.
struct SceneModelInfoProto : RecordPose {
    static constexpr std::string_view kModel = "Model";
    static constexpr std::string_view kGroup = "EmptySceneObject";

    /// For a model, also the name of its template.
    std::string name;
    std::string type;
    std::string mat;
    int lmindex = 0;
    /// The scale and the offset of its part of the light map.
    float loffsetx = 0, loffsety = 0, loffsetz = 0, loffsetw = 0;
    /// Decoding gives no list, rather than an empty one.
    std::optional<std::vector<SceneModelInfoProto>> sceneModelInfoList;
    int layer = 0;
    /// The size and then the centre of a box collider, in the world.
    std::vector<float> co;
};
using ModelTree = std::vector<SceneModelInfoProto>;

/// Where one scene effect stands.
struct PrefabTransformInfoProto : RecordPose {
    int hashkey = 0;
    std::string name;
};
using EffectList = std::vector<PrefabTransformInfoProto>;

/// What a scene takes from the bundles of one component type: the names of each kind of asset.
struct ComponentAssets : OrderedMap<std::string, std::vector<std::string>> {
    using OrderedMap::OrderedMap;

    static constexpr char kModels[] = "fbx";
    static constexpr char kMaterials[] = "mat";

    /// Empty for a kind that is absent.
    std::span<const std::string> Names(const std::string& kind) const;
};
/// By component type.
using ComponentTable = OrderedMap<std::string, ComponentAssets>;

/// A whole scene as one model: the older layout, which only snapshots of other scenes read.
struct SceneModelInfo {
    std::string modelName;
    float modelPosition_x = 0, modelPosition_y = 0, modelPosition_z = 0;
    float modelRotation_w = 0, modelRotation_x = 0, modelRotation_y = 0, modelRotation_z = 0;
    float modelScale_x = 0, modelScale_y = 0, modelScale_z = 0;
    std::vector<std::string> modelDependType;
};

// Each throws `Error` for damaged data. Fields that are unknown, or of another wire type, are passed over.
ModelTree DecodeModelTree(std::string_view data);
EffectList DecodeEffectList(std::string_view data);
ComponentTable DecodeComponentTable(std::string_view data);
SceneModelInfo DecodeSceneModelInfo(std::string_view data);

Bytes EncodeRecords(const ModelTree& tree);
Bytes EncodeRecords(const EffectList& effects);
Bytes EncodeRecords(const ComponentTable& table);
Bytes EncodeRecords(const SceneModelInfo& model);

}  // namespace vyr
