#pragma once

#include <functional>
#include <span>

namespace vyr {

struct DependentWWWAssetLoader;

/// Effects share their materials and textures, each of which has a bundle of its own. A material comes bare from its
/// bundle, and gets its shader, values and textures from its description in the material manager's pool "Effect".
class FxMaterials {
public:
    /// Calls `then` once the descriptions are there, loading them if need be; never, if that load fails.
    static void WithDescriptions(std::function<void()> then);
    /// Completes the materials among an effect's loaded dependencies, whose first parameters are their file names.
    /// One without a description stays as it came.
    static void Build(std::span<const DependentWWWAssetLoader> dependencies);
};

}  // namespace vyr
