#pragma once

#include <string_view>

#include "world/map/scene_config.h"

namespace vyr::pack {

/// A mask from a drawing: the world seen from above, with +Z upwards and +X to the right, and a character for each
/// cell. "#" is blocked, "." free, "=" a way, "S" safe, "~" in shadow and "O" an obstruction; short lines are filled
/// up with blocked cells. Throws `Error` for any other character.
ZoneMask ParseZoneMask(std::string_view drawing);

/// A map file that holds this mask and no other records.
Bytes WriteMapFile(const ZoneMask& mask);

}  // namespace vyr::pack
