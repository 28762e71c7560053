#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace vyr {

/// The block cipher and the string hash of script packages and cookie files. Any thread; needs no start-up.
///
/// The cipher works in place on whole little-endian words, and leaves the last one to three bytes as they are.
/// The seeds are in `Settings`.
class DataEncrypt {
public:
    /// Five blocks of 256 entries.
    static const std::array<uint32_t, 1280> mCryptTable;

    /// The table is built at compile time, so there is nothing left to do.
    static void InitCryptTable() {}

    static void EncryptHashTableData(std::span<char> pData, uint32_t seed);
    static void DecryptHashTableData(std::span<char> pData, uint32_t seed);
    // The same: all of `pData` is processed, whatever the length says.
    static void EncryptDataBlock(std::span<char> pData, uint32_t /*dataLen*/, uint32_t seed) {
        EncryptHashTableData(pData, seed);
    }
    static void DecryptDataBlock(std::span<char> pData, uint32_t /*dataLen*/, uint32_t seed) {
        DecryptHashTableData(pData, seed);
    }

    /// Hashes UTF-16 units with block `type` of the table; case matters. Throws `Error` for a unit beyond the table.
    static uint32_t HashString(uint32_t type, std::string_view str_in);
    /// The little-endian word at `startIndex`; 0, with a warning, when it is not all there.
    static uint32_t ToUInt32(std::optional<std::string_view> value, int startIndex);
};

}  // namespace vyr
