/*
 * Copies a zone mask into a bordered grid of bytes and runs an A* search over it. `init` installs
 * the mask; blocks, gears and links then change single cells, and `FindWay` reads the grid while
 * it records costs, parents and directions. `GenerateInflexPoint` follows the parents back from
 * the end, so it has to run before the next `FindWay` or `init`, both of which drop the route.
 */
#include "world/navigation/a_star_find_path.h"

#include <cstdlib>
#include <utility>

#include "foundation/log/ylog.h"
#include "platform/base/error.h"

namespace vyr {
namespace {

// The bits of a grid cell. The first two are those of the zone byte.
constexpr uint8_t kBlock = SceneConfig::ZONE_TYPE_BLOCK;
constexpr uint8_t kObstruction = SceneConfig::ZONE_TYPE_OBSTRUCTION;
constexpr uint8_t kOverlayBlock = 64;
constexpr uint8_t kHasLink = 128;

constexpr int kOpenListCapacity = 128;
constexpr float kMinRange = 0.001f;

void CheckSide(int cells) {
    if (cells > SceneConfig::kMaxMaskSide) {
        throw Error("A walk mask has at most {0} cells a side, not {1}", SceneConfig::kMaxMaskSide, cells);
    }
}

template <class Byte>
void SetBit(Byte& byte, uint8_t bit, bool value) {
    byte = static_cast<Byte>(value ? byte | bit : byte & ~bit);
}

}  // namespace

AStarFindPath::AStarFindPath() {
    m_open_list.SetCapacity(kOpenListCapacity);
}

// The mask

void AStarFindPath::SetMaxMapSize(int maxWidth, int maxHeight) {
    CheckSide(std::max(maxWidth, maxHeight));
    // Before the first allocation a smaller size replaces the default, say 100 by 100 instead of
    // 300 by 260; afterwards each side keeps the larger value.
    const bool allocated = mAllocatedWidth > 0 && mAllocatedHeight > 0;
    m_mask_map_width = allocated ? std::max(maxWidth, m_mask_map_width) : maxWidth;
    m_mask_map_height = allocated ? std::max(maxHeight, m_mask_map_height) : maxHeight;
    YLog::Log("SetMaxMapSize: maxWidth = {0}, maxHeight = {1}", m_mask_map_width, m_mask_map_height);
}

bool AStarFindPath::init(std::shared_ptr<ZoneMask> mem_mask, int mask_width, int mask_height) {
    CheckSide(std::max(mask_width, mask_height));
    const auto is_tall_enough = [&](const Bytes& column) { return std::ssize(column) >= mask_height; };
    // The order of the tests matters: `begin() + mask_width` is valid only once the width is known
    // to fit.
    if (mask_width < 0 || mask_height < 0 || std::ssize(*mem_mask) < mask_width ||
        !std::all_of(mem_mask->begin(), mem_mask->begin() + mask_width, is_tall_enough)) {
        throw Error("The mask does not hold {0} by {1} cells", mask_width, mask_height);
    }

    ObstructionAreaOpenBlock = mFound = false;
    m_v = std::move(mem_mask);
    m_mask_width = mask_width;
    m_mask_height = mask_height;
    m_mask_map_width = std::max(m_mask_map_width, mask_width);
    m_mask_map_height = std::max(m_mask_map_height, mask_height);
    if (m_mask_map_width != mAllocatedWidth || m_mask_map_height != mAllocatedHeight) {
        AllocNewArray(m_mask_map_width, m_mask_map_height);
    }

    // The fill also blocks the border and whatever a smaller mask leaves over. The copy takes two
    // bits of each zone byte, so old overlay bits are gone.
    std::fill(mCells.begin(), mCells.end(), kBlock);
    for (int x = 0; x < mask_width; ++x) {
        for (int y = 0; y < mask_height; ++y) mCells[IndexOf(x, y)] = (*m_v)[x][y] & (kBlock | kObstruction);
    }
    // The fill wiped the link bits too. A link that starts outside this mask stays in the map,
    // unmarked.
    for (const auto& [from, to] : m_connect_point) {
        if (Holds(from.x, from.y)) mCells[IndexOf(from)] |= kHasLink;
    }
    return true;
}

void AStarFindPath::AllocNewArray(int width, int height) {
    YLog::LogWarning(
        "KeyPath: AStar AllocNewArray. For better performance, this should be executed only one time !!! "
        "width={0}, height={1}",
        width, height);
    mAllocatedWidth = width;
    mAllocatedHeight = height;
    // The border adds a cell on each side: 300 by 260 takes 302 * 262 = 79124 entries.
    mCells.resize(static_cast<size_t>(width + 2) * (height + 2));
    m_map.assign(mCells.size(), {});
    m_connect_point.clear();
}

uint8_t AStarFindPath::GetZoneInfo(int pos_x, int pos_y, bool use_original) const {
    if (!Holds(pos_x, pos_y)) return kBlock;
    const bool overlaid = !use_original && (mCells[IndexOf(pos_x, pos_y)] & kOverlayBlock);
    return (*m_v)[pos_x][pos_y] | (overlaid ? kBlock : 0);
}

uint8_t AStarFindPath::BlockingBits(bool use_original) const {
    // By default 1 | 64 = 65, with `use_original` just 1, and 16 more in either case while
    // obstructions block.
    return kBlock | (use_original ? 0 : kOverlayBlock) | (ObstructionAreaOpenBlock ? kObstruction : 0);
}

bool AStarFindPath::CheckIsFindWayBlock(int x, int y, bool use_orignal) const {
    return !Holds(x, y) || (mCells[IndexOf(x, y)] & BlockingBits(use_orignal));
}

bool AStarFindPath::SetBlock(int logic_pos_x, int logic_pos_y, bool value, bool is_gear) {
    if (!Holds(logic_pos_x, logic_pos_y)) return false;
    // Clearing a plain block leaves a cell closed that the mask itself blocks. Clearing a gear's
    // block opens that cell too, also in the shared mask.
    SetBit(mCells[IndexOf(logic_pos_x, logic_pos_y)], is_gear ? kOverlayBlock | kBlock : kOverlayBlock, value);
    if (is_gear) SetBit((*m_v)[logic_pos_x][logic_pos_y], kBlock, value);
    return true;
}

void AStarFindPath::AddConnectPoint(AStarPoint start_p, AStarPoint end_p) {
    if (!Holds(start_p.x, start_p.y)) return;
    m_connect_point[start_p] = end_p;
    mCells[IndexOf(start_p)] |= kHasLink;
}

bool AStarFindPath::IsConnectPoint(AStarPoint start_p, AStarPoint end_p) const {
    const auto link = m_connect_point.find(start_p);
    return Holds(start_p.x, start_p.y) && link != m_connect_point.end() && link->second == end_p;
}

// The search. Scripts and servers see the routes, so the order of the scan and of the open list is part of the result.

bool AStarFindPath::FindWay(AStarPoint start_point, AStarPoint end_point, bool use_orignal) {
    Reset();
    m_start_point = start_point;
    m_end_point = end_point;
    // Both ends are tested without the overlay, so a start under an overlay block can still be
    // left. An end under one is refused later by the scan, unless `use_orignal` is set.
    if (CheckIsFindWayBlock(start_point.x, start_point.y, true) ||
        CheckIsFindWayBlock(end_point.x, end_point.y, true) || start_point == end_point) {
        return false;
    }

    const uint8_t blocking = BlockingBits(use_orignal);
    for (m_open_list.Add({start_point.x, start_point.y, 0}); m_open_list.Count() > 0;) {
        const AStarPoint cur = m_open_list.Remove().Cell();
        PointInfo& node = Touch(IndexOf(cur));
        // An improved node is listed again, so its older entries find it closed.
        if (node.block) continue;
        node.block = true;
        mFound = ExpandNeighbours(cur, blocking);
        if (mCells[IndexOf(cur)] & kHasLink) mFound |= FollowLink(cur, blocking);
        if (mFound) return true;
    }
    return false;
}

void AStarFindPath::Reset() {
    m_open_list.Clear();
    mFound = false;
    // Number 0 marks untouched cells, so a wrapped counter has to skip it.
    if (++mSearch == 0) {
        std::fill(m_map.begin(), m_map.end(), PointInfo());
        mSearch = 1;
    }
}

inline AStarFindPath::PointInfo& AStarFindPath::Touch(Index index) {
    PointInfo& node = m_map[index];
    // Resetting a cell on first touch spares each search from clearing the whole grid.
    if (node.search != mSearch) node = {.search = mSearch};
    return node;
}

inline bool AStarFindPath::ExpandNeighbours(AStarPoint cur, uint8_t blocking) {
    const Index from = IndexOf(cur), end = IndexOf(m_end_point), stride = Stride();
    const uint8_t* const around = &mCells[from];
#pragma GCC unroll 9
    for (int step = 0; step < 9; ++step) {
        // Step 7, for example, gives dx = 7 / 3 - 1 = 1 and dy = 7 % 3 - 1 = 0, an offset of one
        // stride.
        const int dx = step / 3 - 1, dy = step % 3 - 1;
        const Index offset = dx * stride + dy;
        if ((dx == 0 && dy == 0) || (around[offset] & blocking)) continue;
        // The last step is never refused, not even between two blocked corners.
        if (from + offset == end) return Arrive(from), true;
        const bool is_slash = dx != 0 && dy != 0;
        // A diagonal may pass one blocked corner, but not two.
        if (is_slash && (around[dx * stride] & blocking) && (around[dy] & blocking)) continue;
        PointInfo& node = Touch(from + offset);
        if (!node.block) CalcWeight({cur.x + dx, cur.y + dy}, node, from, is_slash, POINT_DIR[dx + 1][dy + 1]);
    }
    return false;
}

bool AStarFindPath::FollowLink(AStarPoint cur, uint8_t blocking) {
    // `at` finds an entry, since `kHasLink` is set only on cells that are keys of the map.
    const AStarPoint target = m_connect_point.at(cur);
    if (!Holds(target.x, target.y) || (mCells[IndexOf(target)] & blocking)) return false;
    const Index from = IndexOf(cur);
    if (target == m_end_point) return Arrive(from), true;
    PointInfo& node = Touch(IndexOf(target));
    if (node.block) return false;
    // The marks make both cells route points even where the direction stays the same. Passing the
    // current direction on avoids a turn penalty.
    m_map[from].is_connect = node.is_connect = true;
    CalcWeight(target, node, from, false, m_map[from].dir);
    return false;
}

void AStarFindPath::Arrive(Index from) {
    PointInfo& end = Touch(IndexOf(m_end_point));
    end.m_parent = from;
    end.dir = m_map[from].dir;
}

inline void AStarFindPath::CalcWeight(AStarPoint next, PointInfo& node, Index from, bool is_slash,
                                      ASTART_DIR next_dir) {
    const PointInfo& cur = m_map[from];
    const bool turns = cur.dir != kNoDirection && cur.dir != next_dir;
    // A straight first step costs 10000, as the start has no direction to turn from; a diagonal
    // after it adds 14142 + 5001, which makes 29143.
    const int64_t g = cur.g + (is_slash ? Diagonal_Weight : Straight_Weight) + (turns ? Turn_Penalty : 0);
    // The start also has cost 0, but is closed before its neighbours are weighed. Equal costs keep
    // the earlier parent, so the scan order settles ties.
    if (node.g != 0 && node.g <= g) return;
    node.g = g;
    node.m_parent = from;
    node.dir = next_dir;
    m_open_list.Add({next.x, next.y, g + CalH(next.x, next.y)});
}

inline int64_t AStarFindPath::CalH(int pos_x, int pos_y) const {
    const int dx = std::abs(pos_x - m_end_point.x), dy = std::abs(pos_y - m_end_point.y);
    // As many diagonals as fit, then straight steps: for 5 by 3 cells, 80000 - 5858 * 3 = 62426,
    // which is 3 * 14142 + 2 * 10000. Blocks, turns and links are left out.
    return Straight_Weight * (dx + dy) + (Diagonal_Weight - 2 * Straight_Weight) * std::min(dx, dy);
}

void AStarFindPath::GenerateInflexPoint(std::vector<AStarPoint>& inflex_points, float range) const {
    inflex_points.clear();
    if (!mFound) return;
    const auto is_in_range = [&](AStarPoint cell) {
        const auto dx = static_cast<float>(cell.x - m_end_point.x), dy = static_cast<float>(cell.y - m_end_point.y);
        return range > kMinRange && dx * dx + dy * dy <= range * range;
    };
    if (is_in_range(m_start_point)) return inflex_points.assign(2, m_start_point);

    // Moves the route's end back while the parent is in range. The start is out of range here, so
    // the walk stops before it could pass `kNoCell` to `CellOf`.
    Index index = IndexOf(m_end_point);
    while (is_in_range(CellOf(m_map[index].m_parent))) index = m_map[index].m_parent;
    // `dir` holds the direction of the cell nearer the end, so a difference means that the route
    // turns at this cell.
    for (ASTART_DIR dir = kNoDirection; index != kNoCell; index = m_map[index].m_parent) {
        const PointInfo& node = m_map[index];
        if (std::exchange(dir, node.dir) != node.dir || node.is_connect) inflex_points.push_back(CellOf(index));
    }
}

}  // namespace vyr
