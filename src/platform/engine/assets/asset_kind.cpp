/*
 * Chooses how an asset of a class is made: by the loader registered for exactly that class, or
 * else as a record filled from JSON. Either way a null result becomes an error.
 */
#include "platform/engine/assets/asset_kind.h"

#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/engine/object/class_info.h"

namespace vyr {
namespace {

struct Kind {
    AssetKind::Loader load;
    AssetKind::Naming naming;
};
using Kinds = std::unordered_map<const ClassInfo*, Kind>;

Ref<Asset> LoadRecord(const ClassInfo& type, AssetSource& source) {
    Ref<Asset> record = type.NewAsset();
    if (!record) throw Error("a {0} cannot be stored in a bundle", type.Name());
    // Announced before its fields are read, so that a field may refer back to this very record.
    source.Announce(*record);
    SetFields(*record, source.ReadValue());
    return record;
}

}  // namespace

AssetKind::AssetKind(const ClassInfo& type, Loader loader, Naming naming) {
    // Keyed by the class's address; registering a class again replaces its earlier entry.
    Immortal<Kinds>()[&type] = {loader, naming};
}

Ref<Asset> AssetKind::Load(const ClassInfo& type, AssetSource& source) {
    const auto kind = Immortal<Kinds>().find(&type);
    const bool is_record = kind == Immortal<Kinds>().end();
    Ref<Asset> asset = is_record ? LoadRecord(type, source) : kind->second.load(source);
    if (!asset) throw Error("the data is not a {0}", type.Name());
    if (is_record || kind->second.naming == Naming::Listed) asset->SetName(source.Name());
    return asset;
}

}  // namespace vyr
