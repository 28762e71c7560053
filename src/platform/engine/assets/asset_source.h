#pragma once

#include <string>

#include "platform/base/json_fwd.h"
#include "platform/base/text.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/object/value.h"

namespace vyr {

class BundleContent;
class SceneObject;

/// What one asset is made from.
class AssetSource {
public:
    /// `bundle` is where references are looked up first; it may be null.
    AssetSource(std::string name, Bytes data, Value settings = Value::Record{}, BundleContent* bundle = nullptr);

    const std::string& Name() const { return mName; }
    /// The loader may move it away.
    Bytes& Data() { return mData; }
    /// The asset's "settings" in the manifest: always a record.
    const Value& Settings() const { return mSettings; }

    /// `Data` read as JSON, with the objects in place of the references to them. Throws `Error`.
    Value ReadValue();
    /// The same for a part of it. "$object" paths without an "$asset" begin at `root`.
    /// A reference to what is not there is logged and becomes nil.
    Value ToValue(const Json& json, SceneObject* root = nullptr);

    /// Says that `asset` is the one being made, so that references which lead back to it can be resolved.
    void Announce(Asset& asset);

private:
    friend class BundleContent;

    Value Convert(const Json& json, SceneObject* root, int depth);
    Object* Resolve(const Json& reference, SceneObject* root);
    Ref<Asset> FindAsset(const Json& reference);

    std::string mName;
    Bytes mData;
    Value mSettings;
    BundleContent* mBundle;
    Ref<Asset>* mAnnounced = nullptr;
};

/// Sets the described field that each member of the record names. Throws `Error` for an unknown field or a bad value.
void SetFields(Object& object, const Value& record);

}  // namespace vyr
