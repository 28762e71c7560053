#pragma once

#include "tools/pack/converter.h"

namespace vyr::pack {

/// What other bundles call the one at this path of the package.
std::string BundleName(const std::string& path);

/// The bytes of a bundle that lists `assets` in this order, the first as its main asset. Other bundles refer to it by
/// `name`. Throws `Error` when two assets agree in name and class.
Bytes WriteBundle(const std::string& name, std::vector<PackedAsset> assets);

/// The assets of a folder that is laid out as a bundle's, in the bundle's order. Throws `Error`.
std::vector<PackedAsset> ConvertBundleFolder(const Source& folder, const PackContext& context);
/// The bundle of a folder whose name ends in ".abnd". Throws `Error`.
Bytes PackBundleFolder(const Source& folder, const PackContext& context);
/// The same for a bundle of the content, which also throws for a folder without assets.
Bytes PackContentBundle(const Source& folder, const PackContext& context);

}  // namespace vyr::pack
