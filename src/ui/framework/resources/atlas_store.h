#pragma once

#include <string>
#include <vector>

#include "foundation/common/void_delegate.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class ReleaseTable;
class UIAtlas;
class UILoadResource;
class WWWLoader;

/// The loaded atlases, each a child of the resource manager's object. An atlas outlives its bundle.
/// `UIResourceManager` states what the operations promise.
class AtlasStore {
public:
    AtlasStore(Component& owner, UILoadResource& bundles, ReleaseTable& releases)
        : mOwner(owner), mBundles(bundles), mReleases(releases) {}

    UIAtlas* GetAtlas(SceneObject* object, const std::string& name, voidDelegate callback);
    /// Loads those of the atlas and icon bundles that are not in use yet, and makes the atlases.
    void Require(std::vector<std::string> paths, voidDelegate callback);
    void PreLoadAtlas(const std::string& name);
    /// Destroys the atlas, whoever still shows it.
    void Release(const std::string& name);

private:
    UIAtlas* Find(const std::string& name) const;
    void Load(const std::vector<std::string>& paths, voidDelegate callback);
    void InstantiateUIResource(WWWLoader& loader);

    Component& mOwner;
    UILoadResource& mBundles;
    ReleaseTable& mReleases;
};

}  // namespace vyr
