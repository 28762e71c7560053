/*
 * Turns a map file into the zone mask. The header is checked first, then the body is inflated and
 * read front to back. The zone bytes come last, so the records before them are read, and mostly
 * dropped, just to bring the stream to the right place. `loadMapFile` clears the old mask before
 * anything can fail and logs what the steps below throw.
 */
#include "world/map/terrain_loader.h"

#include <algorithm>

#include "client/core/runtime/memory_policy.h"
#include "foundation/codec/data_deflate.h"
#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "world/map/map_records.h"
#include "world/map/mask_dump.h"

namespace vyr {
namespace {

constexpr int64_t kGridRecordSize = 16;

template <class Record>
Record ReadRecord(VReadStream& stream) {
    Record record;
    MapRecordInfo<Record>::readFromStream(stream, record);
    return record;
}

int CellsAlong(int64_t map_units) {
    // Rounds up, so 100 units take (100 + 15) / 16 = 7 cells. The sum is 64-bit and cannot
    // overflow for a 32-bit length.
    const int64_t cells = (map_units + TerrainLoader::gird_size - 1) / TerrainLoader::gird_size;
    if (map_units < 0 || cells > SceneConfig::kMaxMaskSide) throw Error("A map cannot be {0} units long", map_units);
    return static_cast<int>(cells);
}

}  // namespace

void TerrainLoader::loadMapFile(std::string_view info_array) {
    m_v = nullptr;
    mask_width = mask_height = 0;
    if (info_array.empty()) return YLog::Log("No map file set!");
    try {
        AnalyseFileToMgr(info_array);
    } catch (const std::exception& failure) {
        YLog::Log("TerrainLoader AnalyseFileToMgr Error ! Please check the map file! {0}", failure.what());
    }
}

void TerrainLoader::AnalyseFileToMgr(std::string_view file) {
    VReadStream head(file);
    const auto header = ReadRecord<TerFileHeader>(head);
    if (header.fourcc != SceneConfig::WINCLIENT_SCENE_FILE) return YLog::LogWarning("TerrianFile Format Error!");
    if (header.version != SceneConfig::SCENE_FILE_VERSION) return YLog::LogWarning("TerrianFile Need Update!");

    // `sizeof` matches the stored header because its three 32-bit fields leave no padding.
    const std::optional<Bytes> inflated = DataDeflate::Inflate(file.substr(sizeof header), header.orient_length);
    if (!inflated) return;
    VReadStream body(*inflated);
    // The argument is evaluated before the call, so the records are consumed before the mask is
    // read from the same stream.
    AnalyseZoneData(body, AnalyseMapInfo(body));
    MemoryPolicy::DoGCCollect();
}

SceneBase TerrainLoader::AnalyseMapInfo(VReadStream& body) {
    auto scene = ReadRecord<SceneBase>(body);
    ReadRecord<MiniMapBase>(body);
    ReadRecord<BackGroundBase>(body);
    // The 64-bit product cannot overflow, and the clamp turns a negative count into 0 and a huge
    // one into the space left.
    body.Seek(static_cast<uint32_t>(std::clamp<int64_t>(scene.grid_count * kGridRecordSize, 0, body.GetSpace())));
    for (int i = 0; i < scene.tile_sprite_count; ++i) ReadRecord<TileSpriteBase>(body);
    for (int i = 0; i < scene.particle_count; ++i) ReadRecord<TileSpriteBase>(body);
    for (int i = 0; i < scene.water_count; ++i) ReadRecord<WaterObjectBase>(body);
    return scene;
}

void TerrainLoader::AnalyseZoneData(VReadStream& body, const SceneBase& scene) {
    const int width = CellsAlong(scene.map_width), height = CellsAlong(scene.map_height);
    // Each load makes a new mask, so holders of the previous pointer keep theirs.
    m_v = std::make_shared<ZoneMask>(width, Bytes(height, '\0'));
    mask_width = width;
    mask_height = height;
    body.Read(*m_v, width, height);
}

void TerrainLoader::printOutPath(int width, int height) const {
    Print(width, height, SceneConfig::ZONE_TYPE_BLOCK, true);
}

void TerrainLoader::printShaderPath(int width, int height) const {
    Print(width, height, SceneConfig::ZONE_TYPE_SHADOW, false);
}

void TerrainLoader::printSafePath(int width, int height) const {
    Print(width, height, SceneConfig::ZONE_TYPE_SAFE, false);
}

void TerrainLoader::printObstructionPath(int width, int height) const {
    Print(width, height, SceneConfig::ZONE_TYPE_OBSTRUCTION, false);
}

void TerrainLoader::Print(int width, int height, uint8_t bit, bool marked_when_set) const {
    // Without a mask both sizes are 0, so the null `m_v` is not touched. The four dumps share this
    // one path.
    DumpMask("Assets/outPath.txt", std::min(width, mask_width), std::min(height, mask_height),
             [&](int x, int y) { return (((*m_v)[x][y] & bit) != 0) == marked_when_set ? 'L' : ' '; });
}

}  // namespace vyr
