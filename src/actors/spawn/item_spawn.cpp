/*
 * Builds the model of an item from an idle model, a prefab, or a mesh with one material and an
 * optional skeleton, tried in that order. On the mesh way, the take methods fill `mMeshObj`,
 * `mMeshHolder` and `mMaterialObj` as the bundles arrive, and `Assemble` joins them into the
 * finished object. A non-null `mMeshHolder` means that this spawn loaded the mesh itself, which
 * decides whether the skeleton is attached and whether the mesh is stored for others.
 */
#include "actors/spawn/item_spawn.h"

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/mesh_holder.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/loading/www_loader.h"
#include "foundation/common/util.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

// Inactive renderers are included because a new mesh stays switched off until it has its material.
void SetMaterialOfAll(const SceneObject& root, Material& material) {
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        renderer->SetSharedMaterial(&material);
    }
}

}  // namespace

// Also forgets the names, the keys and the built object, where `Destroy` adds only the dropping of
// unfinished parts to the base class.
void ItemSpawn::Reset() {
    ObjectSpawn::Reset();
    mMeshFileName = mMaterialFileName = mBoneFileName = mManagerKey = mSharingKey = "";
    mCharacterAssetSO = nullptr;
    DropParts();
}

void ItemSpawn::Destroy() {
    ObjectSpawn::Destroy();
    DropParts();
}

void ItemSpawn::DropParts() {
    // Qualified, since the member `Destroy` hides the free function. The member is cleared first;
    // after `Assemble` has handed the mesh over it is null, so the finished model is not touched.
    vyr::Destroy(std::exchange(mMeshObj, nullptr));
    mMaterialObj = nullptr;
    mMeshHolder = nullptr;
}

void ItemSpawn::CreateWithConfig(VisualPropertyInfo* info) {
    LogModelDebug("ItemSpawn->CreateWithConfig()");
    if (!BeginBuild(info)) return;
    if (SceneObject* parked = info ? CharacterSpawnManager::Instance().GetInstaceFromPool(mSharingKey) : nullptr) {
        LogModelDebug("ItemSpawn->CreateWithConfig  GetInstanceFromPool   managerKey: {0}", mManagerKey);
        SetBuiltObject(parked);
        // A parked model may wear another material than this item asks for. `ChangeMat` works on
        // the built object, so that has to be set before.
        if (info->partCount() > 0) ChangeMat(info->materialName()[0]);
        CallLoadCompleteEvent();
    } else if (info && !info->prefabName().empty()) {
        CreateWithPrefab(info->prefabName());
    } else if (info && info->partCount() == 1) {
        // Without a prefab name there must be exactly one part: none or two end in the warning.
        CreateWithMesh(info->meshName()[0], info->materialName()[0], info->boneName());
    } else {
        YLog::LogWarning("Create Item Spawn failed:invalid VisualPropertyInfo");
    }
}

SceneObject* ItemSpawn::Generate() {
    LogModelDebug(mIsUseDummyRes ? "ItemSpawn->GenerateDummy()" : "ItemSpawn->Generate()");
    return mIsUseDummyRes ? GenerateDummy() : Deliver(mCharacterAssetSO);
}

void ItemSpawn::ChangeMat(const std::string& material_name) {
    // Looks only in the cache and loads nothing. If the material is not there, the model keeps the
    // one it has.
    Material* material = CachedMaterial(material_name);
    if (material && mCharacterAssetSO) SetMaterialOfAll(*mCharacterAssetSO, *material);
}

void ItemSpawn::CreateWithPrefab(const std::string& path) {
    // The prefab is used as it comes: the material names of the configuration play no part here.
    const auto take = [this](WWWLoader& loader) { SetBuiltObject(loader.Instantiate()); };
    Load({.name = "ItemPrefabObjectSpawn",
          .requests = {{AssetType::MeshAsset, Util::GetAssetPath(path), AssetPRI::DownloadPRI_Common, take}},
          .done = [this] { CallLoadCompleteEvent(); }});
}

void ItemSpawn::CreateWithMesh(const std::string& mesh_name, const std::string& material_name,
                               const std::string& bone_name) {
    // Clears what an earlier build left, above all `mMeshHolder`, whose value steers the later
    // steps.
    DropParts();
    mMeshFileName = mesh_name;
    mMaterialFileName = material_name;
    mBoneFileName = bone_name;

    BundleRequests requests;
    const auto request = [&](AssetType kind, const std::string& name, void (ItemSpawn::*take)(WWWLoader&)) {
        requests.push_back({kind, GetResPath(name), AssetPRI::DownloadPRI_Common, std::bind_front(take, this)});
    };
    // A cached mesh already contains its skeleton, so a hit saves both requests. With nothing
    // cached and a bone name given, there are three: mesh, bone, texture. With everything cached
    // the list is empty and `Assemble` has all it needs.
    if (!CloneCachedMesh()) {
        request(AssetType::MeshAsset, mesh_name, &ItemSpawn::TakeMesh);
        if (!bone_name.empty()) request(AssetType::BoneAsset, bone_name, &ItemSpawn::TakeSkeleton);
    }
    mMaterialObj = CachedMaterial(material_name);
    if (!mMaterialObj) request(AssetType::TextureAsset, material_name, &ItemSpawn::TakeMaterial);
    Load({.name = "ItemMeshObjectSpawn", .requests = std::move(requests), .done = [this] { Assemble(); }});
}

bool ItemSpawn::CloneCachedMesh() {
    const SceneObject* cached = CharacterSpawnManager::Instance().GetItemMesh(mMeshFileName);
    if (!cached) return false;
    mMeshObj = cached->Clone();
    mMeshObj->KeepAcrossScenes();  // It may have to wait for its material.
    return true;
}

void ItemSpawn::TakeMesh(WWWLoader& loader) {
    // Another item may have stored the same mesh during the download. `mMeshHolder` then stays
    // null, so `TakeSkeleton` does nothing and `Assemble` does not store the mesh again.
    if (CloneCachedMesh()) return;
    mMeshHolder = loader.Load<MeshHolder>(kMeshHolderAsset);
    if (!mMeshHolder || !mMeshHolder->MeshContent) throw Error("ItemSpawn's Mesh is null, meshName={0}", mMeshFileName);
    mMeshObj = mMeshHolder->MeshContent->Instantiate();
    mMeshObj->SetActive(false);
}

void ItemSpawn::TakeSkeleton(WWWLoader& loader) {
    // Relies on the mesh being taken before the skeleton. Null means that the mesh is a cached
    // copy, which has its bones.
    if (!mMeshHolder) return;
    const Ref<ObjectTemplate> stored = loader.Load<ObjectTemplate>(kSkeletonAsset);
    if (!stored) {
        // Without its bones the mesh must be neither delivered nor stored, and dropping both it
        // and the holder prevents that.
        DropParts();
        throw Error("ItemSpawn's bone is null, boneName={0}", mBoneFileName);
    }
    SceneObject* skeleton = stored->Instantiate();
    // Hung below the mesh, so that the two are cloned and destroyed together.
    skeleton->GetTransform().SetParent(&mMeshObj->GetTransform());
    // At once, or the cached copy would keep it.
    DestroyNow(skeleton->GetComponent<SkinnedMeshRenderer>());
    if (auto* renderer = mMeshObj->GetComponent<SkinnedMeshRenderer>()) {
        // The skeleton hangs below a mesh that is still inactive, so its transforms are found only
        // if inactive ones are included.
        renderer->SetBones(mMeshHolder->FindBones(skeleton->GetComponentsInChildren<Transform>(Inactive::Include)));
    }
}

void ItemSpawn::TakeMaterial(WWWLoader& loader) {
    // Asked before `CacheMaterial`, since afterwards an entry could stem from this very call.
    const bool was_cached = CharacterSpawnManager::Instance().GetMaterial(mMaterialFileName, loader.url()) != nullptr;
    mMaterialObj = CacheMaterial(loader, mMaterialFileName);
    if (was_cached) AwaitDecode(mMaterialFileName, *mMaterialObj);
}

void ItemSpawn::Assemble() {
    // Stored before the item's material is put on, so the template is not tied to that material
    // and is not forgotten when the material is cleared.
    if (mMeshHolder) CharacterSpawnManager::Instance().AddItemMesh(mMeshFileName, mMeshObj->Clone());
    // If either part is missing nothing is delivered, but the completion event is still raised
    // below.
    if (mMeshObj && mMaterialObj) {
        SetMaterialOfAll(*mMeshObj, *mMaterialObj);
        mMeshObj->SetName(ObjectName(mManagerKey));
        mMeshObj->SetActive(true);
        // Ownership passes on here; the exchange keeps `DropParts` from destroying the finished
        // model.
        SetBuiltObject(std::exchange(mMeshObj, nullptr));
    }
    DropParts();
    CallLoadCompleteEvent();
}

}  // namespace vyr
