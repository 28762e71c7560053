// A builder's objects, completions and loads. Its paths and materials are in object_spawn_resources.cpp.

#include "actors/spawn/object_spawn.h"

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/loading/batch_manager.h"
#include "assets/loading/sync_res_loader.h"
#include "assets/textures/tex_decoder.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Takes a copy, since a handler may unregister itself.
bool CallHandler(std::function<void()> handler) {
    if (!handler) return false;
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        YLog::LogWarning("{0}", failure.what());
        return false;
    }
}

/// The dummies of other players come in pairs with one look, so every second one takes the material of the one before.
void SharePlayerDummyMaterial(const std::string& path, SceneObject& dummy) {
    struct State {
        std::string mPrePlayerDefaultRes;
    };
    std::string& remembered = Immortal<State>().mPrePlayerDefaultRes;
    const std::string previous = std::exchange(remembered, remembered.empty() ? path : "");
    if (previous.empty() || previous == path) return;

    const SceneObject* model = CharacterSpawnManager::Instance().GetItemObjectFromTemplate(previous);
    const auto* from = model ? model->GetComponent<MeshRenderer>() : nullptr;
    auto* to = dummy.GetComponent<MeshRenderer>();
    if (!from || !to || from->SharedMaterial() == to->SharedMaterial()) return;
    DestroyNow(to->SharedMaterial());
    to->SetSharedMaterial(from->SharedMaterial());
}

}  // namespace

ObjectSpawn::ObjectSpawn(int id, int scene_key, EntityType type, bool use_dummy_res)
    : mId(id), mSceneKey(scene_key), mEntityType(type), mIsUseDummyRes(use_dummy_res) {}

void ObjectSpawn::Reset() {
    mTotalThreadMatCount = mCompleteThreadMatCount = 0;
    mUsedDummyResName.clear();
}

void ObjectSpawn::Destroy() {
    mAlreadyDestroyed = true;
    LoadCompleteEvent = LoadPartCompleteEvent = nullptr;
    vyr::Destroy(std::exchange(mCharacterAssetSO, nullptr));
    vyr::Destroy(std::exchange(mDummy, nullptr));
}

// Objects

std::string ObjectSpawn::ObjectName(const std::string& name) const {
    return name + '_' + std::to_string(mSceneKey);
}

void ObjectSpawn::SetBuiltObject(SceneObject* object) {
    if (mCharacterAssetSO != mDelivered && mCharacterAssetSO != object) vyr::Destroy(mCharacterAssetSO);
    mCharacterAssetSO = object;
    if (object) object->KeepAcrossScenes();
}

SceneObject* ObjectSpawn::Deliver(SceneObject* object) {
    if (!object) return nullptr;
    // It lasts to the end of the frame, so the model can still take over what hangs on it.
    vyr::Destroy(std::exchange(mDummy, nullptr));
    mDelivered = object;
    return object;
}

// Completions

void ObjectSpawn::UnRegisterLoadCompleteEvent() {
    if (!mIsUseDummyRes) LoadCompleteEvent = nullptr;
}

bool ObjectSpawn::CallLoadCompleteEvent() {
    const auto self = Share(this);
    return !IsAwaitingDecode() && CallHandler(LoadCompleteEvent);
}

bool ObjectSpawn::CallLoadPartCompleteEvent() {
    const auto self = Share(this);
    return CallHandler(LoadPartCompleteEvent);
}

void ObjectSpawn::AwaitDecode(const std::string& material_name, const Material& material) {
    if (material.MainTexture() || !TexDecoder::Instance().IsDecoding(material_name)) return;
    const SpawnHooks& models = SpawnHooks::Get();
    if (models.builder_of(mId) && models.add_async_material(material_name, mId)) ++mTotalThreadMatCount;
}

void ObjectSpawn::AddCompleteThreadMatCount() {
    ++mCompleteThreadMatCount;
    // A decode may end before the bundles are in, and then it is they that complete the build.
    if (!mAwaitsBundles || mIsUseDummyRes) CallLoadCompleteEvent();
}

// Loads

bool ObjectSpawn::BeginBuild(const VisualPropertyInfo* info) {
    ++mBuild;
    mAwaitsBundles = mFellBackToDummy = false;
    if (info) mUseAbsolutePath = info->getUseAbsolutePath();
    if (!mIsUseDummyRes) return true;
    LoadDummyAsset();
    return false;
}

void ObjectSpawn::Load(BundleLoad load) {
    if (load.requests.empty()) return load.done();

    const auto self = Share(this);
    const auto shared = std::make_shared<const BundleLoad>(std::move(load));
    mLatestLoad = shared;
    WWWLoaderBatch::BatchNotFoundCallBack not_found;
    if (shared->builds_model) {
        mAwaitsBundles = true;
        not_found = [self, build = mBuild](WWWLoaderBatch& batch) { self->AssetNotFoundHandle(batch, build); };
    }
    // A failed batch calls nobody back, so the builder listens to its loads. Once: the completion will not come.
    // Weakly, as a loader keeps its listeners until it serves another url; the batch holds both while it is pending.
    std::function<void(const std::string&)> on_failed;
    if (shared->builds_model) {
        on_failed = [weak_self = std::weak_ptr(self), weak_load = std::weak_ptr(shared), build = mBuild,
                     told = std::make_shared<bool>(false)](const std::string& url) {
            const auto builder = weak_self.lock();
            const auto load = weak_load.lock();
            if (!builder || !load || std::exchange(*told, true) || !builder->IsWanted(*load, build)) return;
            if (load->failed) return load->failed(url);
            builder->WarnNotBuilt(url);
        };
    }
    BatchManager& scheduler = BatchManager::instance();
    WWWLoaderBatch& batch = scheduler.CreateBatchLoader(
        [self, shared, build = mBuild](WWWLoaderBatch& batch) { self->TakeBundles(batch, *shared, build); }, not_found);
    batch.SetBatchName(shared->name);
    for (const BundleRequest& request : shared->requests) {
        const bool whole = request.kind == AssetType::TextureAsset || request.kind == AssetType::AnimationAsset;
        const auto entry = scheduler.AddDependentLoaderToBatch(&batch, request.url, request.priority, whole);
        // The entries are matched to the requests by their places, so none may be missing. A loader that a callback
        // destroyed as it started, such as the dummy's, has ended as failed before it could be watched.
        if (!entry || !entry->MainLoader) {
            if (!entry) YLog::LogWarning("{0}: cannot load \"{1}\"", shared->name, request.url);
            WWWLoaderBatch::ClearBatch(&batch);
            // No completion will come for this build either, and others may wait for it.
            if (on_failed) on_failed(request.url);
            return;
        }
        if (on_failed) WatchForFailure(entry->GetMainAssetLoader(), on_failed);
    }
    batch.CmpInsertElementToBatch();
}

void ObjectSpawn::WatchForFailure(WWWLoader& loader, const std::function<void(const std::string&)>& on_failed) {
    // A url that has failed keeps its loader until every batch that holds it is released.
    if (!loader.isDone()) {
        loader.loadFailedCallBack.Add([on_failed](WWWLoader& failed) { on_failed(failed.url()); });
    } else if (loader.error()) {
        on_failed(loader.url());
    }
}

void ObjectSpawn::WarnNotBuilt(const std::string& bundle_url) const {
    YLog::LogWarning(
        "Model not built, its bundle can be neither loaded nor downloaded: {0}, sceneKey = {1}, look = {2}", bundle_url,
        mSceneKey, LookName());
}

bool ObjectSpawn::IsWanted(const BundleLoad& load, int build) const {
    const bool superseded = load.builds_model && build != mBuild;
    return load.is_wanted ? load.is_wanted() : !mAlreadyDestroyed && !superseded;
}

void ObjectSpawn::TakeBundles(WWWLoaderBatch& batch, const BundleLoad& load, int build) {
    if (!IsWanted(load, build)) return batch.Release();
    if (!WWWLoaderBatch::CheckBatchValid(&batch)) return;
    if (load.builds_model) mIsUseDummyRes = mAwaitsBundles = mFellBackToDummy = false;
    try {
        for (size_t i = 0; i < load.requests.size(); ++i) {
            load.requests[i].take(batch.dependentLoaderQueue()[i].GetMainAssetLoader());
        }
        if (load.done) load.done();
    } catch (const std::exception& failure) {
        YLog::LogWarning(load.failure, failure.what());
    }
    batch.Release();
}

// The dummy

void ObjectSpawn::AssetNotFoundHandle(WWWLoaderBatch& batch, int build) {
    batch.Release();
    if (mAlreadyDestroyed || build != mBuild) return;
    YLog::Log("Object Spawn asset not found handle, using dummy asset instead !!! scenekey = {0}", mSceneKey);
    mIsUseDummyRes = mFellBackToDummy = true;
    LoadDummyAsset();
}

void ObjectSpawn::LeaveFallbackDummy() {
    if (!std::exchange(mFellBackToDummy, false)) return;
    // Its own load has ended, or the next build replaces it.
    mIsUseDummyRes = mAwaitsBundles = false;
}

void ObjectSpawn::LoadDummyAsset() {
    LogModelDebug("ObjectSpawn->LoadDummyAsset  mEntityType:{0}", EntityTypeName(mEntityType));
    mUsedDummyResName = GetDefaultDummyResPath(mEntityType);
    try {
        SceneObject* dummy = CharacterSpawnManager::Instance().CloneItemObjectFromTemplate(mUsedDummyResName);
        vyr::Destroy(std::exchange(mDummy, dummy ? dummy : SyncLoadingDummyAsset()));
    } catch (const std::exception& failure) {
        return YLog::LogWarning("SyncDummyAssetLoading Exception: {0}", failure.what());
    }
    CallLoadCompleteEvent();
}

SceneObject* ObjectSpawn::SyncLoadingDummyAsset() {
    LogModelDebug("ObjectSpawn->SyncDummyAssetLoading()");
    const std::string& path = mUsedDummyResName;
    const Ref<ObjectTemplate> stored = SyncResLoader::LoadSceneObjectFromBundle(path);
    if (!stored) return SceneObject::Create("Empty_DummyObj");

    SceneObject* dummy = stored->Instantiate();
    if (mEntityType == EntityType::OtherRole && path.find("circleshadow") == std::string::npos) {
        SharePlayerDummyMaterial(path, *dummy);
    }
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    caches.AddItemObjectTemplate(path, dummy);
    return caches.CloneItemObjectFromTemplate(path);
}

SceneObject* ObjectSpawn::GenerateDummy() {
    if (!mDummy) {
        mDummy = SceneObject::Create();
        mDummy->AddComponent<SkinnedMeshRenderer>();
    }
    return mDummy;
}

}  // namespace vyr
