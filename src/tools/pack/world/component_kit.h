#pragma once

#include "tools/pack/converter.h"

namespace vyr::pack {

/// The folder, among the bundles, whose sub-folders are the kits.
inline constexpr char kKitsFolder[] = "components/";

/// A bundle of the package, by its path below the platform's bundle folder.
PackedFile BundleFile(const std::string& name, std::vector<PackedAsset> assets);
/// Null when there is none of that name and class.
const PackedAsset* FindAsset(const std::vector<PackedAsset>& assets, std::string_view name, std::string_view type);

/// The models and materials that scenes are built from; to the client, one "component type".
struct ComponentKit {
    /// From the kit's folder. Throws `Error`.
    ComponentKit(const Source& folder, const PackContext& context);
    /// The kit of that name, in whichever of the content folders has it. Throws `Error`.
    static ComponentKit Named(const std::string& name, const PackContext& context);

    /// Meshes, each with a template of its name.
    std::vector<PackedAsset> models;
    std::vector<PackedAsset> pictures;
    /// Texts that describe the materials.
    std::vector<PackedAsset> materials;
};

}  // namespace vyr::pack
