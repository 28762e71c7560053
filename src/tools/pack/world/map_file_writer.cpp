/*
 * Makes map files from drawn zone masks. `ParseZoneMask` turns each line of text into a column of
 * zone values, and `WriteMapFile` puts the columns behind default records, deflates this and adds
 * a plain header. The converter for ".mask.txt" runs one after the other.
 */
#include "tools/pack/world/map_file_writer.h"

#include <algorithm>

#include "foundation/codec/data_deflate.h"
#include "platform/base/error.h"
#include "tools/pack/converter.h"
#include "world/map/map_records.h"
#include "world/map/terrain_loader.h"

namespace vyr::pack {
namespace {

char ZoneOf(char symbol) {
    switch (symbol) {
        case '.': return SceneConfig::ZONE_TYPE_NONE;
        case '#': return SceneConfig::ZONE_TYPE_BLOCK;
        case '=': return SceneConfig::ZONE_TYPE_WAY;
        case 'S': return SceneConfig::ZONE_TYPE_SAFE;
        case '~': return SceneConfig::ZONE_TYPE_SHADOW;
        case 'O': return SceneConfig::ZONE_TYPE_OBSTRUCTION;
        default: throw Error("\"{0}\" is no kind of cell", symbol);
    }
}

// Copies the value's bytes as they are in memory. Texts take the overload below, which puts a
// 32-bit length first.
template <class Number>
void Append(Bytes& out, const Number& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void Append(Bytes& out, const std::string& text) {
    Append(out, static_cast<int32_t>(text.size()));
    out += text;
}

template <class Record>
Bytes Encode(Record record) {
    Bytes out;
    // The comma fold runs from left to right, so the fields are written in the order of
    // `Fields()`, with no padding between them.
    std::apply([&](const auto&... fields) { (Append(out, fields), ...); }, record.Fields());
    return out;
}

const AssetConverter kMaskDrawings(".mask.txt", [](const Source& source) {
    return std::vector<PackedAsset>{{source.name, "TextAsset", WriteMapFile(ParseZoneMask(source.Read())), false}};
});

}  // namespace

ZoneMask ParseZoneMask(std::string_view drawing) {
    ZoneMask mask;
    size_t height = 0;
    for (const std::string& line : Split(Trim(drawing), '\n')) {
        Bytes& column = mask.emplace_back(Trim(line));
        std::ranges::transform(column, column.begin(), ZoneOf);
        height = std::max(height, column.size());
    }
    if (std::max(height, mask.size()) > SceneConfig::kMaxMaskSide) throw Error("The mask is too large");
    // The lowest line comes first, so that the index grows with +Z.
    std::ranges::reverse(mask);
    // Done once the longest line is known: beside "##..", a line "#" gets three blocked cells at
    // its end.
    for (Bytes& column : mask) column.resize(height, SceneConfig::ZONE_TYPE_BLOCK);
    return mask;
}

// The columns must be of equal length, as `ParseZoneMask` leaves them, since the height is taken
// from the first. A drawing of 3 lines with 5 characters has width 3 and height 5.
Bytes WriteMapFile(const ZoneMask& mask) {
    const auto width = static_cast<int32_t>(mask.size());
    const auto height = static_cast<int32_t>(mask.empty() ? 0 : mask[0].size());
    const SceneBase scene{.map_height = height * TerrainLoader::gird_size,
                          .map_width = width * TerrainLoader::gird_size,
                          .mask_data_size = static_cast<uint32_t>(width * height)};
    const Bytes body = Encode(scene) + Encode(MiniMapBase()) + Encode(BackGroundBase()) + Join(mask, "");
    // The size is that of the body before it is deflated.
    const TerFileHeader header{SceneConfig::WINCLIENT_SCENE_FILE, SceneConfig::SCENE_FILE_VERSION,
                               static_cast<uint32_t>(body.size())};
    return Encode(header) + DataDeflate::Deflate(body);
}

}  // namespace vyr::pack
