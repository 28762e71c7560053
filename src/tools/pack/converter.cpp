#include "tools/pack/converter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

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

/// Why opening or reading a file fails, tried again.
std::string WhyReadingFails(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0) return SystemReason(errno);
    char byte = 0;
    const bool fails = read(file, &byte, 1) < 0;
    const int code = errno;
    close(file);
    return fails ? SystemReason(code) : "it changed while it was read";
}

}  // namespace

Bytes Source::Read() const {
    auto bytes = ReadFile(path);
    if (!bytes) throw Error("{0}", WhyUnreadable(path));
    return std::move(*bytes);
}

std::string SystemReason(int code) {
    std::string reason = std::generic_category().message(code);
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason;
}

std::string WhyUnreadable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return "is a directory, not a file";
    if (error == std::errc::too_many_symbolic_link_levels) return "is a symlink that loops";
    if (!fs::exists(status)) return "cannot be read: there is no such file";
    return "cannot be read: " + WhyReadingFails(path);
}

std::string FixedFile(const std::string& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (EqualsIgnoreCase(entry.path().filename().string(), name)) found.push_back(entry.path().filename().string());
    }
    if (found.empty()) return Format("{0}/{1}", folder, name);
    std::ranges::sort(found);
    const std::string path = folder + '/' + found[0];
    if (found.size() > 1) {
        throw FileError("{0}: {1} is there too, and only one {2} is read, in any case", path, found[1], name);
    }
    if (FolderExists(path)) throw FileError("{0}: is a directory, but {1} is read as a file", path, name);
    return path;
}

AssetConverter::AssetConverter(std::string suffix, Function convert) {
    Immortal<Table<Function>>()[ToLower(suffix)] = std::move(convert);
}

std::vector<PackedAsset> AssetConverter::Convert(Source source) {
    if (const auto* entry = FindBySuffix<Function>(source.name)) {
        source.name.resize(source.name.size() - entry->first.size());
        return entry->second(source);
    }
    Bytes content = source.Read();
    return {{std::filesystem::path(source.name).replace_extension().string(), "TextAsset", std::move(content)}};
}

FileConverter::FileConverter(std::string suffix, Function convert) {
    Immortal<Table<Function>>()[ToLower(suffix)] = std::move(convert);
}

FileConverter::Function FileConverter::Find(const std::string& name) {
    const auto* entry = FindBySuffix<Function>(name);
    return entry ? entry->second : nullptr;
}

Hook<void(Told kind, const std::string& line)>& Telling() {
    return Immortal<Hook<void(Told kind, const std::string& line)>>();
}

void Tell(Told kind, const std::string& file, const std::string& message) {
    const std::string line = Format("{0}: {1}", file, message);
    if (Telling()) {
        Telling()(kind, line);
    } else if (kind == Told::kWarning) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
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

namespace {

namespace fs = std::filesystem;

/// Whether a symlink to a folder leads to a folder that holds it, or to one above that, on its way down from `top`:
/// through other symlinks too, as two that lead to each other's folders do.
bool LoopsBack(const fs::path& link, const fs::path& top) {
    std::error_code error;
    const fs::path target = fs::canonical(link, error);
    if (error) return false;
    for (fs::path holder = link.parent_path(); !holder.empty(); holder = holder.parent_path()) {
        const fs::path inside = fs::canonical(holder, error).lexically_relative(target);
        if (!error && !inside.empty() && *inside.begin() != "..") return true;
        if (holder == top || holder == holder.parent_path()) break;
    }
    return false;
}

/// Why the folder cannot be listed, which the walk through it would report without its name.
std::error_code OpeningFails(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator(folder, error);
    return error;
}

/// Whether a folder holds something hidden by a leading ".".
bool HoldsHidden(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().filename().string().starts_with('.')) return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& folder) {
    if (!FolderExists(folder)) throw FileError("{0}: no such folder", folder);
    std::vector<std::string> files;
    // Folders with a "." in their names, which say that they are files or such folders as bundles.
    std::vector<fs::path> named_like_files;
    Blaming(folder, [&] {
        try {
            for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink), end;
                 it != end; ++it) {
                const fs::path& path = it->path();
                std::error_code unknown;  // An entry that cannot be looked at is a file that fails to be read.
                if (path.filename().string().starts_with('.')) {
                    it.disable_recursion_pending();
                } else if (!it->is_directory(unknown)) {
                    files.push_back(path.lexically_relative(folder).string());
                } else if (it->is_symlink() && LoopsBack(path, folder)) {
                    throw FileError("{0}: is a symlink that loops back to a folder that holds it", path.string());
                } else if (const std::error_code closed = OpeningFails(path)) {
                    throw FileError("{0}: cannot be opened: {1}", path.string(), SystemReason(closed.value()));
                } else if (Contains(path.filename().string(), ".")) {
                    named_like_files.push_back(path);
                }
            }
        } catch (const fs::filesystem_error& failure) {
            // Its paths may be long: the code says enough.
            throw Error("{0}", failure.code().message());
        }
    });
    std::ranges::sort(files);
    // Such a folder that yields no file is a mistake: a file's name given to a folder, or a bundle left empty. The
    // deepest is named, which comes last.
    for (auto path = named_like_files.rbegin(); path != named_like_files.rend(); ++path) {
        const std::string inside = path->lexically_relative(folder).string() + '/';
        const auto next = std::ranges::lower_bound(files, inside);
        if (next != files.end() && next->starts_with(inside)) continue;
        throw FileError("{0}: is a directory without a file to pack{1}", path->string(),
                        HoldsHidden(*path) ? " (names that begin with \".\" are left out)" : "");
    }
    return files;
}

}  // namespace vyr::pack
