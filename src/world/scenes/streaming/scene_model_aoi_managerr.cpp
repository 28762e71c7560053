/*
 * Streams the leaves of a model tree. Registration makes the groups at once and gives the leaves
 * numbered markers; entering a marker instantiates its model from the templates of
 * `SceneModelLoadManager`, and leaving destroys it. The marker number links `Aoi` to the stored
 * node and to the live model.
 */
#include "world/scenes/streaming/scene_model_aoi_managerr.h"

#include "foundation/log/ylog.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/models/scene_model_load_manager.h"

namespace vyr {
namespace {

constexpr AoiType kType = AoiType::ScenePrefab;
constexpr float kEnterRadius = 80;
// Wider than the enter radius, so a watcher at 90 keeps a model that is there but brings in none,
// and small moves do not rebuild it.
constexpr float kLeaveRadius = 100;
constexpr int kModelsPerBatch = 5;
constexpr std::string_view kBlockerName = "zudang01";

}  // namespace

void SceneModelAoiManagerr::RegistSceneModel(const ModelTree& nodes, SceneObject& parent) {
    ClearSceneModel();
    Aoi& aoi = Aoi::Instance();
    aoi.RegisterEnterCallBackDelegate(kType, std::bind_front(&SceneModelAoiManagerr::OnEnter, this));
    aoi.RegisterLeaveCallBackDelegate(kType, std::bind_front(&SceneModelAoiManagerr::OnLeave, this));
    aoi.SetRadis(kType, kEnterRadius, kLeaveRadius);
    AddNodes(nodes, parent);
    YLog::Log("[key-path] [ChangeScene_second_step_scene_model] RegistSceneModel AOI");
}

void SceneModelAoiManagerr::ClearSceneModel() {
    AoiSceneModelMsgList.clear();
    SceneModelList.clear();
    combine_model_dic.clear();
    SceneModelCount = 0;
}

void SceneModelAoiManagerr::AddNodes(const ModelTree& nodes, SceneObject& parent) {
    for (const SceneModelInfoProto& node : nodes) {
        // Skips the node together with its whole subtree.
        if (node.name == kBlockerName) continue;
        if (node.sceneModelInfoList) {
            SceneObject& group = *SceneObject::Create(node.name);
            PlaceInWorld(group, node, &parent.GetTransform());
            AddNodes(*node.sceneModelInfoList, group);
        } else {
            Aoi::Instance().AddEntity(false, kType, ++SceneModelCount, MapInstance::ToCells(node.Position()));
            // Stores a copy of the node, so the tree may be freed after registration. The key is
            // the number just given out; the first is 1.
            AoiSceneModelMsgList[SceneModelCount] = {node, &parent};
        }
    }
}

void SceneModelAoiManagerr::OnEnter(AoiType type, int id) {
    const auto entry = AoiSceneModelMsgList.find(id);
    // A group destroyed in the meantime gives a null parent, and nothing is built.
    // `SceneModelList[id]` adds a null entry for a new id, which counts as absent.
    if (type != kType || entry == AoiSceneModelMsgList.end() || !entry->second.parent || SceneModelList[id]) return;
    const SceneModelInfoProto& node = entry->second.msi;
    SceneObject& group = *entry->second.parent;

    const SceneModelLoadManager& builder = SceneModelLoadManager::Instance();
    // Unlike the whole-tree build, a model that comes and goes keeps its mesh collider.
    SceneObject* model = builder.mSceneModelDic.Instantiate(
        node,
        [&](MeshRenderer& renderer) {
            if (Material* material = builder.GetSceneMaterial(node.mat)) renderer.SetSharedMaterial(material);
        },
        nullptr, ModelTemplates::MeshCollision::Kept);
    if (model) PlaceInWorld(*model, node, &group.GetTransform());
    SceneModelList[id] = model;

    // Counts entries, not models present: the first four leave the group alone, the fifth batches
    // it and the count starts again from 0. Leaving takes nothing off.
    if (int& entered = combine_model_dic[group.Name()]; ++entered == kModelsPerBatch) {
        entered = 0;
        MeshRenderer::BatchStatic(group);
    }
}

void SceneModelAoiManagerr::OnLeave(AoiType type, int id) {
    if (type != kType) return;
    if (const auto model = SceneModelList.extract(id)) Destroy(model.mapped());
}

}  // namespace vyr
