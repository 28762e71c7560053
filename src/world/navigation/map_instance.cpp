/*
 * Keeps the walk mask of the current scene and answers for cells, straight lines and routes on it.
 * CellAt truncates positions to cells, and lookups, block changes and searches then go to one
 * shared AStarFindPath. CreateZoneInfo hands it the mask and keeps a second copy in m_v_original,
 * which SetCellBlock consults before it releases a cell. FindWay leaves its route in
 * resultPathList, where getPath and printPath read it.
 */
#include "world/navigation/map_instance.h"

#include "client/core/config/common_const.h"
#include "platform/base/number.h"
#include "platform/engine/physics/physics.h"
#include "world/map/mask_dump.h"

namespace vyr {
namespace {

/// Shapes and lines are sampled this finely, in cells.
constexpr float kSampleSpacing = 0.5f;
constexpr float kTerrainReach = 500;
/// No mask reaches farther. Scripts can pass anything, and sampling out to it would never end.
constexpr float kFarthest = 2 * SceneConfig::kMaxMaskSide;

/// NaN is outside every mask.
AStarPoint CellAt(Vector2 pos) {
    return {std::isnan(pos.x) ? -1 : ToInt(pos.x), std::isnan(pos.y) ? -1 : ToInt(pos.y)};
}

Vector2 ToVector(AStarPoint cell) {
    return {cell.x, cell.y};
}

Vector2 Middle(Vector2 a, Vector2 b) {
    return a + (b - a) * 0.5f;
}

bool IsOneSample(Vector2 a, Vector2 b) {
    return LengthSquared(a - b) < kSampleSpacing * kSampleSpacing;
}

/// Whether a shape with these corners is of a sane size and may cover a cell of the mask.
bool MayTouch(const AStarFindPath& grid, std::initializer_list<Vector2> corners) {
    Vector2 low(kFarthest), high(-kFarthest);
    for (const Vector2& corner : corners) {
        // Written as a negated test so that a NaN coordinate, which fails every comparison, is
        // refused too.
        if (!(std::abs(corner.x) <= kFarthest && std::abs(corner.y) <= kFarthest)) return false;
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    // Compares bounding boxes only, so a slanted shape can pass and still cover no cell. Pieces
    // off the mask end the recursion of SetBlock here.
    return high.x >= 0 && high.y >= 0 && low.x < grid.MaskWidth() && low.y < grid.MaskHeight();
}

}  // namespace

AStarFindPath& MapInstance::m_find_way() {
    return Immortal<AStarFindPath>();
}

void MapInstance::SetMaxMapSize(int maxWidth, int maxHeight) {
    m_find_way().SetMaxMapSize(maxWidth, maxHeight);
}

void MapInstance::CreateZoneInfo(std::shared_ptr<ZoneMask> mem_mask, int mask_width, int mask_height) {
    if (!mem_mask) mem_mask = std::make_shared<ZoneMask>();
    m_find_way().init(mem_mask, mask_width, mask_height);
    // The columns are copied, so blocks set later through the finder do not reach m_v_original.
    // The mask must hold at least mask_width columns by now.
    m_v_original.assign(mem_mask->begin(), mem_mask->begin() + mask_width);
    for (Bytes& column : m_v_original) column.resize(mask_height);
}

// Cells

bool MapInstance::IsBlock(int x, int y, bool use_original) const {
    return m_find_way().CheckIsFindWayBlock(x, y, use_original);
}

bool MapInstance::IsBlock(Vector2 pos, bool use_original) const {
    const AStarPoint cell = CellAt(pos);
    return IsBlock(cell.x, cell.y, use_original);
}

bool MapInstance::IsSafeArea(Vector2 pos) const {
    const AStarPoint cell = CellAt(pos);
    return m_find_way().GetZoneInfo(cell.x, cell.y, false) & SceneConfig::ZONE_TYPE_SAFE;
}

bool MapInstance::IsObstructionArea(Vector2 pos) const {
    const AStarPoint cell = CellAt(pos);
    return m_find_way().GetZoneInfo(cell.x, cell.y, false) & SceneConfig::ZONE_TYPE_OBSTRUCTION;
}

void MapInstance::SetObstructionAreaBlock(bool is_open) {
    m_find_way().ObstructionAreaOpenBlock = is_open;
}

bool MapInstance::canHitTerrain(float x, float y) const {
    // Cells become world units with the axes swapped: position (10, 6) is world X 3 and Z 5.
    const Vector3 ground(y / kCellsPerUnit, 0, x / kCellsPerUnit);
    const LayerMask terrain = Layers::Mask(CommonConst::TerrainLayer);
    return Physics::Linecast(ground + kUp * kTerrainReach, ground - kUp * kTerrainReach, terrain).has_value();
}

// Blocks

bool MapInstance::SetBlock(Vector2 pos, bool flag) {
    return SetCellBlock(pos, flag, false);
}

bool MapInstance::SetGearBlock(Vector2 pos, bool flag) {
    return SetCellBlock(pos, flag, true);
}

bool MapInstance::SetCellBlock(Vector2 pos, bool flag, bool is_gear) {
    // Tested before truncation, since -0.4 would become cell 0. NaN fails the comparisons and is
    // refused as well.
    if (!(pos.x >= 0 && pos.y >= 0)) return false;
    const auto [x, y] = CellAt(pos);
    // Scripts may have replaced the copy by one of any size.
    const bool blocked_by_map = x < std::ssize(m_v_original) && y < std::ssize(m_v_original[x]) &&
                                (m_v_original[x][y] & SceneConfig::ZONE_TYPE_BLOCK);
    return m_find_way().SetBlock(x, y, flag || blocked_by_map, is_gear);
}

// Halves the segment until a piece is shorter than half a cell, then marks that piece's first end.
// A length of 3 goes to 1.5, 0.75 and 0.375, which makes eight pieces.
void MapInstance::SetBlock(Vector2 a, Vector2 b, bool flag) {
    if (!MayTouch(m_find_way(), {a, b})) return;
    if (IsOneSample(a, b)) {
        SetGearBlock(a, flag);
        return;
    }
    const Vector2 middle = Middle(a, b);
    SetGearBlock(middle, flag);
    SetBlock(a, middle, flag);
    SetBlock(middle, b, flag);
}

// Marks the centre and splits the shape at the middles of its sides. The distance from first to
// third corner halves in each quarter, so a diagonal of 4 is split at 4, 2, 1 and 0.5 and stops at
// 0.25.
void MapInstance::SetBlock(Vector2 a, Vector2 b, Vector2 c, Vector2 d, bool flag) {
    if (!MayTouch(m_find_way(), {a, b, c, d})) return;
    const Vector2 ab = Middle(a, b);
    if (IsOneSample(a, c)) {
        SetGearBlock(ab, flag);
        return;
    }
    const Vector2 centre = Middle(a, c), bc = Middle(b, c), cd = Middle(c, d), da = Middle(d, a);
    SetGearBlock(centre, flag);
    SetBlock(a, ab, centre, da, flag);
    SetBlock(ab, b, bc, centre, flag);
    SetBlock(centre, bc, c, cd, flag);
    SetBlock(da, centre, cd, d, flag);
}

// Straight lines

bool MapInstance::IsStraightLine(Vector2 start_point, Vector2 end_point) const {
    Vector2 last_valid_point;
    return HandleStraightLine(start_point, end_point - start_point, Distance(start_point, end_point), last_valid_point);
}

Vector2 MapInstance::FindStraightEnd(Vector2 player_pos, Vector2 dir, float max_distance) const {
    Vector2 end = player_pos;
    // Without a direction the position comes back as it was, not truncated to its cell.
    if (dir != Vector2()) HandleStraightLine(player_pos, dir, max_distance, end);
    return end;
}

// Walks in steps of half a cell and tests the cell of each sample, but not the start's own. On a
// block it gives back the last cell that passed, otherwise the cell of the sample before the final
// one. With max_distance 1.2 the samples lie at 0.5, 1.0 and 1.2, and a free line yields the cell
// at 1.0.
bool MapInstance::HandleStraightLine(Vector2 start, Vector2 dir, float max_distance, Vector2& last_valid_point) const {
    const Vector2 heading = Normalized(dir);
    if (max_distance > kFarthest) max_distance = kFarthest;

    AStarPoint previous = CellAt(start), before_previous = previous;
    for (float distance = 0; distance < max_distance;) {
        distance = std::min(distance + kSampleSpacing, max_distance);
        const AStarPoint cell = CellAt(start + heading * distance);
        // A diagonal step is refused when both cells beside it block: from (3, 3) to (4, 4) these
        // are (3, 4) and (4, 3). One free neighbour is enough to pass.
        const auto is_squeezed = [&] {
            return std::abs(previous.x - cell.x) + std::abs(previous.y - cell.y) == 2 &&
                   IsBlock(previous.x, cell.y, false) && IsBlock(cell.x, previous.y, false);
        };
        if (IsBlock(cell.x, cell.y, false) || is_squeezed()) {
            last_valid_point = ToVector(previous);
            return false;
        }
        before_previous = std::exchange(previous, cell);
    }
    last_valid_point = ToVector(before_previous);
    return true;
}

// Routes

void MapInstance::AddConnectPoint(Vector2 start_p, Vector2 end_p) {
    if (!IsBlock(start_p, false) && !IsBlock(end_p, false))
        m_find_way().AddConnectPoint(CellAt(start_p), CellAt(end_p));
}

bool MapInstance::IsConnectPoint(Vector2 start_p, Vector2 end_p) const {
    return m_find_way().IsConnectPoint(CellAt(start_p), CellAt(end_p));
}

bool MapInstance::FindWay(Vector2 start, Vector2 end, float range, bool use_orignal) {
    resultPathList.clear();
    if (!m_find_way().FindWay(CellAt(start), CellAt(end), use_orignal)) return false;
    m_find_way().GenerateInflexPoint(resultPathList, range);
    // An empty list counts as success, a list of exactly one point as failure.
    return resultPathList.size() != 1;
}

std::vector<AStarPoint> MapInstance::getPath() const {
    if (mPrintMap) printPath();
    return resultPathList;
}

void MapInstance::printPath() const {
    DumpMask("Assets/outPath_vyr_original.txt", m_find_way().MaskWidth(), m_find_way().MaskHeight(),
             [this](int x, int y) {
                 // The first match wins, so a route cell shows as Q whatever its zone, and an
                 // obstruction hides a safe area.
                 if (std::ranges::count(resultPathList, AStarPoint{x, y}) > 0) return 'Q';
                 if (IsObstructionArea({x, y})) return 'B';
                 if (IsSafeArea({x, y})) return 'S';
                 return IsBlock(x, y, false) ? 'X' : ' ';
             });
}

}  // namespace vyr
