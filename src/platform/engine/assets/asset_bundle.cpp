/*
 * Opens archives as bundles and passes every request on to the shared content behind them. Opening
 * parses the manifest and enters the content in the directory, which makes its scenes and assets
 * reachable for others. Unloading takes it out again and leaves a null content pointer, which each
 * query checks first and answers with an empty result.
 */
#include "platform/engine/assets/asset_bundle.h"

#include "platform/engine/assets/bundle_content.h"
#include "platform/engine/assets/bundle_directory.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

// The archive is opened inside the try by calling `open_archive` there, so a failing reader and a
// bad manifest both end as one logged error and null.
template <class F>
std::shared_ptr<AssetBundle> Open(std::string_view origin, F open_archive) {
    try {
        return std::make_shared<AssetBundle>(std::make_shared<BundleContent>(open_archive()));
    } catch (const std::exception& failure) {
        EngineLog::Error("Cannot open the bundle from {0}: {1}", origin, failure.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const std::string& path) {
    return Open(path, [&] { return ZipReader::FromFile(path); });
}

std::shared_ptr<AssetBundle> AssetBundle::OpenMemory(Bytes bytes) {
    return Open("memory", [&] { return ZipReader::FromMemory(std::move(bytes)); });
}

std::shared_ptr<AssetBundle> AssetBundle::OpenShared(std::shared_ptr<const Bytes> bytes, std::string_view origin) {
    return Open(origin, [&] { return ZipReader::FromMemory(std::move(bytes)); });
}

// The name is declared before the content, so it is copied out before the move empties `content`.
AssetBundle::AssetBundle(std::shared_ptr<BundleContent> content)
    : mName(content->Manifest().name), mContent(std::move(content)) {
    BundleDirectory::Instance().Add(mContent);
}

AssetBundle::~AssetBundle() {
    Unload(false);
}

std::vector<std::string> AssetBundle::AssetNames() const {
    std::vector<std::string> names;
    if (!mContent) return names;
    for (const auto& asset : mContent->Manifest().assets) names.push_back(asset.name);
    return names;
}

std::vector<std::string> AssetBundle::ScenePaths() const {
    std::vector<std::string> paths;
    if (!mContent) return paths;
    for (const auto& scene : mContent->Manifest().scenes) paths.push_back(scene.path);
    return paths;
}

bool AssetBundle::Contains(std::string_view name) const {
    return mContent && mContent->Find(name, Asset::StaticClass());
}

Ref<Asset> AssetBundle::Load(std::string_view name, const ClassInfo& type) {
    return mContent ? mContent->Load(name, type) : nullptr;
}

std::vector<Ref<Asset>> AssetBundle::LoadAll(const ClassInfo& type) {
    return mContent ? mContent->LoadAll(type) : std::vector<Ref<Asset>>();
}

Ref<Asset> AssetBundle::MainAsset() {
    return mContent && mContent->Manifest().main ? mContent->Load(*mContent->Manifest().main) : nullptr;
}

void AssetBundle::Unload(bool destroy_loaded) {
    // Taking the pointer first makes a second call, such as the destructor's after an explicit
    // unload, do nothing. The local also keeps the content alive after the directory lets go of
    // it.
    const auto content = std::exchange(mContent, nullptr);
    if (!content) return;
    BundleDirectory::Instance().Remove(*content);
    if (destroy_loaded) content->DestroyLoaded();
}

}  // namespace vyr
