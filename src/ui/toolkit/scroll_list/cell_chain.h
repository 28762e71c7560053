#pragma once

#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace vyr {

struct ChildNode;

/// A part of a list's axis. Places grow from the list's start: to the right, or downwards.
struct Stretch {
    float start = 0;
    float end = 0;

    /// Whether it shows in `window`; just touching an edge does not count.
    bool IsSeenIn(Stretch window) const {
        return (end > window.start && start < window.end) || (start >= window.start && end <= window.end) ||
               (start <= window.start && end >= window.end);
    }
};

/// One entry of a list.
struct Cell {
    /// Its width and height.
    Vector2 size;
    /// Its centre on the axis.
    float position = 0;
    /// How many whole windows lie between the list's start and its own.
    int page = 0;
    /// What shows it, or null.
    ChildNode* node = nullptr;
    /// Its node is to be placed and filled again.
    bool forceUpdate = true;
    /// The number of the last flood that came by.
    uint32_t check = 0;
};

/// The cells of a list by index, side by side on one axis. It knows nothing of what shows them.
class CellChain {
public:
    bool horizontal = false;
    /// The last cell is followed by the first.
    bool isCycle = false;

    /// The way in which places grow, in the list's space.
    Vector2 Direction() const { return horizontal ? Vector2(1, 0) : Vector2(0, -1); }
    /// The part of a size that lies along the axis.
    float Length(Vector2 size) const { return horizontal ? size.x : size.y; }

    int Count() const { return static_cast<int>(mCellList.size()); }
    bool Has(int index) const { return index >= 0 && index < Count(); }
    Cell& operator[](int index) { return mCellList[index]; }
    const Cell& operator[](int index) const { return mCellList[index]; }
    Stretch BoundsOf(int index) const;
    /// The cell behind (`step` 1) or before (-1) that one.
    std::optional<int> Neighbour(int index, int step) const;
    /// As of the last layout.
    float TotalLength() const { return mTotalLength; }

    // Each change lays the cells out for a window of size `view`, and sets every refresh flag.
    /// Cells come and go at the end.
    void SetCount(int count, Vector2 cell_size, Vector2 view);
    void RemoveCell(int index, Vector2 view);
    void Resize(int index, Vector2 size, Vector2 view);
    /// The first cell stays where it is.
    void ReCalCellList(Vector2 view);
    void ResetAllFlag();

    /// For a ring: brings cells round, one after another on that side (`step`) of `index`, until one juts out of
    /// `window`. Tells `moved` of each.
    void CallRecycle(int index, int step, Stretch window, auto&& moved) {
        for (int left = kMaxLaps * Count(); left > 0 && !JutsOut(index, step, window); --left) {
            moved(index = PlaceNeighbour(index, step));
        }
    }

private:
    /// Cells without length would go round for ever.
    static constexpr int kMaxLaps = 64;

    /// Puts the first cell at the start of the unscrolled window.
    void EnsureFirstCell(Vector2 view);
    /// Puts that neighbour of `index` right beside it, and returns it.
    int PlaceNeighbour(int index, int step);
    bool JutsOut(int index, int step, Stretch window) const;

    std::vector<Cell> mCellList;
    float mTotalLength = 0;
};

}  // namespace vyr
