#include "tools/serve/update_reply.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "online/update/http_parser.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/base/number.h"
#include "tools/pack/release.h"
#include "tools/pack/version_list.h"

namespace vyr::serve {
namespace {

using pack::FileVersion;
using pack::VersionList;
/// In the order in which the client is to take them.
using Downloads = std::vector<std::pair<std::string, FileVersion>>;

Bytes Read(const std::string& path) {
    std::optional<Bytes> content = ReadFile(path);
    if (!content) throw Error("cannot read {0}", path);
    return std::move(*content);
}

std::string ListPath(std::string_view kind) {
    return '/' + pack::RemoteListPath(kind);
}

/// The files that a client of `level` goes without.
std::set<std::string> FilesAboveLevel(const std::string& folder, int level) {
    if (level >= pack::Release::kFullLevel) return {};
    std::set<std::string> files = ParseJson(Read(folder + ListPath("remain_file")));
    for (int installed = 1; installed <= level; ++installed) {
        const std::string list = folder + ListPath(Format("remote_file_{0}", installed));
        if (!FileExists(list)) continue;
        for (const auto& [path, file] : pack::ReadVersionList(list)) files.erase(path);
    }
    return files;
}

/// Newest first: the client then skips the stale entries of older packs, which would fail their checksums.
/// Empty when one is missing, unless `what_there_is`: then those that there are.
Downloads ZipPacks(const std::string& folder, const VersionList& changed, bool what_there_is) {
    std::set<int, std::greater<>> versions;
    for (const auto& [path, file] : changed) versions.insert(file.version);
    Downloads packs;
    for (const int version : versions) {
        const std::string path = '/' + pack::ZipPackPath(version);
        const std::optional<Bytes> content = ReadFile(folder + path);
        if (!content && what_there_is) continue;
        if (!content) return {};
        packs.emplace_back(path, FileVersion::Of(*content, version));
    }
    return packs;
}

Json DiffFileList(const Downloads& downloads, bool zipped) {
    Json::object_t list;
    uint64_t size = 0;
    for (const auto& [path, file] : downloads) {
        list.emplace_back(path,
                          Json{{"priority", 0}, {"md5", file.md5}, {"version", file.version}, {"size", file.size}});
        size += file.size;
    }
    return {{"list", std::move(list)}, {"size", size}, {"file_type", zipped ? 1 : 0}};
}

std::string Frame(const Json& json, std::string_view lua) {
    return Format("{0}{1}{2}\n{3}{4}{5}\n", HTTPParser::kJsonStart, WriteJson(json), HTTPParser::kJsonEnd,
                  HTTPParser::kLuaStart, lua, HTTPParser::kLuaEnd);
}

}  // namespace

int PublishedVersion(const std::string& folder) {
    const std::optional<int> version = ParseInt(ReadFile(folder + "/version/version.txt").value_or(""));
    if (!version) throw Error("{0} holds neither an update nor a package: it has no version/version.txt", folder);
    return *version;
}

namespace {

/// From a folder that does not change while it is read.
std::string ReplyFrom(const std::string& folder, const std::string& root_url, const ClientState& client,
                      const ReplyOptions& options) {
    const int version = PublishedVersion(folder);
    const FileVersion remote_list = FileVersion::Of(Read(folder + ListPath("remote_file")), version);
    const FileVersion remain_list = FileVersion::Of(Read(folder + ListPath("remain_file")), version);
    VersionList changed = pack::ReadVersionList(folder + ListPath("remote_file"));
    // After the folder went back to an earlier version, the client may hold any file at a version that was withdrawn.
    // It is offered every file that the folder has, and keeps those that it holds at the listed version.
    const bool rolled_back = client.version > version;
    // Without single files, it is offered the packs of every version that the list names.
    std::erase_if(changed, [&](const auto& entry) {
        if (rolled_back && options.zip_only) return false;
        return rolled_back ? !FileExists(folder + entry.first) : entry.second.version <= client.version;
    });

    Downloads downloads = rolled_back && !options.zip_only ? Downloads() : ZipPacks(folder, changed, options.zip_only);
    const bool zipped = options.zip_only || !downloads.empty();
    if (!zipped && client.version != version) {
        for (const std::string& path : FilesAboveLevel(folder, client.level)) changed.erase(path);
        downloads.assign(changed.begin(), changed.end());
        // A client adds the lists only to a download that has other files, but needs them in any case.
        downloads.emplace_back(ListPath("remote_file"), remote_list);
        downloads.emplace_back(ListPath("remain_file"), remain_list);
    }

    Json json = {{"status", 0}, {"zip_mode", zipped ? 1 : 0}, {"diff_file_list", DiffFileList(downloads, zipped)}};
    if (options.list_checksums) {
        json.update({{"remote_file_md5", remote_list.md5},
                     {"remote_file_size", remote_list.size},
                     {"remain_file_md5", remain_list.md5},
                     {"remain_file_size", remain_list.size}});
    }
    // No URL rewriting, so that any static web server can serve the files too.
    return Frame(json, Format("MobileTable = {{res_root = {0}, res_root_bak = {0}, remote_version = {1}, "
                              "force_update = 0, open_urlrewrite = 0, open_dllupdate = 0}}",
                              WriteJson(root_url), version));
}

}  // namespace

std::string UpdateReply(const std::string& folder, const std::string& root_url, const ClientState& client,
                        const ReplyOptions& options) {
    // A run of vyrpack puts a new folder in the old one's place in one step. The reply is made from the one that was
    // there when it began, reached by a descriptor, so that it never mixes the lists of two versions. When that one
    // is removed meanwhile, the reply is made again, from the new one.
    constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return ReplyFrom(folder, root_url, client, options);  // Which says what is wrong with it.
        const std::string held = Format("/proc/self/fd/{0}", descriptor);
        try {
            std::string reply = ReplyFrom(held, root_url, client, options);
            close(descriptor);
            return reply;
        } catch (const std::exception& failure) {
            close(descriptor);
            if (attempt == kTries) throw Error("{0}", ReplaceAll(failure.what(), held, folder));
        }
    }
}

bool Hosts(const ReplyOptions& options, std::string_view path) {
    if (!options.zip_only) return true;
    // Clients put a slash between the root and a path that begins with one.
    while (path.starts_with("//")) path.remove_prefix(1);
    const std::string pack = '/' + pack::ZipPackPath(0);
    const std::string_view pack_folder = std::string_view(pack).substr(0, pack.rfind('/') + 1);
    return path.starts_with(pack_folder) || path == ListPath("remote_file") || path == ListPath("remain_file");
}

std::string RefusalReply(Refusal reason) {
    return Frame({{"status", static_cast<int>(reason)}, {"zip_mode", 0}, {"diff_file_list", Json::object()}}, "");
}

}  // namespace vyr::serve
