#pragma once

#include <string>
#include <vector>

#include "assets/loading/www_loader.h"
#include "assets/pools/object_pool.h"

namespace vyr {

/// A request for a group of bundles, with one completion call when all are in and none has failed.
///
/// `BatchManager` pools batches, and recycles one that has finished as soon as its `BatchRefCount` is 0 or less. That
/// happens to a failed batch without any call, so whoever keeps a batch beyond the call in hand keeps a `BatchHandle`.
class WWWLoaderBatch final : public SharedObject, public IPooledObjSupporter {
public:
    using BatchComplete = Event<WWWLoaderBatch&>;
    /// Called at most once: a bundle must first be downloaded. The load goes on.
    using BatchNotFoundCallBack = Event<WWWLoaderBatch&>;

    /// What every completion callback calls first. When the batch has no entries or has not fully succeeded, it drops
    /// the caller's hold, warns and gives false.
    static bool CheckBatchValid(WWWLoaderBatch* batch);
    /// Gives up a batch: it calls no completion and goes back to the scheduler.
    static void ClearBatch(WWWLoaderBatch* batch);

    const std::string& GetBatchName() const { return mBatchName; }
    void SetBatchName(std::string BatchName) { mBatchName = std::move(BatchName); }
    LoadParams& batchParams() { return mBatchParams; }
    const LoadParams& batchParams() const { return mBatchParams; }
    /// In the order in which the urls were added.
    const std::vector<DependentWWWAssetLoader>& dependentLoaderQueue() const { return mDependentLoaderQueue; }
    int totalDependentAssetNumInQueue() const { return static_cast<int>(mDependentLoaderQueue.size()); }
    std::optional<DependentWWWAssetLoader> FindDependentLoaderInQueue(std::string_view assetUrl) const;

    /// The holds on the batch, and so on its bundles; 1 at first, for its creator. It may go below 0.
    int BatchRefCount() const { return mBatchRefCount; }
    void SetBatchRefCount(int count) { mBatchRefCount = count; }
    /// Drops one hold.
    void Release() { --mBatchRefCount; }

    /// Closes the batch. If its bundles are all loaded already, it completes inside this call.
    void CmpInsertElementToBatch();
    /// Closes the batch, or clears it when it got no entries.
    void CloseOrClear();

    /// Closed, and every load has ended.
    bool IsBatchQueueCompleted() const;
    /// True also while a load is waiting for a slot.
    bool _isErrorLoaderExist() const;
    bool DetectIsBatchLoadCompleted() const { return IsBatchQueueCompleted() && !_isErrorLoaderExist(); }
    bool Flag_BatchHasCompleted() const { return DetectIsBatchLoadCompleted(); }

    // For the pool.
    int32_t GetHashCode() const { return mKey.Get(); }
    void Reset() override;

private:
    friend class BatchHandle;
    friend class BatchManager;

    DependentWWWAssetLoader AddLoaderToDependQueue(WWWLoader& CurrLoader);
    DependentWWWAssetLoader AddExistCmpLoader(WWWLoader& Loader, WWWLoader::LoadCompleteCallBack_UpLayer callback);
    DependentWWWAssetLoader AddExistUncmpLoader(WWWLoader& Loader, WWWLoader::LoadCompleteCallBack_UpLayer callback);
    /// Takes a hold on a load that has not ended, and asks to hear of it.
    void Follow(WWWLoader& loader, WWWLoader::LoadCompleteCallBack_UpLayer callback);
    void AfterEachLoaderCmpInvokeBatchCB();
    void CallCompletion();
    void BatchNotFoundHandle();

    int32_t miBatchID = 0;
    std::string mBatchName = "NoName";
    int mBatchRefCount = 0;
    bool mFlag_InsertElementToBatchEnd = false;
    bool mFlagBatchEventHasCalled = false;
    bool mInCompletion = false;
    uint32_t mTimesReset = 0;
    LoadParams mBatchParams;
    std::vector<DependentWWWAssetLoader> mDependentLoaderQueue;
    BatchComplete mBatchCompleteEvent;
    BatchNotFoundCallBack mBatchNotFoundEvent;
    PoolKey mKey;
};

/// Remembers one use of a pooled batch, and turns null when the batch is recycled. It is not a hold.
class BatchHandle {
public:
    BatchHandle() = default;
    BatchHandle(WWWLoaderBatch& batch) : mBatch(Share(&batch)), mTimesReset(batch.mTimesReset) {}

    WWWLoaderBatch* Get() const { return mBatch && mBatch->mTimesReset == mTimesReset ? mBatch.get() : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    /// Drops one hold, unless the batch has been recycled, and forgets it.
    void Release();

private:
    std::shared_ptr<WWWLoaderBatch> mBatch;
    uint32_t mTimesReset = 0;
};

}  // namespace vyr
