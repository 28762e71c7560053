/*
 * Turns requests for urls into shared loaders and carries batches from creation to recycling. A
 * request finds the url's loader or rents one, which starts at once or waits for a slot; each load
 * that ends frees its slot for the next in line. A finished batch moves to a second list and stays
 * there until its holders let go. `OnUpdate` then returns it to its pool, lowers the counts of its
 * loaders and unloads those that nobody took up again. Callbacks can re-enter this class at many
 * points, so the lists are brought up to date before the calls that may run them.
 */
#include "assets/loading/batch_manager.h"

#include <algorithm>

#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr int kMinLoaders = 20;
constexpr int kMaxIdleLoaders = 40;
constexpr int kMinBatches = 5;
constexpr int kMaxIdleBatches = 10;
// With 10 finished loaders to unload, 4 go in the first frame, 4 in the second and 2 in the third.
// While a scene loads, the number of listed loaders is the limit instead.
constexpr int kUnloadsPerFrame = 4;
constexpr int kUnloadWeight = 1;

}  // namespace

VYR_DESCRIBE(BatchManager) {}

BatchManager& BatchManager::instance() {
    if (!_Instance) _Instance = SceneObject::CreateKept("BatchManager")->AddComponent<BatchManager>();
    return *_Instance;
}

void BatchManager::OnCreate() {
    mWWWLoaderPool.Initialize(WWWLoader::StaticClass(), kMinLoaders, kMaxIdleLoaders, &GetSceneObject(), "Asset");
    mWWWLoaderBatchPool.Initialize(kMinBatches, kMaxIdleBatches);
}

void BatchManager::SetMaxParaCount(int count) {
    if (count <= 0) return;
    mMaxParaLoadCount = count;
    YLog::Log("BatchManager SetMaxParaCount count = {0}", count);
}

void BatchManager::Destroy() {
    // Set before the resets, so that a callback that runs during them can neither add a url nor
    // have one loaded again.
    mDestroyed = true;
    // The exchange empties the member first, so nothing that runs inside `Reset` can change the
    // map being walked.
    for (const auto& [url, loader] : std::exchange(mWWWAssetLoaderQueue_TotalList, {})) {
        if (loader) loader->Reset();
    }
    mWWWAssetLoaderQueue_WaitList.clear();
    mWWWAssetLoaderQueue_LoadingList.clear();
    mUnreferenced.clear();
    mWWWLoaderPool.Dispose();

    for (const auto& [id, batch] : std::exchange(mBatchLoaderQueue, {})) batch->Reset();
    for (WWWLoaderBatch* batch : std::exchange(mDownloadedBatchs, {})) batch->Reset();
}

// Batches

WWWLoaderBatch& BatchManager::CreateBatchLoader(WWWLoaderBatch::BatchComplete fun,
                                                WWWLoaderBatch::BatchNotFoundCallBack fun2) {
    const auto batch = mWWWLoaderBatchPool.RentObject();
    if (!batch) throw Error("There is no memory for a load batch");
    // The first id is 0. The counter is unsigned and wraps; past 2147483647 the ids turn negative,
    // which the map takes like any other key.
    batch->miBatchID = static_cast<int32_t>(mBatchTotalId++);
    batch->mBatchCompleteEvent = std::move(fun);
    batch->mBatchNotFoundEvent = std::move(fun2);
    // This is the creator's hold. `ReleaseOneBatch` passes over the finished batch until it is
    // gone.
    batch->mBatchRefCount = 1;
    mBatchLoaderQueue[batch->miBatchID] = batch.get();
    return *batch;
}

std::optional<DependentWWWAssetLoader> BatchManager::AddDependentLoaderToBatch(
    WWWLoaderBatch* batch, std::string_view assetUrl, AssetPRI assetPRIType, bool loadAllAfterSelfComplete,
    WWWLoader::LoadCompleteCallBack_UpLayer WWWLoaderCmpCBFun) {
    // Without a "/" `rfind` gives `npos`, and adding 1 wraps to 0, so the whole url is the file
    // name. A url that ends in "/" leaves it empty and is refused below.
    const std::string_view file_name = assetUrl.substr(assetUrl.rfind('/') + 1);
    if (!batch || file_name.empty() || mDestroyed) return std::nullopt;
    // "sound/Rain.abnd" becomes "sound/rain.abnd", and both spellings share one loader. This text
    // is the key of the total list, so lookups must use the same form.
    const std::string url = ReplaceAll(assetUrl, file_name, ToLower(file_name));

    if (WWWLoader* shared = FindWWWLoaderFromLoaderList(url)) {
        return shared->isDone() ? batch->AddExistCmpLoader(*shared, std::move(WWWLoaderCmpCBFun))
                                : batch->AddExistUncmpLoader(*shared, std::move(WWWLoaderCmpCBFun));
    }
    WWWLoader* loader = CreateLoader(url, assetPRIType, loadAllAfterSelfComplete);
    if (!loader) return std::nullopt;
    // The batch must follow before the load starts, because a load can end inside `LoadResources`
    // and the batch would not hear of it.
    batch->Follow(*loader, std::move(WWWLoaderCmpCBFun));
    LoadResources(*loader);
    return batch->AddLoaderToDependQueue(*loader);
}

BatchHandle BatchManager::LoadBundles(std::string name, const std::vector<std::string>& urls,
                                      std::function<void(WWWLoaderBatch&)> fun, AssetPRI priority, bool load_all) {
    WWWLoaderBatch& batch = CreateBatchLoader([fun = std::move(fun)](WWWLoaderBatch& batch) {
        if (WWWLoaderBatch::CheckBatchValid(&batch)) fun(batch);
    });
    batch.SetBatchName(std::move(name));
    // A url that is refused adds no entry, and the others still load.
    for (const std::string& url : urls) AddDependentLoaderToBatch(&batch, url, priority, load_all);
    batch.CloseOrClear();
    // The batch may already have completed inside `CloseOrClear`, so the caller gets a handle that
    // can be checked rather than a bare reference.
    return batch;
}

void BatchManager::RemoveToDownloadedBatchList(WWWLoaderBatch& batch) {
    const auto pending = mBatchLoaderQueue.find(batch.miBatchID);
    // A recycled batch has the id 0, as the very first one has.
    if (pending == mBatchLoaderQueue.end() || pending->second != &batch) return;
    // Once erased here, a second call for the same batch returns above, so it is not queued twice.
    mBatchLoaderQueue.erase(pending);
    mDownloadedBatchs.push_back(&batch);
}

// Loaders

WWWLoader* BatchManager::FindWWWLoaderFromLoaderList(const std::string& assetUrl) const {
    const auto found = mWWWAssetLoaderQueue_TotalList.find(assetUrl);
    return found == mWWWAssetLoaderQueue_TotalList.end() ? nullptr : found->second.Get();
}

WWWLoader* BatchManager::CreateLoader(const std::string& url, AssetPRI priority, bool load_all) {
    auto* loader = static_cast<WWWLoader*>(mWWWLoaderPool.RentObject());
    if (!loader) return nullptr;
    loader->GetSceneObject().SetName(url);
    // A new number for each rental. `mUnreferenced` sorts by it, greatest first, so serial 9 is
    // unloaded before serial 7.
    loader->mSerial = ++mLastLoaderSerial;
    loader->mAssetUrl = url;
    loader->mPRIType = priority;
    loader->mLoadAllAfterSelfComplete = load_all;
    loader->mCurrLoadCompleteCallBack_QueueLayer.Add(std::bind_front(&BatchManager::OnAssetDownloaded, this));
    // Listed before it starts: a not-found callback may ask for the same url.
    mWWWAssetLoaderQueue_TotalList[url] = loader;
    return loader;
}

void BatchManager::DestoryLoader(WWWLoader& loader) {
    // Taken off the list first, so that a request made from here on rents a fresh loader instead
    // of finding this one.
    mWWWAssetLoaderQueue_TotalList.erase(loader.url());
    loader.UnLoad(false);
    loader.Reset();
    loader.GetSceneObject().SetName("WWWLoader_pool_obj");
    mWWWLoaderPool.GiveBackObject(loader.Key());
}

void BatchManager::LoadResources(WWWLoader& loader) {
    if (LoadingCount() < mMaxParaLoadCount) {
        // Listed before it starts, because `OnAssetDownloaded` removes it when the load ends.
        // Listed afterwards, a load that ended at once would keep its slot for good.
        mWWWAssetLoaderQueue_LoadingList.emplace_back(&loader);
        loader.LoadResThroughWWW();
    } else {
        // Waiting loaders are sorted by the value of their priority, lowest first; equal ones keep
        // the order in which they came.
        mWWWAssetLoaderQueue_WaitList.emplace(loader.mPRIType, &loader);
    }
}

void BatchManager::OnAssetDownloaded(const std::string& /*path*/, WWWLoader& asset) {
    std::erase(mWWWAssetLoaderQueue_LoadingList, &asset);
    auto& waiting = mWWWAssetLoaderQueue_WaitList;
    if (waiting.empty() || LoadingCount() >= mMaxParaLoadCount) return;
    // The entry leaves the queue before its load starts, so a nested call, made when that load
    // ends at once, takes the next one. Each ended load starts one waiting load at most.
    LoadResources(*waiting.extract(waiting.begin()).mapped());
}

void BatchManager::OnUnreferenced(WWWLoader& loader) {
    // This only marks the loader. `UnloadUnreferenced` looks at the count again, and a repeated
    // mark overwrites the same entry.
    mUnreferenced[loader.mSerial] = &loader;
}

void BatchManager::OnLoaderDestroyed(WWWLoader& loader) {
    // Forgotten first, so that whoever the failure tells and asks for the url again gets a fresh loader.
    const auto listed = mWWWAssetLoaderQueue_TotalList.find(loader.url());
    // The url may belong to a newer loader by now, whose entry must stay.
    if (listed != mWWWAssetLoaderQueue_TotalList.end() && listed->second == &loader) {
        mWWWAssetLoaderQueue_TotalList.erase(listed);
    }
    std::erase_if(mWWWAssetLoaderQueue_WaitList, [&](const auto& waiting) { return waiting.second == &loader; });
    std::erase(mWWWAssetLoaderQueue_LoadingList, &loader);
    mUnreferenced.erase(loader.mSerial);
    mWWWLoaderPool.ForgetObject(loader.Key());
    // One that failed, or is failing now, has told its batches already, or is about to.
    if (loader.mEnding) {
        if (loader.isDone() && !loader.error()) LoadAgainForWaitingBatches(loader);
        return;
    }
    YLog::LogWarning("Load resource {0} failed: its loader was destroyed", loader.url());
    loader.Finish(false);
}

void BatchManager::LoadAgainForWaitingBatches(WWWLoader& gone) {
    if (mDestroyed) return;
    WWWLoader* fresh = nullptr;
    // A snapshot: a batch may be recycled while the new loader is rented.
    std::vector<BatchHandle> waiting;
    for (const auto& [id, batch] : mBatchLoaderQueue) waiting.emplace_back(*batch);
    for (const BatchHandle& handle : waiting) {
        WWWLoaderBatch* batch = handle.Get();
        // One that is in its completion, or past it, has taken what it needed.
        if (!batch || batch->mInCompletion || batch->mFlagBatchEventHasCalled) continue;
        for (DependentWWWAssetLoader& entry : batch->mDependentLoaderQueue) {
            if (entry.MainLoader.Id() != gone.Id()) continue;
            // Rented at the first entry that needs it and then shared: three waiting batches get
            // one new loader.
            if (!fresh) fresh = CreateLoader(gone.url(), gone.mPRIType, gone.mLoadAllAfterSelfComplete);
            // Without a loader the entry stays ended and failed, and so does its batch.
            if (!fresh) return;
            entry.MainLoader = fresh;
            batch->Follow(*fresh, nullptr);
        }
    }
    if (!fresh) return;
    YLog::LogWarning("Load resource {0} again: its loader was destroyed while a batch waited for it", gone.url());
    fresh->mAssetType = gone.mAssetType;
    // Those who read their own parameters at their places in the batch find them again.
    fresh->mParams = gone.mParams;
    // Started last, since the load may end inside this call and its listeners need the parameters
    // and the followers in place.
    LoadResources(*fresh);
}

// The release, once a frame

void BatchManager::OnUpdate() {
    // Batches come first, so that loaders whose count falls to 0 here can be unloaded in the same
    // frame.
    ReleaseOneBatch();
    UnloadUnreferenced();
}

void BatchManager::ReleaseOneBatch() {
    // One batch a frame, the earliest finished that nobody holds. With counts 1, 0, 0 the second
    // goes now and the third in the next frame, while the first stays.
    const auto found = std::ranges::find_if(mDownloadedBatchs, [](auto* batch) { return batch->BatchRefCount() <= 0; });
    if (found == mDownloadedBatchs.end()) return;
    WWWLoaderBatch& batch = **found;
    mDownloadedBatchs.erase(found);
    for (const DependentWWWAssetLoader& entry : batch.dependentLoaderQueue()) {
        // Each entry gives back one count, so a url added twice gives back two. The handle is
        // empty when the loader has been destroyed.
        if (WWWLoader* loader = entry.MainLoader) loader->SetWWWLoaderRefCount(loader->mRefCount - 1);
    }
    mWWWLoaderBatchPool.GiveBackObject(batch.GetHashCode());
}

void BatchManager::UnloadUnreferenced() {
    const int limit = ClientRuntime::IsLoadingScene ? LoaderCount() : kUnloadsPerFrame;
    int unloaded = 0;
    for (auto entry = mUnreferenced.begin(); entry != mUnreferenced.end() && unloaded < limit;) {
        WWWLoader* loader = entry->second;
        const bool unwanted = loader && loader->mRefCount <= 0;
        // The load of a cleared batch runs to its end, which is what frees its slot.
        if (unwanted && !loader->isDone()) {
            ++entry;
            continue;
        }
        // Loaders that are gone or in use again leave the list here too, without counting towards
        // the limit.
        entry = mUnreferenced.erase(entry);
        if (unwanted) DestoryLoader(*loader), ++unloaded;
    }
    // Asked for once a frame, however many loaders were unloaded.
    if (unloaded > 0) MemoryPolicy::UnloadUnusedAssets(kUnloadWeight);
}

}  // namespace vyr
