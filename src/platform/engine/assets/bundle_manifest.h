#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

/// The table of contents of a bundle, which the packer writes and the engine reads.
struct BundleManifest {
    /// Its name in the archive.
    static constexpr char kEntry[] = "manifest.json";
    /// Raised whenever old bundles stop being readable.
    static constexpr int kFormat = 1;

    struct AssetEntry {
        std::string name;
        /// The name of the asset's class.
        std::string type;
        /// The archive entry that holds its data.
        std::string entry;
        /// A JSON object; empty for none.
        std::string settings;
    };

    struct SceneEntry {
        /// Its file name without the extension is the scene's name.
        std::string path;
        std::string entry;

        std::string SceneName() const;
    };

    /// Throws `Error`.
    static BundleManifest Parse(std::string_view json);
    std::string ToJson() const;

    std::string name;
    std::vector<AssetEntry> assets;
    /// An index into `assets`.
    std::optional<size_t> main;
    std::vector<SceneEntry> scenes;
};

}  // namespace vyr
