/*
 * Times the batch manager on a thousand small bundles, against opening the same bundles directly
 * and against itself with fewer loads in flight. The bundles are installed once and shared by
 * every benchmark here.
 */
#include "assets/loading/batch_manager.h"
#include "comparison.h"
#include "online/update/res_service.h"
#include "support/content.h"
#include "support/foundation_fixture.h"
#include "support/frames.h"

namespace vyr {
namespace {

constexpr int kBundleCount = 1000;

/// A package of small bundles.
struct Bundles : GameFolders {
    Bundles() {
        TestContent content;
        for (int i = 0; i < kBundleCount; ++i) {
            content.AddBundle(Format("{0}.abnd", i), {{"note.txt", Bytes(2048, 'x')}, {"thing.object.json", "{}"}});
            urls.push_back(Util::GetAssetPath(Format("{0}.abnd", i)));
        }
        content.Install(package.Path());
    }
    static const Bundles& Get() {
        static const Bundles bundles;
        return bundles;
    }

    std::vector<std::string> urls;
};

/// Loads and releases every bundle, `count` of them at a time, in batches of four that each share two with the next.
void LoadInBatches(benchmark::State& state, int count) {
    const std::vector<std::string>& urls = Bundles::Get().urls;
    BatchManager& manager = BatchManager::instance();
    for (auto _ : state) {
        for (int base = 0; base < kBundleCount; base += count) {
            // With a count of 100 the batches hold 0 to 3, 2 to 5 and so on, and the last wraps
            // round to 98, 99, 0, 1. So each bundle is in two batches, and 1,000 bundles make 500
            // batches. The count must be even and divide the number of bundles, or the indices
            // would not fit.
            for (int first = 0; first < count; first += 2) {
                const auto url = [&](int i) { return urls[base + (first + i) % count]; };
                manager.LoadBundles("", {url(0), url(1), url(2), url(3)}, &WWWLoaderBatch::Release,
                                    AssetPRI::DownloadPRI_Common, true);
            }
            while (manager.BatchCount() + manager.LoaderCount() > 0) RunFrames();
        }
    }
}

void OpenDirectly(benchmark::State& state) {
    const Bundles& bundles = Bundles::Get();
    for (auto _ : state) {
        // The reference reads, opens and loads one bundle after another, with no batches or
        // sharing.
        for (const std::string& url : bundles.urls) AssetBundle::OpenMemory(*bundles.package.Read(url))->LoadAll();
        ObjectRegistry::Collect();
    }
}

const auto kAllAtOnce = [](benchmark::State& state) { LoadInBatches(state, kBundleCount); };
const bench::Comparison kBatches("assets/500 batches over 1,000 bundles", 1.5, kAllAtOnce, OpenDirectly);
// Both sides load the same bundles in the same number of batches, so the ratio shows how the cost
// grows with the queue's length.
const bench::Comparison kGrowth("assets/1,000 bundles at once against 100 at a time", 1.2, kAllAtOnce,
                                [](benchmark::State& state) { LoadInBatches(state, 100); });

}  // namespace
}  // namespace vyr
