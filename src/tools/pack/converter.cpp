#include "tools/pack/converter.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"

namespace vyr::pack {
namespace {

template <class Function>
using Table = std::map<std::string, Function>;

/// The entry of the longest suffix that fits, or null.
template <class Function>
const auto* FindBySuffix(std::string_view name) {
    const std::string lower_name = ToLower(name);
    const typename Table<Function>::value_type* best = nullptr;
    for (const auto& entry : Immortal<Table<Function>>()) {
        if (lower_name.ends_with(entry.first) && (!best || entry.first.size() > best->first.size())) best = &entry;
    }
    return best;
}

/// An error that names its file already.
struct FileError : Error {
    using Error::Error;
};

}  // namespace

Bytes Source::Read() const {
    auto bytes = ReadFile(path);
    if (!bytes) throw Error("cannot be read");
    return std::move(*bytes);
}

AssetConverter::AssetConverter(std::string suffix, Function convert) {
    Immortal<Table<Function>>()[ToLower(suffix)] = std::move(convert);
}

std::vector<PackedAsset> AssetConverter::Convert(Source source) {
    if (const auto* entry = FindBySuffix<Function>(source.name)) {
        source.name.resize(source.name.size() - entry->first.size());
        return entry->second(source);
    }
    return {{std::filesystem::path(source.name).replace_extension().string(), "TextAsset", source.Read()}};
}

FileConverter::FileConverter(std::string suffix, Function convert) {
    Immortal<Table<Function>>()[ToLower(suffix)] = std::move(convert);
}

FileConverter::Function FileConverter::Find(const std::string& name) {
    const auto* entry = FindBySuffix<Function>(name);
    return entry ? entry->second : nullptr;
}

Hook<void(const std::string& line)>& Notice() {
    return Immortal<Hook<void(const std::string& line)>>();
}

std::vector<std::string> PackContext::Folders() const {
    std::vector<std::string> folders{content_folder};
    folders.insert(folders.end(), added_folders.begin(), added_folders.end());
    return folders;
}

std::string PackContext::Locate(const std::string& path) const {
    if (path.starts_with('/')) return path;
    for (const std::string& folder : Folders()) {
        if (FileExists(folder + '/' + path)) return folder + '/' + path;
    }
    return content_folder + '/' + path;
}

void Blaming(const std::string& file, const std::function<void()>& step) {
    try {
        step();
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& failure) {
        throw FileError("{0}: {1}", file, failure.what());
    }
}

std::vector<std::string> ListFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    if (!FolderExists(folder)) throw FileError("{0}: no such folder", folder);
    std::vector<std::string> files;
    Blaming(folder, [&] {
        for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink), end;
             it != end; ++it) {
            if (it->path().filename().string().starts_with('.')) {
                it.disable_recursion_pending();
            } else if (!it->is_directory()) {
                files.push_back(it->path().lexically_relative(folder).string());
            }
        }
    });
    std::ranges::sort(files);
    return files;
}

}  // namespace vyr::pack
