#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vyr {

/// The ".pak" format, shared by the client's loader and the packer.
///
/// A package is the header, the stored table and the stored files, back to back. Each stored piece is a zlib stream,
/// enciphered. A record of the table is the name's length, the name, then the file's offset after the table, its
/// stored length and its length as text. All numbers are little-endian and 32 bits wide.
struct ScriptPackage {
    static constexpr uint32_t WINCLIENT_SCRIPT_FILE = 0x53464441;  // "ADFS"
    static constexpr uint32_t SCRIPT_FILE_VERSION = 1;

    /// In reading order.
    static constexpr std::array<std::string_view, 5> pak_files = {"config.pak", "core.pak", "game.pak", "gamebase.pak",
                                                                  "scripts.pak"};
    /// The folder, inside the packages, of everything that `require` finds.
    static constexpr std::string_view kScriptFolder = "lua_source/";

    // Beyond these a package counts as damaged.
    static constexpr size_t kMaxPathLength = 1024;
    static constexpr size_t kMaxTextLength = 256 << 20;

    struct DataFileHeader {
        uint32_t fourcc = WINCLIENT_SCRIPT_FILE;
        uint32_t version = SCRIPT_FILE_VERSION;
        uint32_t file_count = 0;
        uint32_t header_length = 0;         ///< Of the stored table.
        uint32_t header_length_orient = 0;  ///< Of the table once inflated.
    };
};

}  // namespace vyr
