/*
 * Builds a script package in memory: a plain header, then a sealed table of entries, then the
 * sealed scripts back to back. Each script is checked and sealed on its own, and its entry notes
 * where its bytes lie in the data. With no files the result is still a package, with a count of 0
 * and a sealed empty table.
 */
#include "tools/pack/scripts/script_package_writer.h"

#include <algorithm>

#include "client/core/script/script_package.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/codec/data_encrypt.h"
#include "foundation/codec/struct_operate_helper.h"
#include "platform/base/error.h"

namespace vyr::pack {
namespace {

// Deflates before encrypting, since encrypted bytes would hardly shrink; a reader has to undo the
// two in reverse.
Bytes Seal(std::string_view text, uint32_t seed) {
    Bytes stored = DataDeflate::Deflate(text);
    DataEncrypt::EncryptHashTableData(stored, seed);
    return stored;
}

uint32_t Narrow(size_t size) {
    if (size > UINT32_MAX) throw Error("the script package is too large");
    return static_cast<uint32_t>(size);
}

Bytes Word(size_t value) {
    return StructOperateHelper::StructToBytes(Narrow(value));
}

// The lambda takes unsigned char because a signed one would make bytes from 0x80 up negative, and
// they would pass.
void Check(const PackedFile& file) {
    const bool is_ascii = std::ranges::all_of(file.path, [](unsigned char c) { return c < 0x80; });
    if (!is_ascii || file.path.empty() || file.path.size() > ScriptPackage::kMaxPathLength) {
        throw Error("\"{0}\": a script's path has 1 to {1} ASCII characters", file.path, ScriptPackage::kMaxPathLength);
    }
    if (file.data.size() > ScriptPackage::kMaxTextLength) throw Error("\"{0}\" is too large for a script", file.path);
}

}  // namespace

Bytes WriteScriptPackage(std::span<const PackedFile> files, uint32_t seed) {
    Bytes table;
    Bytes data;
    for (const PackedFile& file : files) {
        Check(file);
        const Bytes stored = Seal(file.data, seed);
        // The offset is the size of the data so far, so the entry must be made before the script
        // is appended. After stored scripts of 100 and 50 bytes, the third gets offset 150.
        table += Word(file.path.size()) + file.path + Word(data.size()) + Word(stored.size()) + Word(file.data.size());
        data += stored;
    }
    const Bytes stored_table = Seal(table, seed);
    const ScriptPackage::DataFileHeader header{.file_count = Narrow(files.size()),
                                               .header_length = Narrow(stored_table.size()),
                                               .header_length_orient = Narrow(table.size())};
    return StructOperateHelper::StructToBytes(header) + stored_table + data;
}

}  // namespace vyr::pack
