#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/level_packs/level_pack.h"
#include "online/update/diff_file_list.h"

namespace vyr {

/// The JSON section of the update server's reply. The members' names are its keys.
struct MobileJsonTable {
    int32_t status = 0;
    int32_t zip_mode = 0;
    DiffFileList diff_file_list;
    std::string remote_file_md5;
    int32_t remote_file_size = 0;
    std::string remain_file_md5;
    int32_t remain_file_size = 0;
    std::vector<LevelPack> level_pack_list;
};

}  // namespace vyr
