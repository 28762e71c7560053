#pragma once

#include "platform/engine/assets/asset_source.h"

namespace vyr {

/// Teaches bundles to make the assets of one class from their bytes. One line in a source file registers it:
///
///     const AssetKind kClipKind(AudioClip::StaticClass(), [](AssetSource& source) -> Ref<Asset> { ... });
///
/// A class without a kind is a data record: it is made by its default constructor, and its described fields are set
/// from JSON.
class AssetKind {
public:
    /// Throws `Error` for bad data. The bundle names the asset.
    using Loader = Ref<Asset> (*)(AssetSource& source);

    AssetKind(const ClassInfo& type, Loader loader);

    /// Never null: throws `Error` instead.
    static Ref<Asset> Load(const ClassInfo& type, AssetSource& source);
};

}  // namespace vyr
