#pragma once

#include <deque>
#include <map>
#include <unordered_map>

#include "assets/loading/www_loader_batch.h"
#include "assets/pools/component_pool.h"

namespace vyr {

/// The one scheduler of bundle loads. It shares a load between all who ask for its url, runs a few at a time, and
/// unloads the bundles that no batch holds.
///
///     WWWLoaderBatch& batch = manager.CreateBatchLoader([](WWWLoaderBatch& batch) {
///         if (!WWWLoaderBatch::CheckBatchValid(&batch)) return;
///         Use(batch.dependentLoaderQueue()[0].MainLoader->LoadAll());
///         batch.Release();
///     });
///     manager.AddDependentLoaderToBatch(&batch, Util::GetAssetPath("sound/rain.abnd"));
///     batch.CloseOrClear();
class BatchManager final : public Component {
    VYR_CLASS(BatchManager, Component);

public:
    static BatchManager& instance();

    /// Opens a batch that its creator holds.
    WWWLoaderBatch& CreateBatchLoader(WWWLoaderBatch::BatchComplete fun,
                                      WWWLoaderBatch::BatchNotFoundCallBack fun2 = nullptr);
    /// Adds an entry for the url, whose file name is taken in lower case. The batch's not-found callback may run inside
    /// this call. Nothing without a batch or a file name. The priority and the flag count only for a url's first
    /// request.
    std::optional<DependentWWWAssetLoader> AddDependentLoaderToBatch(
        WWWLoaderBatch* batch, std::string_view assetUrl, AssetPRI assetPRIType = AssetPRI::DownloadPRI_Common,
        bool loadAllAfterSelfComplete = false, WWWLoader::LoadCompleteCallBack_UpLayer WWWLoaderCmpCBFun = nullptr);
    /// Opens a named batch, adds the urls and closes it. `fun` is called only for a valid batch, perhaps inside this
    /// call, and releases it when it no longer needs the bundles.
    BatchHandle LoadBundles(std::string name, const std::vector<std::string>& urls,
                            std::function<void(WWWLoaderBatch&)> fun, AssetPRI priority = AssetPRI::DownloadPRI_Common,
                            bool load_all = false);

    /// How many loads may run at once. It starts and stops none by itself; 0 or less is ignored.
    void SetMaxParaCount(int count);
    /// Abandons every load and batch. From then on no url can be added.
    void Destroy();

    WWWLoader* FindWWWLoaderFromLoaderList(const std::string& assetUrl) const;
    // For diagnostics.
    int LoaderCount() const { return static_cast<int>(mWWWAssetLoaderQueue_TotalList.size()); }
    int LoadingCount() const { return static_cast<int>(mWWWAssetLoaderQueue_LoadingList.size()); }
    int BatchCount() const { return static_cast<int>(mBatchLoaderQueue.size() + mDownloadedBatchs.size()); }

private:
    friend class WWWLoader;
    friend class WWWLoaderBatch;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override { Destroy(); }

    WWWLoader* CreateLoader(const std::string& url, AssetPRI priority, bool load_all);
    void DestoryLoader(WWWLoader& loader);
    /// Starts the load, or queues it when no slot is free.
    void LoadResources(WWWLoader& loader);
    void OnAssetDownloaded(const std::string& path, WWWLoader& asset);
    void OnUnreferenced(WWWLoader& loader);
    /// Forgets a loader that someone else destroys, and ends its load as failed if it had not ended.
    void OnLoaderDestroyed(WWWLoader& loader);
    /// A finished loader was destroyed while batches still wait for their other bundles: its url is loaded again for
    /// them, so that they complete as if it had stayed.
    void LoadAgainForWaitingBatches(WWWLoader& gone);
    void RemoveToDownloadedBatchList(WWWLoaderBatch& batch);
    void ReleaseOneBatch();
    void UnloadUnreferenced();

    static inline Handle<BatchManager> _Instance;

    int mMaxParaLoadCount = 3;
    uint32_t mBatchTotalId = 0;
    uint64_t mLastLoaderSerial = 0;
    bool mDestroyed = false;

    // The pools own the batches and the loaders.
    std::unordered_map<int32_t, WWWLoaderBatch*> mBatchLoaderQueue;  ///< The unfinished ones, by id.
    std::deque<WWWLoaderBatch*> mDownloadedBatchs;                   ///< In the order in which they finished.
    std::unordered_map<std::string, Handle<WWWLoader>> mWWWAssetLoaderQueue_TotalList;
    std::multimap<AssetPRI, Handle<WWWLoader>> mWWWAssetLoaderQueue_WaitList;
    std::vector<Handle<WWWLoader>> mWWWAssetLoaderQueue_LoadingList;
    /// The loaders whose count has reached 0, newest first; some may have been taken up again.
    std::map<uint64_t, Handle<WWWLoader>, std::greater<>> mUnreferenced;
    ComponentPool mWWWLoaderPool;
    ObjectPool<WWWLoaderBatch> mWWWLoaderBatchPool{"WWWLoaderBatch"};
};

}  // namespace vyr
