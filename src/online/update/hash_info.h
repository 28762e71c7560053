/*
 * Hashes one path three times with `DataEncrypt::HashString`, passing 0, 1 and 2 in turn, and
 * returns the results in that order.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/codec/data_encrypt.h"

namespace vyr {

/// Three independent hashes of one path.
struct HashInfo {
    uint32_t hash1 = 0;
    uint32_t hash2 = 0;
    uint32_t hash3 = 0;

    static HashInfo GetPathHashInfo(std::string_view path) {
        return {DataEncrypt::HashString(0, path), DataEncrypt::HashString(1, path), DataEncrypt::HashString(2, path)};
    }
};

}  // namespace vyr
