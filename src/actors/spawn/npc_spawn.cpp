/*
 * Loads a single-part character once per sharing key and hands out copies of it. `JoinSharedLoad`
 * decides whether a model loads or waits. `CreateWithConfig` then puts the skeleton and clips into
 * the shared `SpawnData`, while mesh and material stay in the builder's own part configuration.
 * The first `Generate` after READY joins the two into the template and marks it Created; later
 * ones take an object from the pool or spawn another copy. A material change touches the built
 * object alone, not the template.
 */
#include "actors/spawn/npc_spawn.h"

#include <algorithm>

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/spawn_data.h"
#include "actors/spawn/spawn_data_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/loading/www_loader.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

using SpawnStatus = SpawnData::SpawnStatus;

// `CreateWithConfig` takes the first mesh and material name without a further check, and so relies
// on the part count tested here.
bool NPCSpawn::CanLoad(const VisualPropertyInfo* info) {
    return info && info->partCount() == 1 && !info->boneName().empty() && !info->animName().empty();
}

bool NPCSpawn::JoinSharedLoad() {
    const auto shared = CharacterSpawnManager::Instance().GetNpcSpawnData(mSharingKey);
    // Data that claims to be ready but has lost its object goes back to EMPTY, so that this model
    // passes the test below and loads the look anew.
    if (shared->IsInvalidStatus()) {
        YLog::LogWarning("NpcSpawnData is Ready, but gameobject is null! check it!! {0}", mManagerKey);
        shared->SetSpawnStatus(SpawnStatus::EMPTY);
    }
    // Comes before the status test, so the manager knows of the data whether this model loads or
    // waits.
    SpawnDataManager::Instance().AddSpawnData(mSharingKey, shared);
    if (!shared->IsEmpty()) {
        shared->AddRequestEntityUID({mId});
        return false;
    }
    shared->AddLoader({mId});
    return true;
}

// The builder may have been replaced during the wait, so it goes on only if the hooks still name
// it as the model's builder.
void NPCSpawn::AskAgain() {
    // Unless its model has been destroyed since.
    if (mAlreadyDestroyed || SpawnHooks::Get().builder_of(mId) != this) return;
    // On the dummy that it fell back to it would load nothing.
    LeaveFallbackDummy();
    if (JoinSharedLoad()) CreateWithConfig(SpawnHooks::Get().record_of(mId));
}

void NPCSpawn::CreateWithConfig(VisualPropertyInfo* info) {
    LogModelDebug("NPCSpawn->CreateWithConfig()");
    if (!BeginBuild(info)) return;
    if (!CanLoad(info)) return YLog::LogWarning("Create Npc Spawn failed:invalid VisualPropertyInfo");
    mBoneName = info->boneName();

    // The callbacks hold this pointer, so the data outlives the load even if the caches let go of
    // it. They can use `this` because the load holds the builder.
    const std::shared_ptr<SpawnData> data = CharacterSpawnManager::Instance().GetNpcSpawnData(mSharingKey);
    // The skeleton has to precede the clips: takes run in the order of the requests, and
    // `TakeClips` looks for its player on the object that `TakeSkeleton` made.
    BundleRequests requests{{AssetType::BoneAsset, GetResPath(mBoneName), AssetPRI::DownloadPRI_Common,
                             [this, data](WWWLoader& loader) { TakeSkeleton(*data, loader); }},
                            {AssetType::AnimationAsset, GetResPath(info->animName()), AssetPRI::DownloadPRI_Common,
                             [this, data](WWWLoader& loader) { TakeClips(*data, loader); }}};
    LoadElement(info->meshName()[0], info->materialName()[0], requests);
    // The given `is_wanted` replaces the default test, which would drop the load of a destroyed
    // builder. Here such a load is dropped only when the data is destroyed, or is ready or created
    // already. With the builder destroyed and the data still loading, the bundles are taken and
    // the waiting models get their look.
    Load(
        {.name = "NPCSpawn",
         .requests = std::move(requests),
         // Even a destroyed builder sees its load through, since others wait for it.
         .is_wanted = [this, data] { return !data->IsDestroyed() && !(mAlreadyDestroyed && data->IsReadyOrCreated()); },
         .done =
             [data] {
                 LogModelDebug("NPCSpawn->AssetLoadingComplete()");
                 data->SetSpawnStatus(SpawnStatus::READY);
             },
         .failed = [data](const std::string& bundle_url) { data->LoadFailed(bundle_url); }});
}

void NPCSpawn::LoadElement(const std::string& mesh_name, const std::string& material_name, BundleRequests& requests) {
    // Done first, because a cached material goes into the part before this method returns.
    mCurrentConfiguration[partName].Reset();
    requests.push_back(
        {AssetType::MeshAsset, GetResPath(mesh_name), AssetPRI::DownloadPRI_Low, [this, mesh_name](WWWLoader& loader) {
             // A missing mesh gives a warning but does not stop the batch, so the data still
             // becomes READY.
             if (LoadMesh(partName, loader.Load<MeshHolder>(kMeshHolderAsset))) return;
             YLog::LogWarning("NpcSpawn's Mesh is null, meshName={0}", mesh_name);
         }});
    // A cached material saves a request: the batch then has three bundles instead of four.
    if (Material* cached = CachedMaterial(material_name)) {
        LoadMaterial(partName, cached);
        return;
    }
    requests.push_back(
        {AssetType::TextureAsset, GetResPath(material_name), AssetPRI::DownloadPRI_Low,
         [this, material_name](WWWLoader& loader) { LoadMaterial(partName, CacheMaterial(loader, material_name)); }});
}

void NPCSpawn::TakeSkeleton(SpawnData& data, WWWLoader& loader) {
    const Ref<ObjectTemplate> stored = loader.Load<ObjectTemplate>(kSkeletonAsset);
    if (!stored) YLog::LogWarning("NpcSpawn's bone is null, boneName={0}", mBoneName);
    // An empty object stands in for a missing skeleton, so there is still a root to dress. An
    // object left by an earlier load is destroyed once the new one is in its place.
    vyr::Destroy(std::exchange(data.mCharacterAssetSO, stored ? stored->Instantiate() : SceneObject::Create()));
    data.mCharacterAssetSO->SetName(ObjectName(mManagerKey));
}

void NPCSpawn::TakeClips(SpawnData& data, WWWLoader& loader) {
    auto* player = data.mCharacterAssetSO ? data.mCharacterAssetSO->GetComponent<AnimationPlayer>() : nullptr;
    const std::vector<Ref<Asset>>& clips = loader.LoadAll();
    if (!player || clips.empty()) {
        return YLog::LogWarning("warning: NPCSpawn LoadAnimAsset failed !!! managerKey = {0}", mManagerKey);
    }
    // The record is looked up now, not kept from the start of the load, and may be gone. Without
    // one, no clip is filtered out.
    const VisualPropertyInfo* info = SpawnHooks::Get().record_of(mId);
    const bool reduced = info && info->getUseSubAnimRes();
    for (Asset* asset : clips) {
        auto* clip = Cast<AnimationClip>(asset);
        if (clip && (!reduced || std::ranges::count(VisualPropertyInfo::GetSubAnimNameList(), clip->Name()) > 0)) {
            player->AddClip(clip);
        }
    }
}

// Pool, template and spawn are tried by status. An empty pool, a fresh template and an unfit
// status all end in `Spawn`.
SceneObject* NPCSpawn::Generate() {
    if (mIsUseDummyRes) {
        LogModelDebug("NPCSpawn->GenerateDummy()");
        return GenerateDummy();
    }
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    const std::shared_ptr<SpawnData> data = caches.GetNpcSpawnData(mSharingKey);
    SceneObject* object = nullptr;
    if (data->IsCreated()) {
        object = caches.GetInstaceFromPool(mSharingKey);
    } else if (data->IsReady()) {
        CreateTemplate(*data);
    } else {
        YLog::LogWarning("NpcSpawn status invalid, status = {0}, managerkey = {1}",
                         data->IsEmpty() ? "EMPTY" : "LOADING", mManagerKey);
    }
    if (!object) object = data->Spawn();
    object->SetActive(true);
    object->SetName(ObjectName(mManagerKey));
    // Must precede `Deliver`. It spares the previous object only while `mDelivered` still points
    // to that one; the other way round, an object that the model already has would be destroyed.
    SetBuiltObject(object);
    return Deliver(object);
}

// Dresses the loaded skeleton with this builder's own part, so it needs the configuration that
// `LoadElement` filled. It fails only without a root; EMPTY then lets the next model that joins
// load again.
void NPCSpawn::CreateTemplate(SpawnData& data) {
    SceneObject* root = data.mCharacterAssetSO;
    if (!Generate(root, false)) {
        data.SetSpawnStatus(SpawnStatus::EMPTY);
        return YLog::LogWarning("NpcSpawn create template failed, managerkey = {0}", mManagerKey);
    }
    // The template bears the bare key, its copies also the scene key: "wolf" against "wolf_7".
    root->SetName(mManagerKey);
    CharacterSpawnManager::Instance().AddToObjectTemplateRoot(root);
    data.SetSpawnStatus(SpawnStatus::Created);
}

SceneObject* NPCSpawn::Generate(SceneObject* root, bool /*change_element*/) {
    if (!root) return nullptr;
    LogModelDebug("NPCSpawn->Generate()");
    const CharacterElement& part = mCurrentConfiguration[partName];
    const SkinnedMeshRenderer* stored = part.GetPartRenderer();
    if (!stored) {
        YLog::LogWarning("partRenderer's Mesh is null, resName={0}", mManagerKey);
        return root;
    }
    auto* renderer = root->GetOrAddComponent<SkinnedMeshRenderer>();
    SetSkinQuality();
    renderer->SetQuality(mSkinQuality);
    renderer->SetSharedMesh(stored->SharedMesh());
    // The bones are looked up in this root's own hierarchy, since the stored renderer belongs to
    // another object. Inactive transforms count too, or their bones would be skipped.
    renderer->SetBones(part.meshHolder->FindBones(root->GetComponentsInChildren<Transform>(Inactive::Include)));
    renderer->SetSharedMaterials(stored->SharedMaterials());
    // Set after the stored list, which would otherwise replace the part's own material.
    renderer->SetSharedMaterial(part.material);
    return root;
}

// Searches with `find`, so that asking adds no empty part. A null material never matches, even
// when the part has none.
bool NPCSpawn::Wears(const Material* material) const {
    const auto part = mCurrentConfiguration.find(partName);
    return material && part != mCurrentConfiguration.end() && part->second.material.Get() == material;
}

bool NPCSpawn::ChangeMaterial(const std::string& material_asset) {
    if (mIsUseDummyRes) return false;
    // Noted before the cache is tried, so a cached choice also overrules a pending load. Ask for
    // A, which has to load, then for cached B: B shows at once, and when A arrives its name
    // differs from the wanted one.
    mWantedMaterial = material_asset;
    if (Material* cached = CachedMaterial(material_asset)) {
        ShowMaterial(cached);
        return true;
    }
    const auto take = [this, material_asset](WWWLoader& loader) {
        Material* material = CacheMaterial(loader, material_asset);
        if (material_asset == mWantedMaterial) ShowMaterial(material);
    };
    // As it builds no model, this load neither supersedes a running build nor brings up the dummy
    // when its bundle is not found.
    Load({.name = "NPCChangeMaterial",
          .requests = {{AssetType::TextureAsset, GetResPath(material_asset), AssetPRI::DownloadPRI_Common, take}},
          .builds_model = false});
    return true;
}

// Does nothing until there is a built object with a renderer. The part configuration stays as it
// was, so `Wears` still answers for the loaded material.
void NPCSpawn::ShowMaterial(Material* material) {
    auto* renderer = mCharacterAssetSO ? mCharacterAssetSO->GetComponent<Renderer>() : nullptr;
    if (renderer) renderer->SetSharedMaterial(material);
}

}  // namespace vyr
