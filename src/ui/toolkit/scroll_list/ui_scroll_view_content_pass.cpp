// The pass that gives nodes to the cells in view. It runs at every step of a scroll, and allocates nothing.

#include <algorithm>

#include "platform/base/number.h"
#include "platform/lua/convert/objects.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/scroll_list/ui_scroll_view_content.h"

namespace vyr {
namespace {

/// When callbacks keep changing the list, the rest waits for the next frame.
constexpr int kMaxPassesInARow = 8;
/// Free nodes wait this many cells to the side.
constexpr float kParkingDistance = 4;

/// All that a script is told of a node.
struct NodeArguments {
    const ChildNode& node;
    int index;
    bool with_create_index;
};

/// Sets a flag for as long as it lives.
class Raised {
public:
    explicit Raised(bool& flag) : mFlag(flag) { mFlag = true; }
    ~Raised() { mFlag = false; }

private:
    bool& mFlag;
};

}  // namespace

template <>
struct lua::Convert<NodeArguments> {
    static void Push(lua_State* L, const NodeArguments& arguments) {
        detail::ReserveStack(L, arguments.node.table.size() + 3);
        lua::Push(L, arguments.node.obj);
        if (arguments.with_create_index) lua::Push(L, arguments.node.createIndex);
        lua::Push(L, arguments.index);
        for (const Handle<Component>& component : arguments.node.table) lua::Push(L, component);
    }
};

void UIScrollViewContent::WrapContent() {
    mPassOwed = true;
    if (mInPass) return;
    bool has_run = false;
    for (int i = 0; i < kMaxPassesInARow && !IsDoomed() && std::exchange(mPassOwed, false); ++i) has_run = RunPass();
    if (const lua::Function callback = mClipMoveCallBack; has_run && !IsDoomed()) callback();
    if (!IsDoomed() && std::exchange(mDockOwed, false)) DockPanel();
}

void UIScrollViewContent::OnLateUpdate() {
    if (mPassOwed) WrapContent();
}

bool UIScrollViewContent::RunPass() {
    if (mCells.Count() == 0) return false;
    const Raised in_pass(mInPass);
    const Vector4 region = mPanel->FinalClipRegion();
    const float center = Dot(Vector2(region), mCells.Direction()), half = ViewLength() / 2;
    panelBounds = {center - half, center + half};
    Floods() ? FloodPass() : PagedPass();
    return true;
}

void UIScrollViewContent::PagedPass() {
    const float scrolled = -Dot(Vector2(GetTransform().LocalPosition()), mCells.Direction());
    const int64_t page = ToInt((scrolled + mCells.BoundsOf(0).start + ViewLength() / 2) / ViewLength());
    for (int index = 0, count = mCells.Count(); index < count; ++index) {
        const Cell& cell = mCells[index];
        const bool is_near = std::abs(cell.page - page) <= 1;
        if (!is_near && !cell.node) continue;
        if (!(is_near ? ShowCell(index, isUpdateCell) : HideCell(index))) return;
    }
}

void UIScrollViewContent::FloodPass() {
    ++mFloodNumber;
    if (mCells.isCycle) RecycleRing();
    if (mVisibleCellList.empty()) {
        if (!CheckCellVisible(0) || !CheckCellVisible(mCells.Count() - 1)) return;
    } else {
        if (!CheckCellVisible(mVisibleCellList.front())) return;
        if (!mVisibleCellList.empty() && !CheckCellVisible(mVisibleCellList.back())) return;
    }
    std::ranges::sort(mVisibleCellList, {}, [this](int index) { return std::pair(mCells[index].position, index); });
}

void UIScrollViewContent::RecycleRing() {
    if (moveDirect == MoveDirect::None || mVisibleCellList.empty() || mCells.TotalLength() < ViewLength()) return;
    const bool backwards = moveDirect == MoveDirect::Down || moveDirect == MoveDirect::Right;
    // A cell of a short ring comes round without ever giving up its node.
    mCells.CallRecycle(backwards ? mVisibleCellList.front() : mVisibleCellList.back(), backwards ? -1 : 1, panelBounds,
                       [this](int index) { PlaceNode(index); });
}

// Spreads from cell to cell, depth first and forwards first. It goes on through the cells in view and those that were,
// and through all the others for as long as it knows of none in view.
bool UIScrollViewContent::CheckCellVisible(int start) {
    const auto is_listed = [this](int index) { return std::ranges::count(mVisibleCellList, index) > 0; };
    for (mFloodSteps.assign(1, {start, false}); !mFloodSteps.empty();) {
        const auto [index, only_if_listed] = mFloodSteps.back();
        mFloodSteps.pop_back();
        if (only_if_listed && !is_listed(index)) continue;
        if (std::exchange(mCells[index].check, mFloodNumber) == mFloodNumber) continue;

        const bool in_view = mCells.BoundsOf(index).IsSeenIn(panelBounds);
        if (!in_view) std::erase(mVisibleCellList, index);
        if (in_view && !is_listed(index)) mVisibleCellList.push_back(index);
        if (!(in_view ? ShowCell(index, true) : HideCell(index))) return false;

        for (const int step : {-1, 1}) {
            const auto neighbour = mCells.Neighbour(index, step);
            if (!neighbour || mCells[*neighbour].check == mFloodNumber) continue;
            mFloodSteps.push_back({*neighbour, !in_view && !mVisibleCellList.empty()});
        }
    }
    return true;
}

bool UIScrollViewContent::ShowCell(int index, bool refill) {
    const uint32_t version = mChainVersion;
    const bool was_bound = mCells[index].node;
    if (was_bound && !mCells[index].forceUpdate) return true;
    ChildNode& node = was_bound ? *mCells[index].node : mNodes.GetFreeNode(GetTransform());
    if (version != mChainVersion) {
        mNodes.GiveBack(node, {});
        return false;
    }
    mCells[index].node = &node;
    PlaceNode(index);
    if (was_bound && !refill) return version == mChainVersion;

    CallScript(onUPdateItem, node, index);
    if (version != mChainVersion || IsDoomed()) return false;
    mCells[index].forceUpdate = false;
    // The script may have resized this very cell.
    if (mPassOwed) PlaceNode(index);
    return version == mChainVersion;
}

bool UIScrollViewContent::HideCell(int index) {
    const uint32_t version = mChainVersion;
    if (isGiveBack && mCells[index].node) giveBackCell(*std::exchange(mCells[index].node, nullptr), index);
    return version == mChainVersion && !IsDoomed();
}

void UIScrollViewContent::PlaceNode(int index) {
    const Cell& cell = mCells[index];
    if (cell.node) cell.node->Place(index, mCells.Direction() * cell.position, cell.size);
}

void UIScrollViewContent::giveBackCell(ChildNode& node, int index) {
    CallScript(mOnCellInvisible, node, index);
    mNodes.GiveBack(node, cellDefaultSize * kParkingDistance * (mCells.horizontal ? Vector2(0, 1) : Vector2(1, 0)));
}

// Takes a copy of the callback, since the script may replace itself.
void UIScrollViewContent::CallScript(lua::Function callback, const ChildNode& node, int index) const {
    if (node.obj && !IsDoomed()) callback(NodeArguments{node, index, useCreateIndex});
}

}  // namespace vyr
