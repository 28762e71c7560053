#pragma once

#include <map>

#include "tools/pack/world/component_kit.h"
#include "tools/pack/world/map_entry.h"
#include "world/scenes/records/scene_records.h"

namespace vyr::pack {

/// The "models" of a map, and all that follows from them.
class MapModels {
public:
    /// Throws for a bad entry, and for a model or a material that its kit lacks.
    MapModels(const Json::array_t& entries, const PackContext& context);

    ModelTree tree;
    ComponentTable components;
    /// For the engine scene: an object with a collider for each model that is ground, and the meshes of those.
    Json::array_t ground_objects;
    std::vector<PackedAsset> ground_meshes;

private:
    /// What an entry takes from the group above it.
    struct Inherited {
        Pose pose;
        int layer = 0;
        std::string material;
    };

    ModelTree ReadNodes(const Json::array_t& entries, const Inherited& above);
    void ReadModel(const Json& entry, const Inherited& own, SceneModelInfoProto& node);
    void AddGround(const PackedAsset& mesh, const Pose& pose);
    /// Lists the model or the material among the scene's components, and gives its kit.
    const ComponentKit& Use(const std::string& kit_name, const std::string& kind, const std::string& name);

    const PackContext& mContext;
    std::map<std::string, ComponentKit> mKits;
    /// By kind and name: the kit of each asset in use.
    std::map<std::pair<std::string, std::string>, std::string> mKitOf;
};

}  // namespace vyr::pack
