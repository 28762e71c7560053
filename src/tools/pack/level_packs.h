#pragma once

#include <string>

#include "tools/pack/release.h"

namespace vyr::pack {

class StagedFolder;

/// Where clients ask for the list of level packs. Despite its name the file is plain JSON.
inline constexpr char kLevelPackList[] = "/control/level_pack.php";

/// Writes an archive of each resource level's files, which `folder` must hold already, and the list of the archives.
/// An archive is named by its content and never replaced, since clients keep the first list that they get.
void WriteLevelPacks(const Release& release, const VersionList& all, StagedFolder& folder);

}  // namespace vyr::pack
