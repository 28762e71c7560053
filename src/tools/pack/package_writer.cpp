#include "tools/pack/package_writer.h"

#include <cstdio>
#include <set>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/number.h"
#include "platform/engine/io/zip_writer.h"
#include "tools/pack/level_packs.h"

namespace vyr::pack {
namespace {

constexpr char kLocalList[] = "/pack/rawpack/local_res.json";
constexpr char kVersionFile[] = "/version/version.txt";
constexpr char kLevelFile[] = "/version/level.txt";

/// False when the file has that content already.
bool WriteIfChanged(const std::string& path, std::string_view content) {
    if (ReadFile(path) == content) return false;
    ReplaceFile(path, content);
    return true;
}

void WriteRemoteLists(const Release& release, const VersionList& all, const std::string& folder) {
    for (const PackedFile& list : release.RemoteLists(all)) WriteIfChanged(folder + '/' + list.path, list.data);
    WriteIfChanged(folder + kVersionFile, std::to_string(release.Version()));
}

/// What clients have, or can get, before an update.
struct Published {
    /// From a package or an update folder.
    static Published In(const std::string& folder) {
        return {ReadVersionList(folder + '/' + RemoteListPath("remote_file")),
                ParseInt(ReadFile(folder + kVersionFile).value_or("")).value_or(0)};
    }
    static Published Before(const UpdateOptions& options) {
        if (FileExists(options.folder + kVersionFile)) return In(options.folder);
        return options.base_package.empty() ? Published{} : In(options.base_package);
    }

    VersionList files;
    int version = 0;
};

[[noreturn]] void RefuseVersion(const Published& before) {
    throw Error("version {0} is out already: an update needs a higher one", before.version);
}

void WriteZipPack(const Release& release, const VersionList& all, const std::string& folder) {
    ZipWriter pack;
    for (const auto& [path, file] : all) {
        if (file.version == release.Version() && FileExists(folder + path)) pack.AddFile(path.substr(1), folder + path);
    }
    pack.Save(folder + '/' + ZipPackPath(release.Version()));
}

}  // namespace

int WritePackage(const Release& release, const std::string& folder) {
    const VersionList earlier = FileExists(folder + kLocalList) ? ReadVersionList(folder + kLocalList) : VersionList();
    VersionList all;
    VersionList packaged;
    std::set<std::string> on_disk;
    int written = 0;
    release.ForEachFile([&](const PackedFile& file) {
        const auto version = FileVersion::Of(file.data, release.Version());
        const bool included = !release.LevelOf('/' + file.path);
        for (const std::string& path : ResourcePaths(file.path)) {
            all[path] = version;
            if (included) packaged[path] = version;
        }
        if (!included) return;
        const PackedFile stored = release.AsPackaged(file);
        on_disk.insert('/' + stored.path);
        written += WriteIfChanged(folder + '/' + stored.path, stored.data);
    });
    for (const auto& [path, version] : earlier) {
        for (const std::string& form : {PackagedPath(path), ScrambledPath(PackagedPath(path))}) {
            if (!on_disk.contains(form) && StaysInside(form)) std::remove((folder + form).c_str());
        }
    }
    WriteIfChanged(folder + kLocalList, ToJson(packaged));
    WriteIfChanged(folder + kLevelFile, std::to_string(release.IsPartial() ? 0 : Release::kFullLevel));
    WriteRemoteLists(release, all, folder);
    return written;
}

int WriteUpdate(const Release& release, const UpdateOptions& options) {
    const Published before = Published::Before(options);
    if (release.Version() < before.version) RefuseVersion(before);
    VersionList all;
    // Held back until all the content has been converted, so that bad content leaves the served files as they are.
    std::vector<PackedFile> to_publish;
    release.ForEachFile([&](const PackedFile& file) {
        const auto version = FileVersion::Of(file.data, release.Version());
        for (const std::string& path : ResourcePaths(file.path)) {
            const auto known = before.files.find(path);
            const bool changed = known == before.files.end() || known->second.md5 != version.md5;
            if (changed && release.Version() == before.version) RefuseVersion(before);
            all[path] = changed ? version : known->second;
            if (changed || (release.LevelOf(path) && !FileExists(options.folder + path)))
                to_publish.push_back({path, file.data});
        }
    });
    for (const PackedFile& file : to_publish) ReplaceFile(options.folder + file.path, file.data);
    if (options.zip) WriteZipPack(release, all, options.folder);
    // A list that is out must not go stale.
    if ((options.zip && release.IsPartial()) || FileExists(options.folder + kLevelPackList))
        WriteLevelPacks(release, all, options.folder);
    WriteRemoteLists(release, all, options.folder);
    return static_cast<int>(to_publish.size());
}

}  // namespace vyr::pack
