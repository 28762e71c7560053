/*
 * Packs the files of each resource level into a zip and writes a JSON list with the path, size and
 * md5 of every archive. The archives come first, because the list describes their finished bytes.
 */
#include "tools/pack/level_packs.h"

#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/base/json.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/engine/system/application.h"
#include "tools/pack/staged_folder.h"

namespace vyr::pack {
namespace {

constexpr size_t kNameDigits = 12;

/// Returns the pack's element of the list.
Json WriteLevelPack(int level, const VersionList& files, StagedFolder& folder) {
    // Taken from the level's version list, so an unchanged list leads to the same path and the
    // existing archive is kept.
    const std::string digest = FileVersion::Of(ToJson(files), 0).md5.substr(0, kNameDigits);
    const std::string path = Format("/zip/{0}_level{1}_{2}.zip", Application::kPlatformWord, level, digest);
    if (!folder.Exists(path)) {
        ZipWriter pack;
        for (const auto& [name, file] : files) pack.AddFile(name.substr(1), folder.Where(name));
        pack.Save(folder.Writing(path));
    }
    // Read back from the folder, so a kept archive and a new one are described alike.
    const FileVersion archive = FileVersion::Of(Source{folder.Where(path)}.Read(), 0);
    Json element = {{"level", level}, {"size", archive.size}, {"type", "zip"}};
    element["list"][path]["md5"] = archive.md5;
    return element;
}

}  // namespace

void WriteLevelPacks(const Release& release, const VersionList& all, StagedFolder& folder) {
    // Without any level this still writes an empty array, not null.
    Json list = Json::array();
    for (const auto& [level, files] : release.ByLevel(all)) list.push_back(WriteLevelPack(level, files, folder));
    folder.WriteIfChanged(kLevelPackList, WriteJson(list));
}

}  // namespace vyr::pack
