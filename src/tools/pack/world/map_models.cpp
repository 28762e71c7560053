/*
 * Turns the model entries of a map into a tree of scene nodes, and gathers what those nodes need
 * along the way. The constructor starts ReadNodes, which calls itself for the children of each
 * entry and hands pose, layer and material down. ReadModel resolves a model and its material
 * through Use, which also fills the component table, and AddGround collects colliders and their
 * meshes. A bad entry throws, so no half-filled object comes out.
 */
#include "tools/pack/world/map_models.h"

#include "platform/engine/assets/model_formats.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/scene/layers.h"

namespace vyr::pack {
namespace {

constexpr int kNoLightMap = -1;

int ReadLayer(const Json& layer) {
    const int number = layer.is_string() ? Layers::Find(layer.get<std::string>()) : layer.get<int>();
    if (number < 0 || number >= Layers::kCount) throw Error("there is no layer {0}", WriteJson(layer));
    return number;
}

// Without a "lightmap" the node keeps the kNoLightMap that ReadNodes has set. With one but no
// "lightmapIndex", it uses light map 0.
void ReadLightMap(const Json& entry, SceneModelInfoProto& node) {
    if (!entry.contains("lightmap")) return;
    const Vector4 part = ReadNumbers(entry["lightmap"], 4);
    node.loffsetx = part.x, node.loffsety = part.y, node.loffsetz = part.z, node.loffsetw = part.w;
    node.lmindex = entry.value("lightmapIndex", 0);
}

/// The values from which the client makes a collider of the mesh's own bounds.
std::vector<float> BoxAround(const PackedAsset& packed, const Pose& pose) {
    const Ref<Mesh> mesh = DecodeMesh(packed.data);
    const Vector3 size = pose.rotation * mesh->GetBounds().Size(), center = pose.ToWorld(mesh->GetBounds().center);
    DestroyNow(mesh);
    return {size.x, size.y, size.z, center.x, center.y, center.z};
}

}  // namespace

MapModels::MapModels(const Json::array_t& entries, const PackContext& context) : mContext(context) {
    // Filled in the body and not in the initializer list, because ReadNodes writes to members that
    // are declared after the tree and have to be constructed first.
    tree = ReadNodes(entries, {});
}

ModelTree MapModels::ReadNodes(const Json::array_t& entries, const Inherited& above) {
    ModelTree nodes;
    for (const Json& entry : entries) {
        CheckKeys(entry, {"model", "group", "position", "rotation", "scale", "layer", "material", "lightmap",
                          "lightmapIndex", "ground", "children"});
        // Poses are composed with those above, so a node holds its place in the map and not in its
        // group: under an unturned, unscaled group at x = 10, an entry at x = 2 lands at 12.
        const Inherited own{above.pose * ReadPose(entry), ReadLayer(entry.value("layer", Json(above.layer))),
                            entry.value("material", above.material)};
        SceneModelInfoProto& node = nodes.emplace_back();
        node.SetPose(own.pose.position, own.pose.rotation, own.pose.scale);
        node.layer = own.layer;
        node.lmindex = kNoLightMap;
        // The two tests are equal when both keys are there and when neither is, so one comparison
        // rejects both cases.
        if (entry.contains("model") == entry.contains("group")) throw Error("an entry is a \"model\" or a \"group\"");
        if (entry.contains("model")) {
            ReadModel(entry, own, node);
        } else {
            node.type = SceneModelInfoProto::kGroup;
            node.name = entry["group"];
        }
        node.sceneModelInfoList = ReadNodes(ListAt(entry, "children"), own);
    }
    return nodes;
}

void MapModels::ReadModel(const Json& entry, const Inherited& own, SceneModelInfoProto& node) {
    const auto [kit_name, model] = SplitName(entry["model"]);
    // This reference has to survive the second call of Use below, which may add another kit. A
    // std::map leaves its elements in place; a container that moves them would break it.
    const ComponentKit& kit = Use(kit_name, ComponentAssets::kModels, model);
    if (!FindAsset(kit.models, model, "ObjectTemplate")) throw Error("{0} has no model \"{1}\"", kit_name, model);

    // A material without a slash belongs to the kit of the model, even when a group above gave it.
    // With no material at all the model's own name serves: "town/house" takes "house" from "town",
    // while "forest/bark" would come from "forest".
    const auto [material_kit, material] = Contains(own.material, "/")
                                              ? SplitName(own.material)
                                              : std::pair(kit_name, own.material.empty() ? model : own.material);
    if (!FindAsset(Use(material_kit, ComponentAssets::kMaterials, material).materials, material, "TextAsset")) {
        throw Error("{0} has no material \"{1}\"", material_kit, material);
    }
    node.type = SceneModelInfoProto::kModel;
    node.name = model;
    node.mat = material;
    ReadLightMap(entry, node);

    const PackedAsset* mesh = FindAsset(kit.models, model, "Mesh");
    if (mesh && own.layer == Layers::Find("Transparent")) node.co = BoxAround(*mesh, own.pose);
    // The flag is read from the entry alone and is not inherited, so children of a ground model
    // need their own.
    if (!entry.value("ground", false)) return;
    if (!mesh) throw Error("the ground \"{0}\" has no mesh of its name", model);
    AddGround(*mesh, own.pose);
}

void MapModels::AddGround(const PackedAsset& mesh, const Pose& pose) {
    // Three entries of one model give three ground objects but a single mesh, which they refer to
    // by name.
    if (!FindAsset(ground_meshes, mesh.name, mesh.type)) ground_meshes.push_back(mesh);
    const auto& [position, turn, scale] = pose;
    Json object = {{"name", mesh.name + "_ground"},
                   {"layer", "Terrain"},
                   {"position", {position.x, position.y, position.z}},
                   {"rotation", {turn.x, turn.y, turn.z, turn.w}},
                   {"scale", {scale.x, scale.y, scale.z}}};
    object["components"].push_back({{"class", "MeshCollider"}, {"mesh", {{"$asset", mesh.name}, {"class", "Mesh"}}}});
    ground_objects.push_back(std::move(object));
}

const ComponentKit& MapModels::Use(const std::string& kit_name, const std::string& kind, const std::string& name) {
    // The check comes first because the argument of emplace is evaluated in any case, and would
    // build the kit again for each use.
    if (!mKits.contains(kit_name)) mKits.emplace(kit_name, ComponentKit::Named(kit_name, mContext));
    // The client knows them by name alone.
    const auto [known, is_new] = mKitOf.try_emplace({kind, name}, kit_name);
    // The key includes the kind, so a model and a material may share a name, but two models from
    // different kits may not.
    if (known->second != kit_name) throw Error("\"{0}\" is used from both {1} and {2}", name, known->second, kit_name);
    if (is_new) components[kit_name][kind].push_back(name);
    return mKits.at(kit_name);
}

}  // namespace vyr::pack
