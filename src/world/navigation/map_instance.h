#pragma once

#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "world/navigation/a_star_find_path.h"

namespace vyr {

/// Where roles may stand in the current scene, and the ways between such places.
///
/// Positions are in cells of half a unit, with x along the world's Z and y along its X, and are truncated toward zero.
class MapInstance : public Singleton<MapInstance> {
public:
    static constexpr float kCellsPerUnit = 2;
    /// The position, in cells, of a point of the world.
    static Vector2 ToCells(Vector3 world) { return Vector2(world.z, world.x) * kCellsPerUnit; }

    void SetMaxMapSize(int maxWidth, int maxHeight);
    /// Installs a scene's mask; null stands for an empty one. See `AStarFindPath::init`.
    void CreateZoneInfo(std::shared_ptr<ZoneMask> mem_mask, int mask_width, int mask_height);

    /// `use_original` leaves out the plain blocks, but not those of gears.
    bool IsBlock(int x, int y, bool use_original) const;
    bool IsBlock(Vector2 pos, bool use_original) const;
    bool IsSafeArea(Vector2 pos) const;
    bool IsObstructionArea(Vector2 pos) const;
    /// Whether obstruction areas block, until the next mask.
    void SetObstructionAreaBlock(bool is_open);
    /// Whether the terrain lies above or below this position.
    bool canHitTerrain(float x, float y) const;

    // A release never frees a cell that the map file blocks. The first two give false outside the mask.
    bool SetBlock(Vector2 pos, bool flag);
    bool SetGearBlock(Vector2 pos, bool flag);
    // Gear blocks along a segment and over a quadrilateral.
    void SetBlock(Vector2 a, Vector2 b, bool flag);
    void SetBlock(Vector2 a, Vector2 b, Vector2 c, Vector2 d, bool flag);

    bool IsStraightLine(Vector2 start_point, Vector2 end_point) const;
    /// The last free cell along `dir`, up to half a cell short of `max_distance`.
    Vector2 FindStraightEnd(Vector2 player_pos, Vector2 dir, float max_distance) const;

    /// Ignored when either end is blocked.
    void AddConnectPoint(Vector2 start_p, Vector2 end_p);
    bool IsConnectPoint(Vector2 start_p, Vector2 end_p) const;

    /// Searches into `resultPathList`. For an end next to the start it succeeds without any points.
    bool FindWay(Vector2 start, Vector2 end, float range, bool use_orignal);
    std::vector<AStarPoint> getPath() const;
    int getPathLength() const { return static_cast<int>(resultPathList.size()); }
    /// While on, `getPath` also draws the mask and the path into a text file.
    void setPrintMap(bool is_print_map) { mPrintMap = is_print_map; }

    /// The turning points of the last route, its end first.
    std::vector<AStarPoint> resultPathList;
    /// The mask as it was installed.
    ZoneMask m_v_original;

private:
    /// It outlives any one instance.
    static AStarFindPath& m_find_way();

    bool SetCellBlock(Vector2 pos, bool flag, bool is_gear);
    bool HandleStraightLine(Vector2 start, Vector2 dir, float max_distance, Vector2& last_valid_point) const;
    void printPath() const;

    bool mPrintMap = false;
};

}  // namespace vyr
