/*
 * Turns resource names into bundle URLs, queues them with the batch scheduler at high download
 * priority, and finds a bundle in the finished batch by converting its name the same way.
 */
#include "world/scenes/scene_loading.h"

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"
#include "foundation/diagnostics/performance_module.h"

namespace vyr {

void LoadSceneBundles(std::string batch_name, const std::vector<std::string>& paths,
                      std::function<void(WWWLoaderBatch&)> on_loaded) {
    std::vector<std::string> urls;
    for (const std::string& path : paths) urls.push_back(Util::GetAssetPath(path));
    BatchManager::instance().LoadBundles(std::move(batch_name), urls, std::move(on_loaded), AssetPRI::DownloadPRI_High);
}

void UseSceneBundle(std::string batch_name, const std::string& path, std::function<void(WWWLoader&)> use) {
    // The path is captured by value, since the callback may run after the caller's string is gone.
    LoadSceneBundles(std::move(batch_name), {path}, [path, use = std::move(use)](WWWLoaderBatch& batch) {
        // Releases the batch even when `LoaderOf` or `use` throws.
        const BatchHold hold(batch);
        use(LoaderOf(batch, path));
    });
}

WWWLoader& LoaderOf(const WWWLoaderBatch& batch, const std::string& path) {
    const std::string url = Util::GetAssetPath(path);
    for (const DependentWWWAssetLoader& entry : batch.dependentLoaderQueue()) {
        // Case is ignored, so a URL that differs just in capitals still matches.
        if (EqualsIgnoreCase(entry.MainLoader->url(), url)) return *entry.MainLoader;
    }
    throw Error("The batch {0} does not hold {1}", batch.GetBatchName(), path);
}

void MarkMemory(const std::string& mark) {
    StatManager::PerformanceModule::Instance().ProccessMemMark(mark);
}

}  // namespace vyr
