#pragma once

#include "assets/loading/www_loader_batch.h"

// What the loaders of scenes have in common. Paths are resource names, such as "map/scene/1001.abnd".

namespace vyr {

/// Loads bundles at the priority of scenes. `on_loaded` is called only when all are in, perhaps inside this call, and
/// releases the batch.
void LoadSceneBundles(std::string batch_name, const std::vector<std::string>& paths,
                      std::function<void(WWWLoaderBatch&)> on_loaded);
/// The same for a single bundle, which is released after the call.
void UseSceneBundle(std::string batch_name, const std::string& path, std::function<void(WWWLoader&)> use);
/// The load of one of the batch's paths. Throws `Error` for any other.
WWWLoader& LoaderOf(const WWWLoaderBatch& batch, const std::string& path);

/// Releases a batch when it goes out of scope, however that comes about.
class BatchHold {
public:
    explicit BatchHold(WWWLoaderBatch& batch) : mBatch(batch) {}
    BatchHold(BatchHold&& other) noexcept : mBatch(std::exchange(other.mBatch, {})) {}
    ~BatchHold() { mBatch.Release(); }

    /// Null once the scheduler has abandoned the batch.
    WWWLoaderBatch* Get() const { return mBatch.Get(); }

private:
    BatchHandle mBatch;
};

/// Notes the memory in use on the performance channel, when that is switched on.
void MarkMemory(const std::string& mark);

}  // namespace vyr
