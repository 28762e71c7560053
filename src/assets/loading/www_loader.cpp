/*
 * Carries one url from an optional download through a web request to a usable bundle, then tells
 * those who wait. LoadResThroughWWW starts the load, directly or by way of downloadDelegate; the
 * coroutine creates the request, waits and checks it; Finish marks the end and runs the callback
 * layers. The bundle is taken out of the request when first needed and then cached, and loading or
 * cloning from it goes through WithBundle, which logs failures instead of passing them on. Loaders
 * are reused, so Reset clears the state of a load and mSerial tells one load from the next.
 */
#include "assets/loading/www_loader.h"

#include "assets/loading/batch_manager.h"
#include "client/core/config/client_info.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/common/util.h"
#include "online/update/res_service.h"
#include "online/zip/zip_package_manager.h"
#include "platform/base/error.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/frame/task.h"
#include "platform/engine/net/web_request.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

/// Runs one layer of callbacks. A failure skips the rest of that layer only.
void RunLayer(const std::function<void()>& layer) {
    try {
        layer();
    } catch (const std::exception& failure) {
        YLog::LogError(failure.what());
    }
}

}  // namespace

WWWLoader& DependentWWWAssetLoader::GetMainAssetLoader() const {
    return *MainLoader;
}

bool DependentWWWAssetLoader::IsCompleted() const {
    // A destroyed loader has ended, as a failed one.
    return !MainLoader || MainLoader->isDone();
}

// Means failure only once IsCompleted is true, since error() also reports a load that has no
// request yet.
bool DependentWWWAssetLoader::_ContainLoadFail() const {
    return !MainLoader || MainLoader->error();
}

VYR_DESCRIBE(WWWLoader) {}

// Tasks stop first, so that a coroutine still waiting cannot finish the loader's next load.
// Zeroing mSerial turns away a download answer still to come, and clearing mEnding lets Finish act
// again.
void WWWLoader::Reset() {
    StopAllTasks();
    mCurWWW = nullptr;
    mAssetBundle = nullptr;
    mPRIType = AssetPRI::DownloadPRI_Common;
    mAssetType = AssetType::AssetType_AssetBundle;
    mLoadResult = AssetResult::Result_Succeed;
    mLoadObjects.clear();
    mParams.clear();
    mAssetUrl.clear();
    mRefCount = 0;
    mSerial = 0;
    mLoaded = mIsDone = mEnding = mUnLoaded = mLoadAllAfterSelfComplete = false;
    mLoadCompleteCallBack_UpLayer.Clear();
    mResourceNotFoundCallBack.Clear();
    loadFailedCallBack.Clear();
    mCurrLoadCompleteCallBack_QueueLayer.Clear();
    mCurrLoadComplete_InvokeBatchCB.Clear();
}

void WWWLoader::OnDestroy() {
    // An idle loader serves nobody; the scheduler resets its loaders before it disposes of them.
    if (mSerial != 0 && BatchManager::_Instance) BatchManager::_Instance->OnLoaderDestroyed(*this);
}

void WWWLoader::SetWWWLoaderRefCount(int count) {
    mRefCount = count;
    if (count <= 0 && mSerial != 0) BatchManager::instance().OnUnreferenced(*this);
}

bool WWWLoader::debugJudgeCBRight() const {
    return !mCurrLoadCompleteCallBack_QueueLayer && !mLoadCompleteCallBack_UpLayer && !mCurrLoadComplete_InvokeBatchCB;
}

// Loading

void WWWLoader::LoadResThroughWWW() {
    if (!ClientInfo::bPlayResDownload || !ResService::Instance().CheckIsNeedUpdate(mAssetUrl)) {
        StartTask(CoroutineLoadResThroughWWW());
        return;
    }
    // Guarded, or a requester's failure would keep the slot for ever.
    RunLayer([this] { mResourceNotFoundCallBack(); });
    // The loader may be reset and reused before the download ends. If it asked as load 7 and now
    // serves load 9, the serials differ and the answer is dropped.
    const auto on_downloaded = [self = Handle(this), serial = mSerial](const DownResInfo& download) {
        if (self && self->mSerial == serial) self->downloadDelegate(download);
    };
    ResService::Instance().CreateNewLoadQuest(mAssetUrl, mPRIType, on_downloaded);
}

void WWWLoader::downloadDelegate(const DownResInfo& download) {
    if (download.Result == DownloadResult::SUCCESS) {
        StartTask(CoroutineLoadResThroughWWW());
    } else {
        YLog::Log("Download Resource Failed: {0}", mAssetUrl);
        Finish(false);
    }
}

Task WWWLoader::CoroutineLoadResThroughWWW() {
    const bool requested = CreateRequest();
    co_await WaitFor(mCurWWW);
    // Without a request CheckRequest is skipped, but Finish still runs, so that the waiting
    // batches hear of the end.
    Finish(requested && CheckRequest());
}

// The outside stream comes first when it is switched on, then the writable copy, then the zip
// package, then the read-only folder. An empty result means not found, and CheckRequest words its
// warning accordingly.
std::string WWWLoader::ChoosePath() const {
    ResService& resources = ResService::Instance();
    if (resources.BResReadOutSide) return Util::GetDownStreamPath(mAssetUrl);

    switch (resources.GetLocalResourceStatus(mAssetUrl)) {
        case LocalResourceStatus::READ_PERSISTENTDATA: return Util::GetDownWritablePath(mAssetUrl);
        case LocalResourceStatus::RESOURCE_NOT_FOUND: return {};
        case LocalResourceStatus::READ_STREAMINGASSETS: break;
    }
    const auto copy = ClientInfo::zipMode ? ZipPackageManager::Instance().getResZipPath(mAssetUrl, true) : std::nullopt;
    return copy && !copy->empty() ? *copy : Util::GetDownReadOnlyPath(mAssetUrl);
}

bool WWWLoader::CreateRequest() {
    std::string_view complaint = "load error assets url: {0}";
    try {
        std::string path = ChoosePath();
        // Changed between the two steps, so that the log tells a failed choice of path from a
        // failed request.
        complaint = "load error mCurWWW assets url: {0}";
        mCurWWW = WebRequest::Get(std::move(path));
        return true;
    } catch (const std::exception&) {
        YLog::Log(complaint, mAssetUrl);
        return false;
    }
}

bool WWWLoader::CheckRequest() {
    if (!mCurWWW || !mCurWWW->IsDone()) {
        YLog::LogError("In fun CoroutineLoadResThroughWWW-- isDone value is false");
        return false;
    }
    // A file that is no bundle fails here, so that no batch completes with nothing in it.
    if (mAssetType == AssetType::AssetType_AssetBundle ? assetBundle() != nullptr : !error()) return true;
    // Set before error() is read below: with a request present, error() then has a text to return,
    // so the optional can be dereferenced.
    mLoadResult = AssetResult::Result_Error;
    // A url that no version list names is looked for nowhere, so the request has no file to name.
    const std::string reason =
        mCurWWW->Url().empty() ? Format("{0} is neither in the package nor among the downloads", mAssetUrl) : *error();
    YLog::LogWarning("Load resource {0} path: {1} failed: {2}", mAssetUrl, mCurWWW->Url(), reason);
    return false;
}

// Successful and failed loads both end here. The order counts: failure callback, done mark,
// LoadAll if it was asked for, then the layers, so that the layers find isDone() true and the
// objects already loaded.
void WWWLoader::Finish(bool succeeded) {
    // A failure callback that destroys this loader would end the load a second time.
    if (std::exchange(mEnding, true)) return;
    if (!succeeded) {
        mLoadResult = AssetResult::Result_Error;
        try {
            std::exchange(loadFailedCallBack, {})(*this);
        } catch (const std::exception&) {
            YLog::Log("load error assets url: {0}", mAssetUrl);
        }
    }
    mIsDone = true;
    if (mLoadAllAfterSelfComplete) LoadAll();
    WWWLoaderCallbacks();
}

// The batch layer comes last, so a batch completes after the requesters' own callbacks for this
// url have run.
void WWWLoader::WWWLoaderCallbacks() {
    RunLayer([this] { mCurrLoadCompleteCallBack_QueueLayer(mAssetUrl, *this); });
    RunLayer([this] { WWWLoaderUpLayerCB(); });
    RunLayer([this] { mCurrLoadComplete_InvokeBatchCB(); });
}

void WWWLoader::WWWLoaderUpLayerCB() {
    mLoadCompleteCallBack_UpLayer(DependentWWWAssetLoader{this});
}

// The request

std::optional<std::string> WWWLoader::error() const {
    if (!mCurWWW) return "Need Create WWW !!!";
    if (!mCurWWW->ErrorText().empty()) return mCurWWW->ErrorText();
    if (mLoadResult == AssetResult::Result_Error) return "The file is no usable bundle";
    return std::nullopt;
}

float WWWLoader::progress() const {
    return mCurWWW ? mCurWWW->Progress() : -1;
}

float WWWLoader::uploadProgress() const {
    return mCurWWW ? mCurWWW->UploadProgress() : 0;
}

// Points into the request's body, so the pointer is good only until UnLoad or Reset lets the
// request go.
const Bytes* WWWLoader::bytes() const {
    return mCurWWW ? &mCurWWW->Body() : nullptr;
}

Ref<Texture2D> WWWLoader::texture() const {
    return mCurWWW ? mCurWWW->GetTexture() : nullptr;
}

void WWWLoader::LoadImagetoTexture(Texture2D& tex) const {
    if (mCurWWW) tex.LoadImage(mCurWWW->Body());
}

Ref<AudioClip> WWWLoader::audioClip() const {
    return mCurWWW ? mCurWWW->GetAudioClip() : nullptr;
}

// The bundle

AssetBundle* WWWLoader::assetBundle() {
    if (!mAssetBundle && mAssetType == AssetType::AssetType_AssetBundle && !error()) {
        try {
            mAssetBundle = mCurWWW->GetBundle();
        } catch (const std::exception& failure) {
            YLog::Log(failure.what());
        }
    }
    return mAssetBundle.get();
}

void WWWLoader::WithBundle(std::string_view operation, const std::function<void(AssetBundle&)>& access) {
    try {
        // The share keeps the bundle alive while `access` runs, even if the loader drops its own.
        if (const auto bundle = Share(assetBundle())) access(*bundle);
    } catch (const std::bad_alloc& failure) {
        YLog::LogError(failure.what());
        MemoryPolicy::DoUnloadUnusedAssets();
    } catch (const std::exception& failure) {
        YLog::LogError("WWWLoader {0} Exception: {1}", operation, failure.what());
    }
}

Ref<Asset> WWWLoader::Load(std::string_view name, const ClassInfo& type) {
    Ref<Asset> asset;
    WithBundle("Load", [&](AssetBundle& bundle) { asset = bundle.Load(name, type); });
    return asset;
}

// The result refers to a member that UnLoad and Reset empty. mLoaded is set only after success, so
// a load that throws is tried again by the next call, while a bundle without assets counts as
// loaded.
const std::vector<Ref<Asset>>& WWWLoader::LoadAll() {
    if (mLoaded) return mLoadObjects;
    WithBundle("LoadAll", [this](AssetBundle& bundle) {
        mLoadObjects = bundle.LoadAll();
        mLoaded = true;
        mUnLoaded = false;
    });
    return mLoadObjects;
}

SceneObject* WWWLoader::Instantiate() {
    return InstantiateWith(false, [](const SceneObject& source) { return source.Clone(); });
}

SceneObject* WWWLoader::Instantiate(Vector3 pos, Quaternion q) {
    return InstantiateWith(true, [&](const SceneObject& source) { return source.Clone(pos, q); });
}

// Clones the main asset if it is preferred and present, else the first named one. With the names
// "base" and "door" and "door" as main asset, Instantiate() clones "base" and Instantiate(pos, q)
// clones "door". Errors thrown inside are logged by WithBundle and the caller gets null.
SceneObject* WWWLoader::InstantiateWith(bool prefer_main,
                                        const std::function<SceneObject*(const SceneObject&)>& clone) {
    SceneObject* copy = nullptr;
    WithBundle("Instantiate", [&](AssetBundle& bundle) {
        Ref<Asset> asset = prefer_main ? bundle.MainAsset() : nullptr;
        if (!asset) {
            const std::vector<std::string> names = bundle.AssetNames();
            if (names.empty()) throw Error("{0} has no assets", mAssetUrl);
            asset = bundle.Load(names.front());
        }
        if (!asset) return;
        const auto* source = Cast<ObjectTemplate>(asset);
        if (!source) throw Error("\"{0}\" is no object template", asset->Name());
        copy = clone(source->Root());
        copy->SetName(asset->Name());
    });
    return copy;
}

void WWWLoader::UnLoad(bool unloadAllLoadedObjects) {
    if (mUnLoaded || !assetBundle()) return;
    mAssetBundle->Unload(unloadAllLoadedObjects);
    mUnLoaded = true;
    // Cleared together with the list, or LoadAll would go on returning the emptied list.
    mLoaded = false;
    mLoadObjects.clear();
    // From here on error() reports a missing request, so batches that hold this loader count it as
    // failed.
    if (const auto request = std::exchange(mCurWWW, nullptr)) request->Dispose();
}

}  // namespace vyr
