/*
 * Builds a player's model from a visual record and changes its parts later. Both entry points take
 * what the shared caches hold and collect requests for the rest, which LoadLook hands over as one
 * load. As bundles arrive, the Take methods fill the caches and the builder's own skeleton and
 * parts. When the load is done, materials that were cleared meanwhile are loaded once more, and
 * only then is the completion event raised. mRawRoleType ties the model to a stock look and is
 * emptied when the model no longer matches it; mHaveCreatedRes tells whether the builder holds the
 * parts itself.
 */
#include "actors/spawn/player_spawn.h"

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/loading/www_loader.h"
#include "assets/shading/material_manager.h"
#include "platform/engine/animation/animation_clip.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

constexpr std::string_view kLoadFailure = "AssetLoading Exception: {0}";

/// "hero_bone + head_mesh_hero_mat + body_mesh_hero_mat".
std::string NameLook(const VisualPropertyInfo& info) {
    std::string name = info.boneName();
    // The record's arrays run in parallel, so index i is one part in each of them. The order
    // counts: the same parts listed differently give another name.
    for (int i = 0; i < info.partCount(); ++i) name += " + " + info.meshName()[i] + '_' + info.materialName()[i];
    return name;
}

}  // namespace

void PlayerSpawn::CreateWithConfig(VisualPropertyInfo* info) {
    LogModelDebug("PlayerSpawn->CreateWithConfig()");
    if (!BeginBuild(info)) return;
    // A first build needs a skeleton and clips as well as parts. ChangeElement asks only for
    // parts, since it can keep the skeleton it has.
    if (!info || info->partCount() == 0 || info->boneName().empty() || info->animName().empty()) {
        return YLog::LogWarning("Create Player Spawn failed:invalid VisualPropertyInfo");
    }
    mRawRoleType = info->GetRawRoleType();
    mBoneName = info->boneName();
    mAnimName = info->animName();
    mLookName = NameLook(*info);

    BundleRequests requests;
    // When the stock look has a template, nothing is requested and mHaveCreatedRes is left alone,
    // which tells ChangeElement that the parts are not held here. An empty role type is no stock
    // look, so its parts are always gathered.
    if (mRawRoleType.empty() || !CharacterSpawnManager::Instance().HaveRoleObjectTemplate(mRawRoleType)) {
        mHaveCreatedRes = true;
        LoadSkeleton(requests);
        for (int i = 0; i < info->partCount(); ++i) {
            LoadElement(info->partName()[i], info->meshName()[i], info->materialName()[i], requests);
        }
    }
    LoadLook("CreatePlayerSpawn", std::move(requests), /*change_element=*/false);
}

bool PlayerSpawn::ChangeElement(VisualPropertyInfo* info) {
    if (!info || info->partCount() == 0) {
        YLog::LogWarning("ChangeElement failed:invalid VisualPropertyInfo");
        return false;
    }
    mRawRoleType = info->GetRawRoleType();
    mUseAbsolutePath = info->getUseAbsolutePath();
    // A copy of a stock look has no parts in mCurrentConfiguration, so a record that names only
    // the changed ones would leave the rest out. The merge has to come before the record's
    // skeleton and parts are read below. The flag is then true, and later changes are not merged.
    if (!std::exchange(mHaveCreatedRes, true)) {
        VisualPropertyInfo::MergeVisualInfo(info, SpawnHooks::Get().record_of(mId));
    }

    BundleRequests requests;
    if (!info->boneName().empty()) {
        mBoneName = info->boneName();
        // A record may name a skeleton without clips; the former animation name then stays in use.
        if (!info->animName().empty()) mAnimName = info->animName();
        LoadSkeleton(requests);
    }
    for (int i = 0; i < info->partCount(); ++i) {
        if (info->meshName()[i].empty() || info->materialName()[i].empty()) {
            // A part taken off still counts in partCount. With two parts named, one of them taken
            // off and no others held, the check below compares 1 with 2 and clears mRawRoleType.
            mCurrentConfiguration.erase(info->partName()[i]);
        } else {
            LoadElement(info->partName()[i], info->meshName()[i], info->materialName()[i], requests);
        }
    }
    // With parts that the record does not name, it is no stock look, and must not become that look's template.
    if (std::ssize(mCurrentConfiguration) != info->partCount()) mRawRoleType.clear();
    LoadLook("ChangeElementSpawn", std::move(requests), /*change_element=*/true);
    return true;
}

void PlayerSpawn::LoadLook(std::string batch_name, BundleRequests requests, bool change_element) {
    // Read before the requests are moved away in the next statement.
    const bool loads = !requests.empty();
    Load({.name = std::move(batch_name),
          .requests = std::move(requests),
          .builds_model = !change_element,
          .done =
              [=, this] {
                  if (loads) LogModelDebug("PlayerSpawn->HandleLoadingComplete()");
                  // The new load comes back to this same handler with the same change_element, so
                  // the event is held back until then and is still the right one.
                  if (LoadClearedMaterialsAgain(change_element)) return;
                  change_element ? CallLoadPartCompleteEvent() : CallLoadCompleteEvent();
              },
          .failure = kLoadFailure});
}

bool PlayerSpawn::LoadClearedMaterialsAgain(bool change_element) {
    BundleRequests requests;
    for (auto& [part_name, part] : mCurrentConfiguration) {
        // Before the end of the frame in which it was cleared, its destroy is due.
        const bool cleared = part.material.Id() != 0 && (!part.material || IsDestroyDue(part.material));
        if (!cleared || part.materialName.empty()) continue;
        // The handle must be emptied: if the new bundle failed to load, the part would still count
        // as cleared, and each finished load would start another.
        part.material = nullptr;
        requests.push_back({AssetType::TextureAsset, GetResPath(part.materialName), AssetPRI::DownloadPRI_Low,
                            std::bind_front(&PlayerSpawn::TakeMaterial, this, part_name, part.materialName)});
    }
    if (requests.empty()) return false;
    LoadLook(change_element ? "ChangeElementSpawn" : "CreatePlayerSpawn", std::move(requests), change_element);
    return true;
}

// The skeleton and its clips

void PlayerSpawn::LoadSkeleton(BundleRequests& requests) {
    const CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // Called even when there is no cached skeleton. The null replaces the object of an earlier
    // build, which would otherwise pass the test below and keep the new skeleton from being
    // requested.
    UseSkeleton(caches.CloneBoneFromTemplate(mBoneName));
    if (!mCharacterAssetSO) {
        requests.push_back({AssetType::BoneAsset, GetResPath(mBoneName), AssetPRI::DownloadPRI_Common,
                            std::bind_front(&PlayerSpawn::TakeSkeleton, this)});
    }
    // Clips are cached apart from skeletons, so either may be missing without the other.
    if (!caches.HaveAnimTemplate(mAnimName)) {
        requests.push_back({AssetType::AnimationAsset, GetResPath(mAnimName), AssetPRI::DownloadPRI_Common,
                            std::bind_front(&PlayerSpawn::TakeClips, this)});
    }
}

void PlayerSpawn::TakeSkeleton(WWWLoader& loader) {
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // Another builder may have cached this skeleton while the bundle was loading.
    if (SceneObject* copy = caches.CloneBoneFromTemplate(mBoneName)) return UseSkeleton(copy);

    const Ref<ObjectTemplate> stored = loader.Load<ObjectTemplate>(kSkeletonAsset);
    if (!stored) {
        YLog::LogWarning("PlayerSpawn's bone is null, boneName={0}", mBoneName);
        mRawRoleType.clear();  // An empty object must not become the template of a stock look.
        return SetBuiltObject(SceneObject::Create("NullBoneName"));
    }
    SceneObject* skeleton = stored->Instantiate();
    caches.AddBoneTemplate(mBoneName, skeleton);
    UseSkeleton(skeleton);
}

void PlayerSpawn::UseSkeleton(SceneObject* skeleton) {
    SetBuiltObject(skeleton);
    // For a skeleton still to come, naming and clips wait until TakeSkeleton calls this again.
    if (!skeleton) return;
    skeleton->SetName(ObjectName(mBoneName));
    AddCachedClips();
}

void PlayerSpawn::TakeClips(WWWLoader& loader) {
    // The clips go into the cache first, because AddCachedClips reads them from there and not from
    // the loader.
    CharacterSpawnManager::Instance().AddAnimTemplate(mAnimName, loader.LoadAll());
    AddCachedClips();
}

// The skeleton and the clips can arrive in either order, so both paths call this and the one that
// comes second does the work. The clip count keeps a player that already has clips from getting
// them twice.
void PlayerSpawn::AddCachedClips() {
    const CharacterSpawnManager::Clips* clips = CharacterSpawnManager::Instance().GetAnimFromTempalte(mAnimName);
    auto* player = mCharacterAssetSO ? mCharacterAssetSO->GetComponent<AnimationPlayer>() : nullptr;
    if (!clips || !player || player->ClipCount() > 0) return;
    for (Asset* clip : *clips) player->AddClip(Cast<AnimationClip>(clip));
}

// The parts

void PlayerSpawn::LoadElement(const std::string& part_name, const std::string& mesh_name,
                              const std::string& material_name, BundleRequests& requests) {
    const CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    mCurrentConfiguration[part_name].Reset();
    // Noted even when the material is cached, since LoadClearedMaterialsAgain finds the bundle by
    // this name.
    mCurrentConfiguration[part_name].materialName = material_name;
    // The request depends on whether LoadMesh could use the cached mesh.
    if (!LoadMesh(part_name, caches.GetPlayerMesh(mesh_name))) {
        requests.push_back({AssetType::MeshAsset, GetResPath(mesh_name), AssetPRI::DownloadPRI_Low,
                            std::bind_front(&PlayerSpawn::TakeMesh, this, part_name, mesh_name)});
    }
    // A part may have a mesh only; no material is requested for it.
    if (material_name.empty()) return;
    if (Material* cached = CachedMaterial(material_name)) {
        LoadMaterial(part_name, cached);
        AwaitDecode(material_name, *cached);
    } else {
        requests.push_back({AssetType::TextureAsset, GetResPath(material_name), AssetPRI::DownloadPRI_Low,
                            std::bind_front(&PlayerSpawn::TakeMaterial, this, part_name, material_name)});
    }
}

void PlayerSpawn::TakeMesh(const std::string& part_name, const std::string& mesh_name, WWWLoader& loader) {
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // A mesh that another builder cached in the meantime is kept. Reading it back from the cache
    // below serves both cases.
    if (!caches.GetPlayerMesh(mesh_name)) caches.AddPlayerMesh(mesh_name, loader.Load<MeshHolder>(kMeshHolderAsset));
    LoadMesh(part_name, caches.GetPlayerMesh(mesh_name));
}

void PlayerSpawn::TakeMaterial(const std::string& part_name, const std::string& material_name, WWWLoader& loader) {
    Material* cached = CharacterSpawnManager::Instance().GetMaterial(material_name, loader.url());
    // A material cached since the request is preferred to building a second one. The result of
    // BuildMaterial may be null.
    LoadMaterial(part_name, cached ? Ref(cached) : BuildMaterial(material_name, loader));
}

Ref<Material> PlayerSpawn::BuildMaterial(const std::string& material_name, WWWLoader& loader) {
    const std::string pool = GetMaterialPoolByLoaderUrl(loader.url());
    // Without the pool's descriptions there is nothing to build from. Unlike SetEtcMaterial, this
    // puts no default material in place.
    if (!MaterialManager::Instance().Check(pool)) return nullptr;

    const RebuiltMaterial rebuilt = RebuildMaterial(loader, material_name);
    if (!rebuilt.material) EngineLog::Warning("Loade material data faild.. pool: {0} mat:{1}", pool, material_name);
    for (const std::string& texture : rebuilt.missing_textures) {
        EngineLog::Warning("load tex faild... name:{0} {1} {2}", texture, material_name, loader.url());
    }
    // One texture is enough: with one of two missing, the material is still cached. With none it
    // serves this part only, and the next player to need it builds it anew from the bundle.
    if (rebuilt.has_texture) {
        CharacterSpawnManager::Instance().AddMaterial(material_name, loader.url(), rebuilt.material);
    }
    return rebuilt.material;
}

}  // namespace vyr
