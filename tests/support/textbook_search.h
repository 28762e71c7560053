/*
 * Tells whether one cell of a grid can be reached from another, by a plain A* search in eight
 * directions, and makes random grids to search. Each search refills the table of nodes and takes
 * cells from a queue, cheapest estimate first, until it meets the end or runs dry.
 */
#pragma once

#include <array>
#include <cstdlib>
#include <queue>
#include <random>
#include <vector>

#include "world/navigation/a_star_find_path.h"

namespace vyr {

/// A mask with `percent` of its cells blocked at random.
inline ZoneMask RandomMask(int width, int height, unsigned percent, std::mt19937& random) {
    ZoneMask mask(width, Bytes(height, '\0'));
    for (Bytes& column : mask) {
        for (char& cell : column) cell = random() % 100 < percent;
    }
    return mask;
}

/// A* as a textbook has it, with the path finder's costs and its rule for the last step.
class TextbookSearch {
public:
    // The mask is kept by reference and must outlive the search; it needs at least one column, and
    // columns of equal height.
    explicit TextbookSearch(const ZoneMask& mask)
        : mMask(mask), mWidth(static_cast<int>(mask.size())), mHeight(static_cast<int>(mask[0].size())) {}

    bool Reaches(AStarPoint start, AStarPoint end) {
        if (IsBlocked(start.x, start.y) || IsBlocked(end.x, end.y) || start == end) return false;
        mNodes.assign(mMask.size() * mHeight, {});
        std::priority_queue<Entry> open;
        NodeAt(start.x, start.y).cost = 0;
        for (open.push({0, start}); !open.empty();) {
            const AStarPoint at = open.top().cell;
            open.pop();
            Node& node = NodeAt(at.x, at.y);
            // A cell is queued again whenever its cost falls, so later copies are dropped here.
            if (std::exchange(node.closed, true)) continue;
            for (int dir = 0; dir < 9; ++dir) {
                const int x = at.x + dir / 3 - 1, y = at.y + dir % 3 - 1;
                if (IsBlocked(x, y) || NodeAt(x, y).closed) continue;
                // Tested before the corner rule, so the last step may slip diagonally between two
                // blocked cells.
                if (AStarPoint{x, y} == end) return true;
                const bool slash = x != at.x && y != at.y;
                if (slash && IsBlocked(x, at.y) && IsBlocked(at.x, y)) continue;
                // A turn costs 5001 more, except on leaving the start: straight, then diagonal is
                // 10000 + 14142 + 5001 = 29143.
                const int64_t cost =
                    node.cost + (slash ? 14142 : 10000) + (node.dir >= 0 && node.dir != dir ? 5001 : 0);
                if (cost >= NodeAt(x, y).cost) continue;
                NodeAt(x, y) = {cost, at.x * mHeight + at.y, static_cast<int8_t>(dir)};
                const int dx = std::abs(x - end.x), dy = std::abs(y - end.y);
                // The distance left without turns or obstacles: for dx = 3, dy = 1, 40000 - 5858 =
                // 34142, one diagonal and two straight steps.
                open.push({cost + 10000 * (dx + dy) - 5858 * std::min(dx, dy), {x, y}});
            }
        }
        return false;
    }

private:
    struct Node {
        int64_t cost = INT64_MAX;
        int parent = -1;
        int8_t dir = -1;
        bool closed = false;
    };
    struct Entry {
        int64_t estimate;
        AStarPoint cell;

        // Reversed, because the priority queue puts its greatest entry on top.
        bool operator<(const Entry& other) const { return estimate > other.estimate; }
    };

    bool IsBlocked(int x, int y) const { return x < 0 || y < 0 || x >= mWidth || y >= mHeight || (mMask[x][y] & 1); }
    Node& NodeAt(int x, int y) { return mNodes[x * mHeight + y]; }

    const ZoneMask& mMask;
    int mWidth, mHeight;
    std::vector<Node> mNodes;
};

}  // namespace vyr
