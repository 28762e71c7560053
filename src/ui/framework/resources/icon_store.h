#pragma once

#include <string>
#include <unordered_map>

#include "foundation/common/void_delegate.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class ReleaseTable;
class Texture;
class UILoadResource;
class UITexture;
class WWWLoader;

/// The icon bundles that are held open, and the large icons that are cached beyond them. Widgets keep the textures that
/// they were given, whatever is released here. `UIResourceManager` states what the operations promise.
class IconStore {
public:
    IconStore(UILoadResource& bundles, ReleaseTable& releases) : mBundles(bundles), mReleases(releases) {}

    void GetIcon(UITexture& widget, const std::string& name, const std::string& folder, voidDelegate callback);
    void LoadIcon(const std::string& folder, voidDelegate callback);

    bool HoldsBundle(const std::string& folder) const { return mIconBundleCacheMap.contains(folder); }
    /// Whether `GetIcon` would need no load.
    bool IsAtHand(const std::string& name, const std::string& folder) const;

    void ReleaseBundle(const std::string& folder);
    void ReleaseTexture(const std::string& key) { mTextureCacheMap.erase(key); }

private:
    struct Icon {
        Ref<Texture> color;
        /// Only a split icon has one.
        Ref<Texture> alpha;
    };

    static void Show(const Icon& icon, UITexture& widget);
    void ShowFromBundle(WWWLoader& loader, UITexture& widget, const std::string& name, const std::string& folder);
    void InstantiateIconResource(WWWLoader& loader);

    UILoadResource& mBundles;
    ReleaseTable& mReleases;
    /// Each keeps one reference on its load.
    std::unordered_map<std::string, Handle<WWWLoader>> mIconBundleCacheMap;
    std::unordered_map<std::string, Icon> mTextureCacheMap;
};

}  // namespace vyr
