#include <optional>
#include <set>
#include <string>
#include <utility>

#include "client/core/script/lua_loader.h"
#include "foundation/common/util.h"
#include "online/update/diff_file_list.h"
#include "online/update/http_parser.h"
#include "online/update/version_list.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/json.h"
#include "platform/base/md5.h"
#include "platform/base/number.h"
#include "platform/base/settings.h"
#include "platform/engine/assets/bundle_content.h"
#include "platform/engine/io/zip_reader.h"
#include "tools/pack/level_packs.h"
#include "tools/pack/package_writer.h"
#include "tools/serve/update_reply.h"

namespace vyr::pack {
namespace {

// A package or a served folder is read back here as the client and the development server read it, through their
// own code: the lists, the checksums and sizes of the files that they name, the bundles, the settings.

constexpr char kLocalList[] = "pack/rawpack/local_res.json";
constexpr char kSettingsFile[] = "settings.json";

/// Names a file of the output, as the user knows it.
struct Where {
    const ReadBack& output;

    std::string operator()(const std::string& path) const {
        return output.output + '/' + (path.starts_with('/') ? path.substr(1) : path);
    }
    Bytes Read(const std::string& path) const {
        std::optional<Bytes> content = ReadFile(output.folder + '/' + (path.starts_with('/') ? path.substr(1) : path));
        if (!content) throw Error("{0}: is missing from what was written", (*this)(path));
        return std::move(*content);
    }
    Json ReadJson(const std::string& path) const {
        Json json;
        Blaming((*this)(path), [&] { json = ParseJson(Read(path)); });
        return json;
    }
};

void CheckVersionFile(const Where& where, const std::string& path, std::optional<int> expected) {
    const std::optional<int> version = ParseInt(where.Read(path));
    if (!version || (expected && *version != *expected))
        throw Error("{0}: does not read back as version {1}", where(path), expected.value_or(0));
}

/// Throws unless `content` is what `entry` says of the file at `path`.
void CheckEntry(const Where& where, const std::string& path, std::string_view content, const DataInfo& entry) {
    if (static_cast<int64_t>(content.size()) != entry.size) {
        throw Error("{0}: reads back with {1} bytes, but the list says {2}", where(path), content.size(), entry.size);
    }
    if (const std::string md5 = Md5().Add(content).FinishAsHex(); md5 != entry.md5)
        throw Error("{0}: reads back with the md5 {1}, but the list says {2}", where(path), md5, entry.md5);
}

/// `resource` is the path by which the client asks for the file, and `place` where it is.
void CheckBundle(const Where& where, const std::string& resource, const std::string& place, Bytes content) {
    if (!ToLower(resource).ends_with(".abnd")) return;
    try {
        const BundleContent bundle(ZipReader::FromMemory(std::move(content)));
    } catch (const std::exception& failure) {
        throw Error("{0}: does not open as a bundle: {1}", where(place), failure.what());
    }
}

/// Throws unless the script package reads as the client reads it, deciphered with `seed`: a package that its client
/// cannot read leaves it on its loading screen.
void CheckScriptPackage(const Where& where, const std::string& place, Bytes content, uint32_t seed) {
    if (!place.starts_with("/scriptspak/") || !place.ends_with(".pak")) return;
    const uint32_t current = std::exchange(Settings::Current().script_package_seed, seed);
    LuaLoader loader;
    const bool read = loader.ParsePackageFile(std::move(content));
    Settings::Current().script_package_seed = current;
    if (!read) throw Error("{0}: does not read as a script package with the package's seed {1}", where(place), seed);
}

void CheckPackage(const ReadBack& output) {
    const Where where{output};
    CheckVersionFile(where, "version/version.txt", output.release.Version());
    CheckVersionFile(where, "version/level.txt", std::nullopt);
    uint32_t seed = Settings().script_package_seed;
    if (FileExists(output.folder + '/' + kSettingsFile))
        Blaming(where(kSettingsFile), [&] { seed = Settings::Parse(where.Read(kSettingsFile)).script_package_seed; });
    const vyr::VersionList local(where.ReadJson(kLocalList));
    // The list names each file by every path that the client may ask for it by.
    std::set<std::string> read;
    for (const auto& [path, entry] : local.Entries()) {
        // Where the client finds it, and as what: a scrambled bundle is scrambled again to be read.
        const PackedFile stored = output.release.AsPackaged(PackedFile{path.substr(1), {}});
        const std::string place = '/' + stored.path;
        Bytes content = where.Read(place);
        if (stored.path != PackagedPath(path.substr(1)))
            content = output.release.AsPackaged(PackedFile{path.substr(1), std::move(content)}).data;
        CheckEntry(where, place, content, entry);
        if (!read.insert(place).second) continue;
        CheckScriptPackage(where, place, content, seed);
        CheckBundle(where, path, place, std::move(content));
    }
    for (const char* kind : {"remote_file", "remain_file"}) (void)where.ReadJson(RemoteListPath(kind));
    (void)vyr::VersionList::FromServer(where.ReadJson(RemoteListPath("remote_file")));
}

/// Throws unless the archive at `path` opens, and holds the files `expected`, each as the list `remote` says, as the
/// client's unzipping reads and checks them. An archive that lacks one leaves the client without it.
void CheckArchive(const Where& where, const std::string& path, Bytes content, const vyr::VersionList& remote,
                  const std::set<std::string>& expected) {
    std::optional<ZipReader> zip;
    Blaming(where(path), [&] { zip.emplace(ZipReader::FromMemory(std::move(content))); });
    std::set<std::string> held;
    for (const ZipEntry& entry : zip->Entries()) {
        if (!entry.is_file) continue;
        const std::string name = Util::NormalizePath(entry.name);
        std::string md5;
        Blaming(where(path), [&] {
            Md5 digest;
            std::vector<char> buffer(1 << 16);
            zip->Stream(entry, buffer, [&](std::string_view piece) { digest.Add(piece); });
            md5 = digest.FinishAsHex();
        });
        if (!remote.Entries().contains(name) || !EqualsIgnoreCase(md5, remote[name].md5)) {
            throw Error("{0}: holds {1} with the md5 {2}, but the list says {3}", where(path), name, md5,
                        remote[name].md5);
        }
        held.insert(name);
    }
    for (const std::string& name : expected) {
        if (!held.contains(name)) throw Error("{0}: lacks {1}", where(path), name);
    }
}

/// Each file that the server offers in `reply` is there, whole.
void CheckOffered(const Where& where, const std::string& reply, const Release& release, const vyr::VersionList& remote,
                  const std::set<std::string>& changed, std::set<std::string>& read) {
    const DiffFileList offered =
        DiffFileList::FromJson(ParseJson(HTTPParser::ParseKorvaneJson(reply)).at("diff_file_list"));
    for (const auto& [path, entry] : offered.list) {
        if (!read.insert(path).second) continue;
        Bytes content = where.Read(path);
        CheckEntry(where, path, content, *entry);
        if (offered.file_type == FileType::ZipFile && path == '/' + ZipPackPath(release.Version())) {
            CheckArchive(where, path, std::move(content), remote, changed);
        } else if (offered.file_type == FileType::ZipFile) {
            // An earlier version's archive, as an earlier run wrote it: the client skips its entries that are stale.
            Blaming(where(path), [&] { (void)ZipReader::FromMemory(std::move(content)); });
        } else {
            CheckBundle(where, path, path, std::move(content));
        }
    }
}

void CheckUpdate(const ReadBack& output) {
    const Where where{output};
    CheckVersionFile(where, "version/version.txt", output.release.Version());
    const vyr::VersionList remote = vyr::VersionList::FromServer(where.ReadJson(RemoteListPath("remote_file")));
    // What a file of the list reads back as, wherever the folder has it.
    for (const auto& [path, entry] : remote.Entries()) {
        if (!FileExists(output.folder + path)) continue;
        CheckEntry(where, path, where.Read(path), entry);
    }
    // The archive of a version holds what changed in it.
    std::set<std::string> changed;
    for (const auto& [path, entry] : remote.Entries()) {
        if (entry.version == output.release.Version() && FileExists(output.folder + path)) changed.insert(path);
    }
    // What the server offers to a client of the version before, with every level and with none.
    std::set<std::string> read;
    for (const int level : {0, Release::kFullLevel}) {
        std::string reply;
        Blaming(output.output, [&] {
            reply = serve::UpdateReply(output.folder, "http://localhost", {output.version_before, level});
        });
        CheckOffered(where, reply, output.release, remote, changed, read);
    }
    if (FileExists(output.folder + kLevelPackList)) {
        // Each level's archive holds the files of that level.
        VersionList all;
        for (const auto& [path, entry] : remote.Entries())
            all[path] = {entry.md5, entry.version, static_cast<uint64_t>(entry.size)};
        const std::map<int, VersionList> levels = output.release.ByLevel(all);
        for (const Json& pack : where.ReadJson(kLevelPackList)) {
            std::set<std::string> expected;
            Blaming(where(kLevelPackList), [&] {
                if (const auto level = levels.find(pack.at("level").get<int>()); level != levels.end()) {
                    for (const auto& [path, file] : level->second) expected.insert(path);
                }
            });
            for (const auto& [path, entry] : pack.at("list").items()) {
                Bytes content = where.Read(path);
                if (Md5().Add(content).FinishAsHex() != entry.at("md5"))
                    throw Error("{0}: reads back with another md5 than {1} says", where(path), where(kLevelPackList));
                CheckArchive(where, path, std::move(content), remote, expected);
            }
        }
    }
}

void ReadBackAsTheirReadersDo(const ReadBack& output) {
    if (output.kind == ReadBack::Kind::kPackage) {
        CheckPackage(output);
    } else {
        CheckUpdate(output);
    }
}

[[maybe_unused]] const bool kReadingBack = (ReadingBack() = ReadBackAsTheirReadersDo, true);

}  // namespace
}  // namespace vyr::pack
