#include "tools/pack/level_packs.h"

#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/engine/system/application.h"

namespace vyr::pack {
namespace {

constexpr size_t kNameDigits = 12;

/// Returns the pack's element of the list.
Json WriteLevelPack(int level, const VersionList& files, const std::string& folder) {
    const std::string digest = FileVersion::Of(ToJson(files), 0).md5.substr(0, kNameDigits);
    const std::string path = Format("/zip/{0}_level{1}_{2}.zip", Application::kPlatformWord, level, digest);
    if (!FileExists(folder + path)) {
        ZipWriter pack;
        for (const auto& [name, file] : files) pack.AddFile(name.substr(1), folder + name);
        pack.Save(folder + path);
    }
    const FileVersion archive = FileVersion::Of(Source{folder + path}.Read(), 0);
    Json element = {{"level", level}, {"size", archive.size}, {"type", "zip"}};
    element["list"][path]["md5"] = archive.md5;
    return element;
}

}  // namespace

void WriteLevelPacks(const Release& release, const VersionList& all, const std::string& folder) {
    Json list = Json::array();
    for (const auto& [level, files] : release.ByLevel(all)) list.push_back(WriteLevelPack(level, files, folder));
    ReplaceFile(folder + kLevelPackList, WriteJson(list));
}

}  // namespace vyr::pack
