#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/scene/component.h"

namespace vyr {

class WWWLoaderBatch;

/// An atlas or icon bundle that has been turned into a UI resource.
struct ResourceInfo {
    /// The url, as the scheduler holds it.
    std::string mPath;
    /// The name of the atlas's object, or the icons' folder.
    std::string mName;
};

/// Names and loads the UI's bundles, and lists the atlas and icon bundles that are in use.
/// A path begins with "/" at the platform's bundle folder; a url has that folder in front.
class UILoadResource {
public:
    static constexpr std::string_view kIconFolder = "/gui/Icon/";
    static constexpr std::string_view kSuffix = ".abnd";

    static std::string LayoutPath(std::string_view layout);
    static std::string AtlasPath(std::string_view atlas);
    static std::string IconPath(std::string_view folder);
    static std::string Url(std::string_view path);

    /// No completion is called once `owner` is destroyed.
    explicit UILoadResource(Component& owner) : mOwner(&owner) {}

    /// Loads the bundles in one batch. `complete` runs when all are in, perhaps inside this call, and never if one
    /// fails. The batch is released for it, so it takes what it needs at once. `paths` is not read after that.
    void AddWWWLoaderQueueToBatch(std::span<const std::string> paths,
                                  std::function<void(WWWLoaderBatch&)> complete) const;
    void AddWWWLoaderQueueToBatch(const std::string& path, std::function<void(WWWLoaderBatch&)> complete) const {
        AddWWWLoaderQueueToBatch({&path, 1}, std::move(complete));
    }

    /// Does nothing for a url that is listed.
    void AddResourceInfo(const std::string& url, const std::string& name);
    /// Null unless exactly this url is listed. Good until the list changes.
    const ResourceInfo* GetResourceInfo(std::string_view url) const;
    /// Whether any listed url has `path` in it.
    bool Contains(std::string_view path) const;
    void Remove(std::string_view url);
    int Count() const { return static_cast<int>(mResources.size()); }

private:
    Handle<Component> mOwner;
    std::vector<ResourceInfo> mResources;
};

}  // namespace vyr
