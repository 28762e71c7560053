#include "tools/pack/release.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/base/number.h"
#include "platform/base/settings.h"
#include "platform/base/xor_cipher.h"
#include "platform/engine/system/application.h"
#include "tools/pack/material_datas.h"
#include "tools/pack/panel_settings.h"

namespace vyr::pack {
namespace {

constexpr char kDescriptionFile[] = "package.json";
constexpr char kSettingsFile[] = "settings.json";
/// The paths, in lower case, that the packer writes itself: content there would give the lists wrong checksums.
constexpr std::string_view kPackerFiles[] = {"version/version.txt", "version/level.txt", "pack/rawpack/local_res.json",
                                             "control/level_pack.php"};
/// The folders whose files the packer writes, each with the beginning and end of their names.
constexpr std::tuple<std::string_view, std::string_view, std::string_view> kPackerFolders[] = {
    {"version/remote/", "android_", ".json"}, {"zip/", "android_", ".zip"}};

/// Refuses a file that would be packaged where the packer puts its own.
void RefusePackerPath(const std::string& packaged) {
    const std::string path = ToLower(packaged);
    bool taken = std::ranges::count(kPackerFiles, path) > 0;
    for (const auto& [folder, start, end] : kPackerFolders) {
        taken |= path.starts_with(folder) && path.substr(folder.size()).starts_with(start) && path.ends_with(end);
    }
    if (taken) throw Error("would be packaged as \"{0}\", where the packer writes a file of its own", packaged);
}
/// Files that the client reads by these paths, and only as files.
constexpr std::string_view kClientFiles[] = {"platform/platform.lua", "scriptspak/engineconfig.lua",
                                             "scriptspak/engineconfig_debug.lua", "misc/android/panel_setting.lua"};

/// A folder named as one of those leaves the client without the file.
void RefuseFolderNamedAsClientFile(const std::string& folder, const std::string& file) {
    for (const std::string_view name : kClientFiles) {
        if (!ToLower(file).starts_with(std::string(name) + '/')) continue;
        Blaming(folder + '/' + file.substr(0, name.size()),
                [] { throw Error("is a directory, but the client reads it as a file"); });
    }
}

/// The outermost folder of `file` that a converter claims, with its closing "/"; or else the file itself.
std::string UnitOf(const std::string& file) {
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        if (std::string folder = file.substr(0, slash + 1); FileConverter::Find(folder)) return folder;
    }
    return file;
}

}  // namespace

Release::Release(PackContext context, std::optional<int> version) : mContext(std::move(context)) {
    if (mContext.settings_file.empty()) mContext.settings_file = FixedFile(mContext.content_folder, "settings.json");
    // The client will not start with settings that it cannot read, so they are read as it reads them.
    if (FileExists(mContext.settings_file)) {
        Blaming(mContext.settings_file, [&] { Settings::Parse(Source{mContext.settings_file}.Read()); });
    }
    const std::string description = FixedFile(mContext.content_folder, kDescriptionFile);
    if (FileExists(description)) Blaming(description, [&] { ReadDescription(description); });
    mVersion = version.value_or(mVersion);
    if (mVersion < 1) throw Error("the version must be 1 or more");
}

void Release::ReadDescription(const std::string& path) {
    const Json json = ParseJson(Source{path}.Read());
    for (const auto& [key, value] : json.items()) {
        if (key == "version") {
            mVersion = value;
        } else if (key == "levels") {
            for (const auto& [number, prefixes] : value.items()) {
                const int level = ParseInt(number).value_or(0);
                if (level < 1 || level > kFullLevel) throw Error("a level is a number from 1 to {0}", kFullLevel);
                for (const std::string prefix : prefixes) mLevels['/' + ToLower(prefix)] = level;
            }
        } else if (key == "zip_mode") {
            ReadZipMode(value);
        } else {
            throw Error("unknown key \"{0}\"", key);
        }
    }
}

void Release::ReadZipMode(const Json& json) {
    mZipKey = json.at("zip_key");
    if (mZipKey.empty()) throw Error("\"zip_key\" is empty");
    const std::string bundles = Format("/assetbundle/{0}/", Application::kPlatformWord);
    for (const std::string prefix : json.at("bundles")) mScrambled.push_back(bundles + ToLower(prefix));
}

std::optional<int> Release::LevelOf(const std::string& resource_path) const {
    std::optional<int> found;
    for (const auto& [prefix, level] : mLevels) {
        if (ToLower(resource_path).starts_with(prefix)) found = level;  // The longest comes last.
    }
    return found;
}

std::map<int, VersionList> Release::ByLevel(const VersionList& all) const {
    std::map<int, VersionList> levels;
    for (const auto& [path, version] : all) {
        if (const auto level = LevelOf(path)) levels[*level][path] = version;
    }
    return levels;
}

PackedFile Release::AsPackaged(PackedFile file) const {
    file.path = PackagedPath(file.path);
    const std::string path = '/' + ToLower(file.path);
    const auto covers = [&](const std::string& prefix) { return path.starts_with(prefix); };
    if (path.ends_with(".abnd") && std::ranges::any_of(mScrambled, covers)) {
        file.path = ScrambledPath(file.path);
        XorWithKey(file.data, mZipKey);
    }
    return file;
}

void Release::ForEachFile(const std::function<void(const PackedFile&)>& take) const {
    std::set<std::pair<std::string, std::string>> units;  // Each with the folder that holds it.
    for (const std::string& folder : mContext.Folders()) {
        const bool added = folder != mContext.content_folder;
        for (const std::string& file : ListFiles(folder)) {
            RefuseFolderNamedAsClientFile(folder, file);
            const bool described = EqualsIgnoreCase(file, kDescriptionFile) || EqualsIgnoreCase(file, kSettingsFile);
            if (added && described) {
                // Only the content folder's are read: one that was packed from here would go unread, or leave the
                // client with settings that its scripts were not packed for.
                Blaming(folder + '/' + file, [] {
                    throw Error(
                        "is read only from the content folder; the client's settings can also come from --settings");
                });
            }
            if (!described && !file.starts_with('_')) units.emplace(UnitOf(file), folder);
        }
    }
    std::set<std::string> taken;
    MaterialDatas material_datas;
    PanelSettings panel_settings;
    for (const auto& [unit, folder] : units) {
        const std::string name = unit.substr(0, unit.size() - unit.ends_with('/'));
        const Source source{folder + '/' + name, name};
        std::vector<PackedFile> files;
        Blaming(source.path, [&] {
            const auto convert = FileConverter::Find(unit);
            if (convert) {
                files = convert(source, mContext);
            } else {
                // Read before the record is made: a throw from inside its braces is not unwound soundly by g++ 12.
                Bytes content = source.Read();
                files.push_back({name, std::move(content)});
            }
            for (const PackedFile& file : files) {
                const std::string packaged = AsPackaged(PackedFile{file.path, {}}).path;
                RefusePackerPath(packaged);
                if (!taken.insert(packaged).second) throw Error("another file is packaged as \"{0}\" too", packaged);
                material_datas.Note(file);
                panel_settings.Note(file);
            }
        });
        for (const PackedFile& file : files) take(file);
    }
    // The settings that the scripts were packed for, which the client reads from the package.
    if (FileExists(mContext.settings_file)) take({kSettingsFile, Source{mContext.settings_file}.Read()});
    for (const PackedFile& file : material_datas.Bundles()) take(file);
    if (const auto derived = panel_settings.Derive()) take(*derived);
}

std::vector<PackedFile> Release::RemoteLists(const VersionList& all) const {
    Json remain = Json::array();
    for (const auto& [path, version] : all) {
        if (LevelOf(path)) remain.push_back(path);
    }
    std::vector<PackedFile> lists{{RemoteListPath("remote_file"), ToJson(all)},
                                  {RemoteListPath("remain_file"), WriteJson(remain)}};
    for (const auto& [level, list] : ByLevel(all)) {
        if (level != kFullLevel) lists.push_back({RemoteListPath(Format("remote_file_{0}", level)), ToJson(list)});
    }
    return lists;
}

std::string PackagedPath(const std::string& path) {
    if (Contains(path, "PanelSetting.txt")) return path;
    const std::string file = path.substr(path.rfind('/') + 1);
    return ReplaceAll(path, file, ToLower(file));
}

std::string ScrambledPath(const std::string& path) {
    return ReplaceAll(path, ".abnd", ".bytes");
}

std::vector<std::string> ResourcePaths(const std::string& path) {
    std::vector<std::string> paths{'/' + PackagedPath(path)};
    if (PackagedPath(path) != path) paths.push_back('/' + path);
    return paths;
}

std::string ZipPackPath(int version) {
    return Format("zip/{0}_{1}.zip", Application::kPlatformWord, version);
}

std::string RemoteListPath(std::string_view kind) {
    return Format("version/remote/{0}_{1}.json", Application::kPlatformWord, kind);
}

}  // namespace vyr::pack
