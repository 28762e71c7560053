#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/object/asset.h"

namespace vyr {

class BundleContent;
class ObjectTemplate;

/// Where one bundle finds the assets of another: the open bundles, and what lives on from those that were unloaded.
/// It also keeps the scenes of the open bundles registered. Main thread only.
class BundleDirectory {
public:
    static BundleDirectory& Instance();

    void Add(std::shared_ptr<BundleContent> bundle);
    void Remove(const BundleContent& bundle);
    void Remember(std::string_view bundle, std::string_view name, Asset& asset);
    /// Of two open bundles with one name, the later counts. Null when no such asset is within reach.
    Ref<Asset> Find(std::string_view bundle, std::string_view name, const ClassInfo& type);

    /// Keeps a template into whose tree a field points. Such fields are handles, which keep nothing alive, and they
    /// are copied into every clone; so the template stays until `ReleaseUnused` finds none of them left.
    void Pin(ObjectTemplate& target);

    /// Destroys the assets that only an open bundle or a needless pin keeps. False when there were none.
    /// What they refer to is let go of at the frame's end, so a later call may find more.
    bool ReleaseUnused();

private:
    bool ReleaseNeedlessPins();

    std::vector<std::shared_ptr<BundleContent>> mOpen;
    /// By the names of bundle and asset, oldest first.
    std::unordered_map<std::string, std::vector<Handle<Asset>>> mMade;
    std::unordered_map<ObjectId, Ref<ObjectTemplate>> mPinned;
};

}  // namespace vyr
