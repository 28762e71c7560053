#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "tools/pack/converter.h"

namespace vyr::pack {

/// Works out "PanelSetting.txt", which tells the client the atlases and icons that each window waits for, from the
/// names in the windows' own templates.
class PanelSettings {
public:
    /// Takes note of one file of the release. Throws `Error`.
    void Note(const PackedFile& file);
    /// Nothing for content that brings its own, or has neither windows nor scripts. Throws `Error` when a window names
    /// an atlas or icon folder that has no bundle, since it would never appear.
    std::optional<PackedFile> Derive() const;

private:
    /// The number of its kind in the file, and its name.
    using Dependency = std::pair<int, std::string>;
    struct Layout {
        std::string path;
        std::set<Dependency> dependencies;
    };

    std::map<std::string, Layout> mLayouts;
    std::set<std::string> mPaths;
    bool mHasScripts = false;
};

}  // namespace vyr::pack
