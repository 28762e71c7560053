#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared_object.h"
#include "platform/base/text.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class BundleContent;

/// An open ".abnd" file: an ordered list of named assets, and scenes. docs/content.md describes the format.
///
/// An asset is made when it is first asked for and is the same object from then on. One that cannot be made is logged
/// and gives null. While the bundle is open its scenes can be loaded and other bundles can refer to its assets; once
/// it is unloaded, they can still refer to those that live on. Dropping a bundle unloads it. Main thread only.
class AssetBundle final : public SharedObject {
public:
    // Each logs an error and gives null for anything that is not a bundle.
    static std::shared_ptr<AssetBundle> OpenFile(const std::string& path);
    static std::shared_ptr<AssetBundle> OpenMemory(Bytes bytes);
    /// Without copying them. `origin` names them in the log.
    static std::shared_ptr<AssetBundle> OpenShared(std::shared_ptr<const Bytes> bytes, std::string_view origin);

    explicit AssetBundle(std::shared_ptr<BundleContent> content);
    ~AssetBundle() override;
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// By which other bundles refer to this one: its path below the platform's bundle folder.
    const std::string& Name() const { return mName; }
    std::vector<std::string> AssetNames() const;
    std::vector<std::string> ScenePaths() const;
    bool Contains(std::string_view name) const;

    /// The first asset of that name, whatever its case, and of that class. Null when there is none.
    Ref<Asset> Load(std::string_view name, const ClassInfo& type = Asset::StaticClass());
    /// In the bundle's order.
    std::vector<Ref<Asset>> LoadAll(const ClassInfo& type = Asset::StaticClass());
    /// Null when the bundle has none.
    Ref<Asset> MainAsset();

    template <class T>
    Ref<T> Load(std::string_view name) {
        return static_cast<T*>(Load(name, T::StaticClass()).Get());
    }

    /// Closes the bundle, which is empty from then on. What was taken from it is destroyed, or else lives for as long
    /// as something refers to it.
    void Unload(bool destroy_loaded);
    bool IsOpen() const { return mContent != nullptr; }

private:
    std::string mName;
    std::shared_ptr<BundleContent> mContent;
};

}  // namespace vyr
