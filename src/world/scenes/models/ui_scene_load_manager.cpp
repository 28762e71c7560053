/*
 * Loads the bundles of a small scene and builds it in one go when they arrive. The light map goes
 * into the render settings first; then materials join the table kept by SceneModelLoadManager, and
 * templates are gathered for all component types. The tree comes last, since its models look up
 * both by name. A counter and the scene's name, captured at the start, tell a finished load
 * whether it is still wanted.
 */
#include "world/scenes/models/ui_scene_load_manager.h"

#include "foundation/log/ylog.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/render_settings.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/models/scene_model_load_manager.h"

namespace vyr {
namespace {

void TakeLightMap(WWWLoader& bundle, int slot) {
    const Ref<Texture> own = bundle.Load<Texture>("LightmapFar-0");
    if (!own) return YLog::LogWarning("Error : cann't load lightmap file!");
    // For slot 3 the table has four entries: the main scene's light map at 0, this scene's at 3,
    // and null between. For slot 0 both are one entry, and this scene's map replaces the main one.
    std::vector<Ref<Texture>> table(slot + 1);
    table.front() = TerrainHelper::mainscene_lightmap_data();
    table.back() = own;
    RenderSettings::Current().lightmaps = std::move(table);
}

void BuildMaterials(WWWLoader& bundle, std::span<const std::string> names, RGBConvert::TextureMap& converted) {
    SceneModelLoadManager& shared = SceneModelLoadManager::Instance();
    for (const std::string& name : names) {
        // A material already in the shared table is kept as it is, and one without a description
        // is left out.
        const auto description = shared.GetSceneMaterial(name) ? nullptr : FindSceneMaterialData(name);
        if (!description) continue;
        const Ref<Material> material = NewSceneMaterial(name, description);
        SetAllTextures(*material, *description, bundle, &converted);
        shared.AddSceneMaterial(name, material);
    }
}

void BuildTree(const ModelTree& nodes, const ModelTemplates& templates, int slot, Transform& root) {
    const auto make_model = [&](const SceneModelInfoProto& node, Transform& parent) {
        return templates.Instantiate(
            node,
            [&](MeshRenderer& renderer) {
                renderer.SetSharedMaterial(SceneModelLoadManager::Instance().GetSceneMaterial(node.mat));
                // Replaces the index from the record, which Instantiate has set just before.
                renderer.SetLightmapIndex(slot);
            },
            &parent);
    };
    TreeBuilder{.make_model = make_model, .on_group = MeshRenderer::BatchStatic}.Build(nodes, root);
}

}  // namespace

void UISceneLoadManager::LoadUIScene() {
    if (!UISceneModelInfoList || !UISceneFbxMatInfo) return;
    std::vector<std::string> paths = TerrainHelper::GetComponentsFileBundles(UISceneFbxMatInfo->Keys());
    paths.insert(paths.begin(), TerrainHelper::GetLightMapFileBundle(now_uiscene_name));
    // The model and material lists are not captured but read when the bundles arrive, so they must
    // stay set until then.
    LoadSceneBundles("UISceneLoad", paths, [this, load = ++mLoadsBegun, id = now_uiscene_name](WWWLoaderBatch& batch) {
        const BatchHold hold(batch);
        if (load == mLoadsBegun && id == now_uiscene_name) LoadUISceneComplete(batch, id);
    });
}

void UISceneLoadManager::LoadUISceneComplete(const WWWLoaderBatch& batch, const std::string& id) {
    // An ID that ends in 3 gives slot 3. One that ends in e gives 101 - 48 = 53 and is refused
    // before a root is made or the event raised.
    const int slot = id.empty() ? -1 : id.back() - '0';
    if (slot < 0 || slot > 9) return YLog::LogWarning("The ID of the UI scene {0} does not end in a digit", id);

    UISceneRoot = SceneObject::Create("UIScene");
    TakeLightMap(LoaderOf(batch, TerrainHelper::GetLightMapFileBundle(id)), slot);
    ModelTemplates templates;
    for (const auto& [type, assets] : *UISceneFbxMatInfo) {
        BuildMaterials(LoaderOf(batch, TerrainHelper::GetComponentsMatFileBundle(type)),
                       assets.Names(ComponentAssets::kMaterials), mSceneTexDic);
        templates.Load(LoaderOf(batch, TerrainHelper::GetComponentsMeshFileBundle(type)),
                       assets.Names(ComponentAssets::kModels));
    }
    BuildTree(*UISceneModelInfoList, templates, slot, UISceneRoot->GetTransform());
    OnUISceneModelLoad();
    YLog::Log("[key-path] [ui_scene] Load success !  {0}", id);
}

}  // namespace vyr
