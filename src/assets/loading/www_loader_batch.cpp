/*
 * Collects loaders under one request and reports when they have all ended well. Loads already done
 * come in through AddExistCmpLoader, running ones through AddExistUncmpLoader, whose Follow hooks
 * the batch into the loader's callbacks. The end of a followed load and the closing of the batch
 * both lead to AfterEachLoaderCmpInvokeBatchCB, which decides between waiting, completion and
 * failure and hands a finished batch to BatchManager. mTimesReset lets a BatchHandle notice that
 * its batch has been recycled.
 */
#include "assets/loading/www_loader_batch.h"

#include <algorithm>

#include "assets/loading/batch_manager.h"
#include "foundation/log/ylog.h"

namespace vyr {

bool WWWLoaderBatch::CheckBatchValid(WWWLoaderBatch* batch) {
    if (!batch) {
        YLog::LogWarning("Batch Invalid:Batch is Null");
        return false;
    }
    if (!batch->mDependentLoaderQueue.empty() && batch->DetectIsBatchLoadCompleted()) return true;
    // The caller's hold is dropped here, so a caller that gets false must not release it again.
    batch->Release();
    YLog::LogWarning("Batch Invalid:Batch name = {0}", batch->mBatchName);
    return false;
}

void WWWLoaderBatch::ClearBatch(WWWLoaderBatch* batch) {
    if (!batch) return;
    batch->mBatchRefCount = 0;
    batch->mBatchCompleteEvent.Clear();
    BatchManager::instance().RemoveToDownloadedBatchList(*batch);
}

std::optional<DependentWWWAssetLoader> WWWLoaderBatch::FindDependentLoaderInQueue(std::string_view assetUrl) const {
    for (const DependentWWWAssetLoader& entry : mDependentLoaderQueue) {
        if (entry.MainLoader && entry.MainLoader->url() == assetUrl) return entry;
    }
    return std::nullopt;
}

void WWWLoaderBatch::CmpInsertElementToBatch() {
    // Must be set before the check. Until then a batch whose first of two bundles is already
    // loaded cannot complete with only that one.
    mFlag_InsertElementToBatchEnd = true;
    AfterEachLoaderCmpInvokeBatchCB();
}

void WWWLoaderBatch::CloseOrClear() {
    // Closing an empty batch would complete it at once, as all_of is true for an empty queue.
    if (mDependentLoaderQueue.empty()) return ClearBatch(this);
    CmpInsertElementToBatch();
}

bool WWWLoaderBatch::IsBatchQueueCompleted() const {
    // From the back, where the loads that are still running usually are.
    return mFlag_InsertElementToBatchEnd && std::all_of(mDependentLoaderQueue.rbegin(), mDependentLoaderQueue.rend(),
                                                        std::mem_fn(&DependentWWWAssetLoader::IsCompleted));
}

bool WWWLoaderBatch::_isErrorLoaderExist() const {
    return std::ranges::any_of(mDependentLoaderQueue, &DependentWWWAssetLoader::_ContainLoadFail);
}

void WWWLoaderBatch::Reset() {
    ++mTimesReset;
    miBatchID = 0;
    mBatchName = "NoName";
    mBatchRefCount = 0;
    mFlag_InsertElementToBatchEnd = mFlagBatchEventHasCalled = false;
    mBatchParams.clear();
    mDependentLoaderQueue.clear();
    mBatchCompleteEvent.Clear();
    mBatchNotFoundEvent.Clear();
}

DependentWWWAssetLoader WWWLoaderBatch::AddLoaderToDependQueue(WWWLoader& CurrLoader) {
    return mDependentLoaderQueue.emplace_back(DependentWWWAssetLoader{&CurrLoader});
}

DependentWWWAssetLoader WWWLoaderBatch::AddExistCmpLoader(WWWLoader& Loader,
                                                          WWWLoader::LoadCompleteCallBack_UpLayer callback) {
    ++Loader.mRefCount;
    // Queued before the callback runs, so that the callback already finds the entry in the batch.
    const DependentWWWAssetLoader entry = AddLoaderToDependQueue(Loader);
    if (callback) callback(entry);
    AfterEachLoaderCmpInvokeBatchCB();
    return entry;
}

DependentWWWAssetLoader WWWLoaderBatch::AddExistUncmpLoader(WWWLoader& Loader,
                                                            WWWLoader::LoadCompleteCallBack_UpLayer callback) {
    Follow(Loader, std::move(callback));
    return AddLoaderToDependQueue(Loader);
}

void WWWLoaderBatch::Follow(WWWLoader& loader, WWWLoader::LoadCompleteCallBack_UpLayer callback) {
    // A batch that is cleared gets recycled while its loads go on.
    const auto while_in_use = [handle = BatchHandle(*this)](void (WWWLoaderBatch::*method)()) {
        return [handle, method] {
            if (WWWLoaderBatch* batch = handle.Get()) (batch->*method)();
        };
    };
    ++loader.mRefCount;
    loader.mLoadCompleteCallBack_UpLayer.Add(std::move(callback));
    // Tested now, so a not-found event that is set later misses the loads already added.
    if (mBatchNotFoundEvent) loader.mResourceNotFoundCallBack.Add(while_in_use(&WWWLoaderBatch::BatchNotFoundHandle));
    loader.mCurrLoadComplete_InvokeBatchCB.Add(while_in_use(&WWWLoaderBatch::AfterEachLoaderCmpInvokeBatchCB));
}

void WWWLoaderBatch::AfterEachLoaderCmpInvokeBatchCB() {
    // mInCompletion keeps a completion callback that closes the batch again from starting a second
    // completion inside the first.
    if (mInCompletion || !IsBatchQueueCompleted()) return;
    if (_isErrorLoaderExist()) {
        // One failed bundle out of three is enough: a count of 2, say, drops to 0, no completion
        // is called and the scheduler may recycle the batch.
        mBatchRefCount = 0;
    } else if (!mFlagBatchEventHasCalled) {
        CallCompletion();
    }
    BatchManager::instance().RemoveToDownloadedBatchList(*this);
}

void WWWLoaderBatch::CallCompletion() {
    mInCompletion = true;
    try {
        mBatchCompleteEvent(*this);
        mFlagBatchEventHasCalled = true;
    } catch (const std::exception& failure) {
        YLog::LogError("{0}, batchName={1}", failure.what(), mBatchName);
    }
    mInCompletion = false;
}

void WWWLoaderBatch::BatchNotFoundHandle() {
    std::exchange(mBatchNotFoundEvent, {})(*this);
}

void BatchHandle::Release() {
    // Get gives null for a recycled batch, so a late release cannot take a hold from its next
    // user.
    if (WWWLoaderBatch* batch = Get()) batch->Release();
    mBatch = nullptr;
}

}  // namespace vyr
