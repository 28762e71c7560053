#pragma once

#include <utility>
#include <vector>

#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/resources.h"
#include "support/temp_folder.h"
#include "tools/pack/bundle_writer.h"
#include "tools/pack/package_writer.h"

// Fixtures made by the real packer, from sources such as docs/content.md describes. Bad content throws `Error`.

namespace vyr {

/// Paths with their contents.
using ContentFiles = std::vector<std::pair<std::string, Bytes>>;

/// A content folder.
///
///     TestContent({{"assetbundle/android/gui/login.abnd/login.object.json", R"({"layer": "UI"})"},
///                  {"misc/hello.txt", "hi"}}).Install(folders.package.Path());
class TestContent {
public:
    TestContent() = default;
    TestContent(std::initializer_list<ContentFiles::value_type> files) { Add(files); }
    explicit TestContent(const ContentFiles& files) { Add(files); }

    /// Adds or replaces files, each below `prefix`.
    TestContent& Add(const ContentFiles& files, const std::string& prefix = "") {
        for (const auto& [path, content] : files) mFolder.Write(prefix + path, content);
        return *this;
    }
    /// The sources of a bundle such as "gui/login.abnd", in the platform's bundle folder.
    TestContent& AddBundle(const std::string& name, const ContentFiles& files) {
        MakeFolders(mFolder.Path("assetbundle/android/" + name));
        return Add(files, "assetbundle/android/" + name + "/");
    }

    const std::string& Path() const { return mFolder.Path(); }
    pack::Release Release(std::optional<int> version = std::nullopt) const { return pack::Release({Path()}, version); }

    /// Writes the package, with its version lists, and takes its built-in resources.
    void Install(const std::string& package_folder, std::optional<int> version = std::nullopt) const {
        pack::WritePackage(Release(version), package_folder);
        Resources::Mount(package_folder);
    }

private:
    TempFolder mFolder;
};

/// The bytes of the bundle whose folder holds `files`: `PackBundle({{"hello.txt", "hi"}})`.
inline Bytes PackBundle(const ContentFiles& files, const std::string& name = "test.abnd") {
    const TestContent content(files);
    return pack::PackBundleFolder({content.Path(), name}, {content.Path()});
}

inline std::shared_ptr<AssetBundle> OpenBundle(const ContentFiles& files, const std::string& name = "test.abnd") {
    return AssetBundle::OpenMemory(PackBundle(files, name));
}

}  // namespace vyr
