#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"
#include "tools/pack/converter.h"
#include "tools/pack/version_list.h"

namespace vyr::pack {

/// One version of a game, as its content folder describes it. Whatever fails throws `Error`, which names the file.
class Release {
public:
    /// The resource level of an installation that lacks nothing.
    static constexpr int kFullLevel = 40;

    /// `version` overrides the one in the folder's "package.json".
    explicit Release(PackContext context, std::optional<int> version = std::nullopt);

    int Version() const { return mVersion; }
    /// Whether some files are left out of the package, to be fetched later.
    bool IsPartial() const { return !mLevels.empty(); }
    /// The level of a file that is left out of the package; nothing for any other.
    std::optional<int> LevelOf(const std::string& resource_path) const;
    /// Those of the files that are left out of the package.
    std::map<int, VersionList> ByLevel(const VersionList& all) const;
    /// The file as the package holds it: under its packaged path, and scrambled if it is one of zip mode's bundles.
    PackedFile AsPackaged(PackedFile file) const;

    /// Converts the content, and hands over one file at a time, in a fixed order.
    void ForEachFile(const std::function<void(const PackedFile&)>& take) const;
    /// The lists that tell a client what the server has, given all files of the release.
    std::vector<PackedFile> RemoteLists(const VersionList& all) const;

private:
    void ReadDescription(const std::string& path);
    void ReadZipMode(const Json& json);

    PackContext mContext;
    int mVersion = 1;
    /// From the beginning of a resource path to a level.
    std::map<std::string, int> mLevels;
    // Zip mode's key, and the beginnings of the resource paths of its bundles.
    std::string mZipKey;
    std::vector<std::string> mScrambled;
};

/// The name under which the client looks for a file in its package: the last part is in lower case.
std::string PackagedPath(const std::string& path);
/// The name that a bundle has in the package when it is scrambled.
std::string ScrambledPath(const std::string& path);
/// The resource paths by which the client asks for a file's version. Bundle loads lower the case first and other reads
/// do not, so a name with capitals has two.
std::vector<std::string> ResourcePaths(const std::string& path);
/// Such as "version/remote/android_remote_file.json" for "remote_file".
std::string RemoteListPath(std::string_view kind);
/// Where an update folder has the files that changed in `version`, as one archive.
std::string ZipPackPath(int version);

}  // namespace vyr::pack
