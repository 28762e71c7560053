#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/text.h"

namespace vyr {

/// The zone byte of each cell, indexed [x][y].
using ZoneMask = std::vector<Bytes>;

/// The constants of the map file.
struct SceneConfig {
    static constexpr uint32_t WINCLIENT_SCENE_FILE = 0x534D4150;  ///< "PAMS"
    static constexpr uint32_t SCENE_FILE_VERSION = 11;
    static constexpr int MINIMAP_RES_LIFE_TIME = 60000;
    /// The most cells along either side of a mask.
    static constexpr int kMaxMaskSide = 4096;

    // The bits of a zone byte.
    static constexpr uint8_t ZONE_TYPE_NONE = 0;
    static constexpr uint8_t ZONE_TYPE_BLOCK = 1;
    static constexpr uint8_t ZONE_TYPE_WAY = 2;
    static constexpr uint8_t ZONE_TYPE_SAFE = 4;
    static constexpr uint8_t ZONE_TYPE_SHADOW = 8;
    /// Blocks only while scripts say so.
    static constexpr uint8_t ZONE_TYPE_OBSTRUCTION = 16;

    enum class SceneObjectType {
        OBJECT_TYPE_NONE = -1,
        OBJECT_TYPE_MONSTER = 0,
        OBJECT_TYPE_NPC = 1,
        OBJECT_TYPE_COLLECT = 2,
        OBJECT_TYPE_TRANS = 3,
    };
    enum class ShieldLevel { SHIELD_LEVEL_BEGIN = 1, SHIELD_LEVEL_MAX = 10 };

    struct TileBase {
        std::string tile_name;
        int32_t type = 0;
    };
    struct ObjectInfoBase {
        uint32_t id = 0;
        int32_t type = 0, pos_x = 0, pos_y = 0, width = 0, height = 0;
    };
};

}  // namespace vyr
