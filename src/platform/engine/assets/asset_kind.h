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
    /// Throws `Error` for bad data.
    using Loader = Ref<Asset> (*)(AssetSource& source);

    /// Whether an asset takes the name that its bundle lists it under, or keeps the one that its loader gave it.
    enum class Naming { Listed, Own };

    AssetKind(const ClassInfo& type, Loader loader, Naming naming = Naming::Listed);

    /// Never null: throws `Error` instead.
    static Ref<Asset> Load(const ClassInfo& type, AssetSource& source);
};

}  // namespace vyr
