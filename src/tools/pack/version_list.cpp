/*
 * Turns a version list into JSON text and back, as an object with one member per path that holds
 * "md5", "version" and "size".
 */
#include "tools/pack/version_list.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/md5.h"
#include "tools/pack/converter.h"

namespace vyr::pack {

FileVersion FileVersion::Of(std::string_view content, int version) {
    return {Md5().Add(content).FinishAsHex(), version, content.size()};
}

VersionList ReadVersionList(const std::string& path) {
    VersionList list;
    // Reading, parsing and taking the members out all run inside `Blaming`, so a failure in any of
    // them is reported against this path.
    Blaming(path, [&] {
        const Json json = ParseJson(Source{path}.Read());
        for (const auto& [file, entry] : json.items())
            list[file] = {entry.at("md5"), entry.at("version"), entry.at("size")};
    });
    return list;
}

std::string ToJson(const VersionList& list) {
    Json json = Json::object();
    // Appended directly: inserting would search all members each time.
    auto& members = json.get_ref<Json::object_t&>();
    members.reserve(list.size());
    // The map yields its paths sorted and without duplicates, so appending cannot give one key
    // twice.
    for (const auto& [file, entry] : list) {
        members.emplace_back(file, Json{{"md5", entry.md5}, {"version", entry.version}, {"size", entry.size}});
    }
    return WriteJson(json);
}

}  // namespace vyr::pack
