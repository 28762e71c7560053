/*
 * Builds the models of a scene over many frames. LoadSceneModel makes sure that the material
 * descriptions are cached, then three branches load materials, meshes and light maps side by side.
 * FinishBranch joins them; after the last one, the model tree is placed under the scene's root,
 * its groups are batched, and OnSceneModelLoad is called. Callbacks and coroutines carry the value
 * of mBuild with which they started and give up once it has moved on, so a new load or a clear
 * cancels the work still under way. ParseSceneConfig must have filled the scene's tables
 * beforehand.
 */
#include "world/scenes/models/scene_model_load_manager.h"

#include "client/core/quality/hardware_quality.h"
#include "foundation/common/util.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/log/ylog.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/render_settings.h"
#include "platform/engine/scene/layers.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/models/ui_scene_load_manager.h"

namespace vyr {
namespace {

constexpr char kTimer[] = "load_scene_model";

/// Whether it is scenery that fades when it comes between the camera and the player.
bool MayFade(const SceneObject& object) {
    static const int layer = Layers::Find("Transparent");
    return object.Layer() == layer;
}

void ApplyLayerAndCollider(SceneObject& object, const SceneModelInfoProto& node) {
    // The layer has to be set first, since MayFade reads it from the object.
    object.SetLayer(node.layer);
    if (node.co.size() < 6 || !MayFade(object)) return;
    const Transform& transform = object.GetTransform();
    auto* box = object.AddComponent<BoxCollider>();
    // The first three numbers of co are the size and the last three the centre, both converted to
    // the object's own space. With co = 4, 2, 1, 10, 0, 5 the size comes from (4, 2, 1) and the
    // centre from (10, 0, 5). The result depends on the object's transform at this moment, so the
    // object must already be in place.
    box->SetSize(transform.InverseTransformDirection({node.co[0], node.co[1], node.co[2]}));
    box->SetCenter(transform.InverseTransformPoint({node.co[3], node.co[4], node.co[5]}));
}

}  // namespace

void SceneModelLoadManager::ReLoad() {
    YLog::Log("SceneModelLoadManager Reload");
}

void SceneModelLoadManager::ClearSceneModelInfo() {
    // Makes the number held by running coroutines and pending callbacks stale, so that they do not
    // refill what is cleared below.
    ++mBuild;
    mSceneModelDic.Clear();
    mCombineGroupList.clear();
    mTransparentModelCombineList.clear();
    mSceneMatDic.clear();
    mSceneTexDic.clear();
    UISceneLoadManager::Instance().ClearSceneTextures();
    // Drops the camera paths of every scene, unlike the model tree and the component table, which
    // stay. ParseSceneConfig decodes them again from the scene's data when it finds them gone.
    mSceneCameraPathInfoDic.clear();
}

Material* SceneModelLoadManager::GetSceneMaterial(const std::string& name) const {
    const auto found = mSceneMatDic.find(name);
    return found == mSceneMatDic.end() ? nullptr : found->second.Get();
}

void SceneModelLoadManager::AddSceneMaterial(const std::string& name, Material* material) {
    // An empty name or a null material is ignored; a name that is already there gets the new
    // material.
    if (!name.empty() && material) mSceneMatDic[name] = material;
}

void SceneModelLoadManager::LoadSceneModel(const std::string& scene_id) {
    YLog::Log("[key-path] [ChangeScene] 3.2 - Load scene model begin {0}", scene_id);
    MarkMemory("[ChangeScene] LoadSceneModel Begin: ");
    StatHelper::Instance().BeginTimer(kTimer);
    ++mBuild;
    mLoadingSceneName = scene_id;
    mLoadingLightMapComplete = mLoadingMatComplete = mLoadingMeshComplete = false;
    // The descriptions come first because BuildMaterial cannot make a material without one. They
    // are shared by all scenes, so once the pool is filled the branches start directly.
    MaterialManager::Instance().Check(kSceneMaterialPool) ? StartBranches() : LoadMaterialData();
}

void SceneModelLoadManager::LoadMaterialData() {
    UseSceneBundle("SceneMatsLoad", "components/material_datas.abnd", [this, build = mBuild](WWWLoader& bundle) {
        // Cached even if this build has been replaced, as the bundle does not depend on the scene.
        // Only the start of the branches is tied to the build.
        MaterialManager::Instance().CacheMaterialData(kSceneMaterialPool, bundle);
        if (build == mBuild) StartBranches();
    });
}

void SceneModelLoadManager::StartBranches() {
    const BuildId build = mBuild;
    const auto components = FindForScene(mSceneFbxMatInfoDic, mLoadingSceneName);
    // Without components neither the material nor the mesh branch finishes, so the join is not
    // reached and the load stops after the light maps.
    if (!components || components->empty()) {
        YLog::Log("Load Mat error");
        YLog::Log("Load Mesh error");
    } else {
        std::vector<std::string> materials, meshes;
        for (const auto& [type, assets] : *components) {
            materials.push_back(TerrainHelper::GetComponentsMatFileBundle(type));
            meshes.push_back(TerrainHelper::GetComponentsMeshFileBundle(type));
        }
        // The component table is captured as a shared pointer, so it outlives a trimming of the
        // caches, and the hold goes into the coroutine, which needs the bundles for several
        // frames.
        LoadSceneBundles("SceneMatsLoad", materials, [=, this](WWWLoaderBatch& batch) {
            Util::StartCoroutineFunc(BuildMaterials(build, BatchHold(batch), components));
        });
        LoadSceneBundles("SceneMeshLoad", meshes, [=, this](WWWLoaderBatch& batch) {
            // Taken before the build is compared, so that the batch is also covered when the
            // callback leaves early.
            const BatchHold hold(batch);
            if (build != mBuild) return;
            TakeMeshes(batch, *components);
            FinishBranch(mLoadingMeshComplete);
        });
    }
    const std::string light_maps = TerrainHelper::GetLightMapFileBundle(mLoadingSceneName);
    UseSceneBundle("SceneLightMapLoad", light_maps, [this, build](WWWLoader& bundle) {
        if (build != mBuild) return;
        TakeLightMaps(bundle);
        FinishBranch(mLoadingLightMapComplete);
    });
}

Task SceneModelLoadManager::BuildMaterials(BuildId build, BatchHold batch,
                                           std::shared_ptr<const ComponentTable> components) {
    for (const auto& [type, assets] : *components) {
        for (const std::string& name : assets.Names(ComponentAssets::kMaterials)) {
            // Tested for each name, because a wait below may have let another build begin or the
            // batch go away.
            if (build != mBuild || !batch.Get()) co_return;
            if (GetSceneMaterial(name)) continue;
            BuildMaterial(name, LoaderOf(*batch.Get(), TerrainHelper::GetComponentsMatFileBundle(type)));
            // Counts the materials attempted, not the names passed over. From a count of 0 and
            // with a limit of 5, twelve new materials wait after the fifth and the tenth; the
            // remaining 2 carry over in the member.
            if (mTmpParseMatCnt >= HardWareQuality::GetParseSceneMatCntPerFrame()) {
                mTmpParseMatCnt = 0;
                co_await NextFrame();
            }
        }
    }
    co_await NextFrame();
    if (build == mBuild) FinishBranch(mLoadingMatComplete);
}

// Only the first texture that loads is applied, and without one there is no material. A texture that travels as JPEG
// files becomes the main texture, whatever the property.
void SceneModelLoadManager::BuildMaterial(const std::string& name, WWWLoader& bundle) {
    const MaterialManager::Description description = FindSceneMaterialData(name);
    // The name then stays out of mSceneMatDic, and MakeModel logs it for each renderer that wants
    // it.
    if (!description) return;
    ++mTmpParseMatCnt;
    for (const SerializaMaterialAttribute& attribute : description->materialAttributes) {
        const auto& part = attribute.attributeTex;
        if (!part) continue;
        if (const auto pair = JpegPair::Find(bundle, part->Item3.textureName)) {
            const Ref<Material> material = NewSceneMaterial(name, description);
            pair->Convert(*material, mSceneTexDic);
            return AddSceneMaterial(name, material);
        }
        if (const Ref<Texture> texture = bundle.Load<Texture>(part->Item3.textureName)) {
            const Ref<Material> material = NewSceneMaterial(name, description);
            material->SetTexture(part->Item1, texture);
            return AddSceneMaterial(name, material);
        }
        YLog::LogWarning("tex is null {0}, {1}", name, bundle.url());
    }
}

void SceneModelLoadManager::TakeMeshes(const WWWLoaderBatch& batch, const ComponentTable& components) {
    for (const auto& [type, assets] : components) {
        // The path is made from the type just as in StartBranches, which is how the loader is
        // found again in the batch.
        mSceneModelDic.Load(LoaderOf(batch, TerrainHelper::GetComponentsMeshFileBundle(type)),
                            assets.Names(ComponentAssets::kModels));
    }
}

void SceneModelLoadManager::TakeLightMaps(WWWLoader& bundle) {
    const Ref<Texture> first = bundle.Load<Texture>("Lightmap-0_comp_light");
    // The previous light maps stay set in this case. The caller finishes the branch all the same,
    // so the scene is built without new ones.
    if (!first) return YLog::LogWarning("Error : cann't load lightmap file!");
    TerrainHelper::mainscene_lightmap_data() = first;
    if (const Ref<Texture> second = bundle.Load<Texture>("Lightmap-1_comp_light")) {
        RenderSettings::Current().lightmaps = {first, second};
        YLog::Log("[key-path] [ChangeScene] 3.3 - Load scene lightmap2 end");
    } else {
        RenderSettings::Current().lightmaps = {first};
        YLog::Log("[key-path] [ChangeScene] 3.3 - Load scene lightmap end");
    }
}

// Each branch passes its own flag. If light maps, meshes and materials end in that order, the
// first two calls return at the test and the third starts the build.
void SceneModelLoadManager::FinishBranch(bool& flag) {
    flag = true;
    if (!mLoadingLightMapComplete || !mLoadingMatComplete || !mLoadingMeshComplete) return;
    // Lowered before the coroutines start: a report from BuildAndBatch may lead the scripts to
    // another load, which uses the same flags.
    mLoadingLightMapComplete = mLoadingMatComplete = mLoadingMeshComplete = false;
    Util::StartCoroutineFunc(BuildAndBatch(mBuild));
    Util::StartCoroutineFunc(BuildCameraPaths());
}

Task SceneModelLoadManager::BuildAndBatch(BuildId build) {
    TerrainHelper::Instance().ReportStage("LoadSceneMesh");
    // The scripts may have replaced this build from within the report.
    if (build != mBuild) co_return;
    const auto tree = FindForScene(mSceneModelInfoProtoDic, mLoadingSceneName);
    SceneObject* root = TerrainHelper::Instance().SceneRoot;
    if (!tree || !root) co_return YLog::LogWarning("Error: [ChangeScene] 3.2.1 -  Load scene model error!");
    BuildTree(*tree, root->GetTransform());
    co_await NextFrame();

    // The lists are passed by value, so clearing the members while the batching waits for a frame
    // does not disturb the loop.
    co_await BatchGroups(build, mCombineGroupList, /*report=*/true);
    co_await BatchGroups(build, mTransparentModelCombineList, /*report=*/false);
    if (build != mBuild) co_return;
    TerrainHelper::Instance().ReportStage("LoadSceneMeshEnd");
    co_await NextFrame();
    if (build == mBuild) FinishBuild();
}

void SceneModelLoadManager::BuildTree(const ModelTree& nodes, Transform& parent) {
    const TreeBuilder builder{
        .make_model = [this](const SceneModelInfoProto& node, Transform& parent) { return MakeModel(node, parent); },
        .on_placed = ApplyLayerAndCollider,
        .on_group =
            [this](SceneObject& group) {
                (MayFade(group) ? mTransparentModelCombineList : mCombineGroupList).emplace_back(&group);
            },
    };
    builder.Build(nodes, parent);
}

SceneObject* SceneModelLoadManager::MakeModel(const SceneModelInfoProto& node, Transform& parent) const {
    SceneObject* model = mSceneModelDic.Instantiate(
        node,
        [&](MeshRenderer& renderer) {
            // A renderer whose material is missing is logged, and the model is still placed.
            if (Material* material = GetSceneMaterial(node.mat)) return renderer.SetSharedMaterial(material);
            YLog::LogWarning("{0} mSceneMatDic don't have {1}", mLoadingSceneName, node.mat);
        },
        &parent);
    if (!model) YLog::LogWarning("{0} mSceneModelDic don't have  {1}", mLoadingSceneName, node.name);
    return model;
}

Task SceneModelLoadManager::BatchGroups(BuildId build, Groups groups, bool report) {
    for (size_t i = 0; i < groups.size() && build == mBuild; ++i) {
        if (report) TerrainHelper::Instance().ReportStage("LoadSceneMesh", static_cast<int>(i));
        // A group may have been destroyed since the tree was built, in which case its handle is
        // empty.
        if (groups[i]) MeshRenderer::BatchStatic(*groups[i]);
        // Waits after each full set. If kGroupsPerFrame were 10, that would be after indices 9 and
        // 19, and the loop's condition then compares the build again.
        if ((i + 1) % kGroupsPerFrame == 0) co_await NextFrame();
    }
}

Task SceneModelLoadManager::BuildCameraPaths() {
    const auto paths = FindForScene(mSceneCameraPathInfoDic, mLoadingSceneName);
    SceneObject* root = TerrainHelper::Instance().SceneCameraPathRoot;
    // A scene may have no camera paths, since parsing treats them as optional. Nothing waits for
    // this coroutine, so the models are finished regardless.
    if (!paths || !root) co_return YLog::LogWarning("[ChangeScene] 3.2.1.2 - this Scene has't CameraPath!");
    paths->Build(root->GetTransform());
    YLog::LogWarning("[ChangeScene] 3.2.1.2 - Load Scene CameraPath sucess!");
}

void SceneModelLoadManager::FinishBuild() {
    TerrainHelper::Instance().ReportStage("SceneModelLoadEnd");
    // The model table and the groups are needed only while building. Materials and textures stay
    // until ClearSceneModelInfo, as the placed models use them.
    mSceneModelDic.Clear();
    mCombineGroupList.clear();
    mTransparentModelCombineList.clear();
    // Called after the lists are emptied, so that a load begun from the handler does not have its
    // own groups cleared.
    OnSceneModelLoad();
    YLog::Log("[key-path] [ChangeScene] 3.4 - Load scene model end");
    StatHelper::Instance().EndTimer(kTimer);
    MarkMemory("[ChangeScene]  LoadSceneModel End: ");
}

}  // namespace vyr
