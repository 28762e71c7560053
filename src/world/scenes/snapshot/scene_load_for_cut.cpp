/*
 * Builds another scene through a chain of loads: the scene bundle, the data bundle, then the
 * component bundles with the prefab, after which the model is instantiated, offset and batched.
 * The steps hand over through `LoadThen`, and share `sceneKey` and the record tables. A step that
 * finds its data or template missing returns without going on, so the completion event does not
 * fire. `mRequest` numbers the requests, so that a load finishing late for an old one is dropped.
 */
#include "world/scenes/snapshot/scene_load_for_cut.h"

#include "assets/shading/shader_manager.h"
#include "foundation/diagnostics/stat_helper.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/models/scene_parts.h"
#include "world/scenes/records/config_data.h"

namespace vyr {
namespace {

/// Completes the materials of a component type in its bundle, and loads its meshes, for the template to find. They
/// live for as long as the bundles are open.
void PrepareComponents(const WWWLoaderBatch& batch, const std::string& type, const ComponentAssets& assets) {
    WWWLoader& materials = LoaderOf(batch, TerrainHelper::GetComponentsMatFileBundle(type));
    for (const std::string& name : assets.Names(ComponentAssets::kMaterials)) {
        const Ref<Material> material = materials.Load<Material>(name);
        const auto description = material ? FindSceneMaterialData(name) : nullptr;
        // A material that is not in the bundle, or has no description, is passed over and the rest
        // go on.
        if (!description) continue;
        material->SetShader(ShaderManager::Instance().FindShader(description->shader));
        SetAllTextures(*material, *description, materials);
    }
    WWWLoader& meshes = LoaderOf(batch, TerrainHelper::GetComponentsMeshFileBundle(type));
    for (const std::string& name : assets.Names(ComponentAssets::kModels)) meshes.Load(name);
}

// Placed before it is batched, since a model that moves leaves its batch.
void PlaceAndBatch(Transform& scene, const SceneModelInfo& info) {
    const Vector3 position(info.modelPosition_x, info.modelPosition_y, info.modelPosition_z);
    // A record at x 10, z 30 is put at x 210, z 230; the camera of `SceneShotcut` adds the same
    // offset.
    scene.SetLocalPosition(position + SceneLoadForCut::kOffset);
    scene.SetLocalRotation({info.modelRotation_w, info.modelRotation_x, info.modelRotation_y, info.modelRotation_z});
    scene.SetLocalScale({info.modelScale_x, info.modelScale_y, info.modelScale_z});
    for (Transform* child : scene.Children()) {
        if (!Contains(ToLower(child->Name()), "zudang")) MeshRenderer::BatchStatic(child->GetSceneObject());
    }
}

// Counts on the wanted bundle being the last path of its request, and on a queue that is not
// empty.
WWWLoader& LastLoader(const WWWLoaderBatch& batch) {
    return batch.dependentLoaderQueue().back().GetMainAssetLoader();
}

}  // namespace

void SceneLoadForCut::LoadScene(const std::string& sceneName) {
    // Makes the pending steps of an earlier request stale before `sceneKey` changes under them.
    ++mRequest;
    sceneKey = sceneName;
    LoadThen("SceneLoad", {Format("scene/{0}.abnd", sceneKey)}, &SceneLoadForCut::OnSceneBundle);
}

void SceneLoadForCut::DestroyScene() {
    // Without a new number, a pending step would go on with an empty key and emptied tables.
    ++mRequest;
    sceneKey.clear();
    SceneConfigFile.clear();
    SceneInfoList.clear();
    mSceneFbxMatInfoDic.clear();
    DestroyNow(mSceneModelRoot);
}

void SceneLoadForCut::LoadThen(std::string batch_name, const std::vector<std::string>& paths, Step step) {
    LoadSceneBundles(std::move(batch_name), paths, [this, step, request = mRequest](WWWLoaderBatch& batch) {
        // Held before the test, so that a stale batch is released as well. A load begun under
        // request 3 skips its step once the number is 4.
        const BatchHold hold(batch);
        if (request == mRequest) (this->*step)(batch);
    });
}

void SceneLoadForCut::OnSceneBundle(const WWWLoaderBatch& batch) {
    if (sceneKey == LoadingSceneName) {
        StatHelper::Instance().BeginTimer("LoadSceneAsset");
        LastLoader(batch).LoadAll();
    }
    LoadThen("SceneConfigLoad", {TerrainHelper::GetSceneDataFileBundle(sceneKey)}, &SceneLoadForCut::OnDataBundle);
}

void SceneLoadForCut::OnDataBundle(const WWWLoaderBatch& batch) {
    WWWLoader& bundle = LastLoader(batch);
    if (!bundle.Load(sceneKey)) return YLog::LogWarning("no scene data file!!!");
    const ConfigKey keys[] = {ConfigData::kModelTree, ConfigData::kComponents};
    const auto data = SceneConfigFile[sceneKey] = std::make_shared<ConfigData>(bundle, sceneKey, keys);

    // A full table is emptied, not trimmed: with six scenes in it, the next one ends up alone. The
    // entry is written after that, so later steps find it. A null record stores nothing and ends
    // the chain.
    const auto store = [this](auto& cache, auto record) {
        if (!record) return false;
        if (cache.size() >= kMaxCachedScenes) cache.clear();
        cache[sceneKey] = std::move(record);
        return true;
    };
    if (store(SceneInfoList,
              data->Require(ConfigData::kModelTree, DecodeSceneModelInfo, "no scene map_info data!!  sceneID: {0}")) &&
        store(mSceneFbxMatInfoDic, data->Require(ConfigData::kComponents, DecodeComponentTable,
                                                 "no scene map_fbx_mat_info data!!  sceneID: {0}"))) {
        LoadSceneModel();
    }
}

void SceneLoadForCut::LoadSceneModel() {
    LoadingSceneName = sceneKey;
    auto paths = TerrainHelper::GetComponentsFileBundles(SceneInfoList.at(sceneKey)->modelDependType);
    // Has to come last, where `LastLoader` looks for the template.
    paths.push_back(Format("map/prefab/{0}_prefab.abnd", sceneKey));
    LoadThen(sceneKey, paths, &SceneLoadForCut::OnModelBundles);
}

void SceneLoadForCut::OnModelBundles(const WWWLoaderBatch& batch) {
    const auto info = SceneInfoList.at(sceneKey);
    const auto components = mSceneFbxMatInfoDic.at(sceneKey);
    for (const std::string& type : info->modelDependType) {
        if (components->contains(type)) PrepareComponents(batch, type, components->at(type));
    }
    SceneObject* scene = LastLoader(batch).Instantiate();
    if (!scene) return;

    // The earlier models go once the new ones exist, so a failed instantiation leaves them
    // standing.
    DestroyNow(mSceneModelRoot);
    mSceneModelRoot = SceneObject::Create(sceneKey);
    scene->GetTransform().SetParent(&mSceneModelRoot->GetTransform());
    PlaceAndBatch(scene->GetTransform(), *info);
    // Emptied before the call, so that it fires once and a handler may set the event again for a
    // further request.
    std::exchange(OnSceneLoad, {})();
}

}  // namespace vyr
