#pragma once

#include <cstdint>
#include <string>

#include "platform/base/ordered_map.h"

namespace vyr {

/// One element of the configuration reply's "level_pack_list".
struct LevelPack {
    struct Md5 {
        std::string md5;
    };

    int level = 0;
    int64_t size = 0;
    std::string type;
    OrderedMap<std::string, Md5> list;  ///< By path.
};

struct LocalResInfo {
    uint32_t md5 = 0;
    int version = 0;
    int64_t size = 0;
};

}  // namespace vyr
