#pragma once

#include <map>
#include <memory>
#include <vector>

#include "world/map/scene_config.h"
#include "world/navigation/binary_heap.h"

namespace vyr {

/// A cell of the walk mask.
struct AStarPoint {
    int32_t x = 0;
    int32_t y = 0;

    auto operator<=>(const AStarPoint&) const = default;
};

/// The walk mask and the search over it. Cells outside the mask are blocked, as all are before the first one comes.
///
/// A plain block lies in an overlay, which `use_original` leaves out; a gear's block also changes the mask itself.
class AStarFindPath {
public:
    static constexpr int Straight_Weight = 10000;
    static constexpr int Diagonal_Weight = 14142;
    static constexpr int Turn_Penalty = 5001;

    enum ASTART_DIR : int8_t {
        kNoDirection = -1,
        DIR_S = 0,
        Dir_LU,
        Dir_U,
        Dir_RU,
        Dir_L,
        Dir_RESERVED,
        Dir_R,
        Dir_LD,
        Dir_D,
        Dir_RD,
        Dir_Count,
    };
    /// Indexed [dx + 1][dy + 1].
    static constexpr ASTART_DIR POINT_DIR[3][3] = {
        {Dir_LU, Dir_U, Dir_RU}, {Dir_L, DIR_S, Dir_R}, {Dir_LD, Dir_D, Dir_RD}};

    AStarFindPath();

    /// The size of the grid that the next installation allocates. Once there is one, it never shrinks.
    /// Throws `Error` for a size that no mask may have.
    void SetMaxMapSize(int maxWidth, int maxHeight);
    /// Installs a mask, which gears then write to. The overlay and obstruction blocking go; links stay unless the grid
    /// has to grow. Throws `Error`, and changes nothing, when the mask is not that large.
    bool init(std::shared_ptr<ZoneMask> mem_mask, int mask_width, int mask_height);
    int MaskWidth() const { return m_mask_width; }
    int MaskHeight() const { return m_mask_height; }

    uint8_t GetZoneInfo(int pos_x, int pos_y, bool use_original) const;
    bool CheckIsFindWayBlock(int x, int y, bool use_orignal) const;
    /// False outside the mask.
    bool SetBlock(int logic_pos_x, int logic_pos_y, bool value, bool is_gear);
    bool ObstructionAreaOpenBlock = false;

    /// A one-way link that costs one straight step. A cell has at most one.
    void AddConnectPoint(AStarPoint start_p, AStarPoint end_p);
    bool IsConnectPoint(AStarPoint start_p, AStarPoint end_p) const;

    /// False when the ends are the same, either is blocked in the mask itself, or no route joins them.
    bool FindWay(AStarPoint start_point, AStarPoint end_point, bool use_orignal);
    /// The turning points of the route just found, from the end back to the start. With a `range`, the route ends
    /// where it comes that near to the end for good.
    void GenerateInflexPoint(std::vector<AStarPoint>& inflex_points, float range) const;

private:
    /// A cell's place in the grid, which has a blocked border so that neighbours need no range test.
    using Index = int32_t;
    static constexpr Index kNoCell = -1;
    static constexpr int kCostBits = 48;

    /// A cell's state in one search; stale unless it bears that search's number. The number wraps so seldom that the
    /// whole grid is cleared about once in four billion searches, and never in the middle of a game.
    struct PointInfo {
        /// 0 while it is unreached. Wide enough for a route through every cell of the largest mask.
        int64_t g : kCostBits = 0;
        ASTART_DIR dir : 8 = kNoDirection;
        bool block : 1 = false;  ///< Closed.
        bool is_connect : 1 = false;
        Index m_parent = kNoCell;
        uint32_t search = 0;
    };
    static_assert(sizeof(PointInfo) == 16, "the grid of a large mask must stay within the cache");

    /// A cell and its estimate in one word, since the open list is where a search spends its time.
    class OpenItem {
    public:
        OpenItem() = default;
        OpenItem(int x, int y, int64_t f) : mBits((f << kSideBits | x) << kSideBits | y) {}

        AStarPoint Cell() const {
            return {static_cast<int>(mBits >> kSideBits & kSide), static_cast<int>(mBits & kSide)};
        }
        /// By the estimate alone.
        bool operator<(OpenItem other) const { return (mBits | kSide << kSideBits | kSide) < other.mBits; }

    private:
        static constexpr int kSideBits = 12;
        static constexpr int64_t kSide = (1 << kSideBits) - 1;
        static_assert(SceneConfig::kMaxMaskSide <= kSide + 1);

        int64_t mBits = 0;
    };

    bool Holds(int x, int y) const { return x >= 0 && x < m_mask_width && y >= 0 && y < m_mask_height; }
    int Stride() const { return m_mask_height + 2; }
    Index IndexOf(int x, int y) const { return (x + 1) * Stride() + y + 1; }
    Index IndexOf(AStarPoint cell) const { return IndexOf(cell.x, cell.y); }
    AStarPoint CellOf(Index index) const { return {index / Stride() - 1, index % Stride() - 1}; }
    /// The bits of `mCells` that count as blocking.
    uint8_t BlockingBits(bool use_original) const;
    void AllocNewArray(int width, int height);

    void Reset();
    PointInfo& Touch(Index index);
    /// Each is true when it has reached the end.
    bool ExpandNeighbours(AStarPoint cur, uint8_t blocking);
    bool FollowLink(AStarPoint cur, uint8_t blocking);
    void Arrive(Index from);
    void CalcWeight(AStarPoint next, PointInfo& node, Index from, bool is_slash, ASTART_DIR next_dir);
    int64_t CalH(int pos_x, int pos_y) const;

    int m_mask_width = 0;
    int m_mask_height = 0;
    // The grid's size: as wanted, and as allocated.
    int m_mask_map_width = 300;
    int m_mask_map_height = 260;
    int mAllocatedWidth = -1;
    int mAllocatedHeight = -1;

    std::shared_ptr<ZoneMask> m_v;
    /// By index: all that the search asks of a cell, the overlay included, in one byte.
    std::vector<uint8_t> mCells;
    std::vector<PointInfo> m_map;
    std::map<AStarPoint, AStarPoint> m_connect_point;

    Navigation::BinaryHeap<OpenItem> m_open_list;
    uint32_t mSearch = 0;
    AStarPoint m_start_point;
    AStarPoint m_end_point;
    bool mFound = false;
};

}  // namespace vyr
