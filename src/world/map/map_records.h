#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/codec/v_read_stream.h"

// The records of a map file. `Fields` lists each one's members in the order in which they are stored.

namespace vyr {

struct TerFileHeader {
    uint32_t fourcc = 0;
    uint32_t version = 0;
    uint32_t orient_length = 0;  ///< Of the body, once inflated.

    auto Fields() { return std::tie(fourcc, version, orient_length); }
};

struct SceneBase {
    int32_t tile_size = 0;
    std::string tile_path;
    int32_t map_height = 0, map_width = 0, tile_level = 0;
    uint32_t tile_data_size = 0, tile_sprite_data_size = 0;
    int32_t tile_sprite_count = 0, particle_count = 0;
    uint32_t mask_data_size = 0;
    int32_t water_count = 0, grid_count = 0;
    std::string terrain_texture_list;

    auto Fields() {
        return std::tie(tile_size, tile_path, map_height, map_width, tile_level, tile_data_size, tile_sprite_data_size,
                        tile_sprite_count, particle_count, mask_data_size, water_count, grid_count,
                        terrain_texture_list);
    }
};

struct MiniMapBase {
    int32_t minimap_height = 0, minimap_width = 0;
    std::string minimap_path;

    auto Fields() { return std::tie(minimap_height, minimap_width, minimap_path); }
};

struct BackGroundBase {
    std::string base_map;
    int32_t base_cam_x = 0, base_cam_y = 0, base_cam_ratio = 0;
    int32_t base_map_width = 0, base_map_height = 0, ori_map_width = 0, ori_map_height = 0;

    auto Fields() {
        return std::tie(base_map, base_cam_x, base_cam_y, base_cam_ratio, base_map_width, base_map_height,
                        ori_map_width, ori_map_height);
    }
};

/// A tile sprite or a particle.
struct TileSpriteBase {
    int32_t type = 0;
    std::string name;
    uint32_t level = 0;
    int32_t pos_x = 0, pos_y = 0, start_x = 0, start_y = 0, end_x = 0, end_y = 0, degree = 0;
    float scale_x = 0, scale_y = 0;
    int32_t shield_level = 0;

    auto Fields() {
        return std::tie(type, name, level, pos_x, pos_y, start_x, start_y, end_x, end_y, degree, scale_x, scale_y,
                        shield_level);
    }
};

struct WaterObjectBase {
    std::string texture_name;
    float alpha = 0;
    std::string water_grid_list;
    float water_speed = 0;

    auto Fields() { return std::tie(texture_name, alpha, water_grid_list, water_speed); }
};

// Each throws `Error` when the stream ends inside the value.
void ReadMapField(VReadStream& stream, int32_t& value);
void ReadMapField(VReadStream& stream, uint32_t& value);
void ReadMapField(VReadStream& stream, float& value);
void ReadMapField(VReadStream& stream, std::string& value);

template <class Record>
struct MapRecordInfo {
    /// Throws `Error` when the stream ends inside the record.
    static VReadStream& readFromStream(VReadStream& stream, Record& record) {
        std::apply([&](auto&... fields) { (ReadMapField(stream, fields), ...); }, record.Fields());
        return stream;
    }
    /// The client writes no map files: this only clears the record.
    static VReadStream& writeToStream(VReadStream& stream, Record& record) {
        record = {};
        return stream;
    }
};

using SceneInfo = MapRecordInfo<SceneBase>;
using MiniMapInfo = MapRecordInfo<MiniMapBase>;
using BackGroundInfo = MapRecordInfo<BackGroundBase>;
using TileSpriteInfo = MapRecordInfo<TileSpriteBase>;
using WaterObjectInfo = MapRecordInfo<WaterObjectBase>;

}  // namespace vyr
