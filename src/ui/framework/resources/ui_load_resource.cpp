/*
 * Builds the paths of layout, atlas and icon bundles, queues their loads and keeps the list of
 * bundles in use. The list is keyed by full URL, so a path has to go through `Url` before an exact
 * lookup or a removal.
 */
#include "ui/framework/resources/ui_load_resource.h"

#include <algorithm>

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"

namespace vyr {

std::string UILoadResource::LayoutPath(std::string_view layout) {
    return Format("/gui/UI/{0}{1}", layout, kSuffix);
}

std::string UILoadResource::AtlasPath(std::string_view atlas) {
    return Format("/gui/Atlas/{0}{1}", atlas, kSuffix);
}

std::string UILoadResource::IconPath(std::string_view folder) {
    return Format("{0}{1}{2}", kIconFolder, folder, kSuffix);
}

// No slash is put before `path`, since layout and atlas paths start with one.
std::string UILoadResource::Url(std::string_view path) {
    return Format("/assetbundle/{0}{1}", Util::kOsType, path);
}

// `paths` must not be empty, because its first entry names the batch.
void UILoadResource::AddWWWLoaderQueueToBatch(std::span<const std::string> paths,
                                              std::function<void(WWWLoaderBatch&)> complete) const {
    std::vector<std::string> urls;
    for (const std::string& path : paths) urls.push_back(Url(path));
    auto on_loaded = [owner = mOwner, complete = std::move(complete)](WWWLoaderBatch& batch) {
        // The scheduler recycles it no sooner than in its next step.
        batch.Release();
        // The batch is released even if the owner has gone, but then `complete` is skipped, as it
        // may refer to objects that went with the owner.
        if (owner) complete(batch);
    };
    BatchManager::instance().LoadBundles(Format("UIResourceManager {0}", paths.front()), urls, std::move(on_loaded));
}

void UILoadResource::AddResourceInfo(const std::string& url, const std::string& name) {
    // The first name recorded for a URL stays; a repeated call changes nothing.
    if (!GetResourceInfo(url)) mResources.push_back({url, name});
}

// The result points into the list, so it must not be used after an entry is added or removed.
const ResourceInfo* UILoadResource::GetResourceInfo(std::string_view url) const {
    const auto found = std::ranges::find(mResources, url, &ResourceInfo::mPath);
    return found == mResources.end() ? nullptr : &*found;
}

bool UILoadResource::Contains(std::string_view path) const {
    // Matches a part of the URL, so a path without the platform prefix is found too.
    return std::ranges::any_of(mResources,
                               [path](const ResourceInfo& info) { return vyr::Contains(info.mPath, path); });
}

void UILoadResource::Remove(std::string_view url) {
    std::erase_if(mResources, [url](const ResourceInfo& info) { return info.mPath == url; });
}

}  // namespace vyr
