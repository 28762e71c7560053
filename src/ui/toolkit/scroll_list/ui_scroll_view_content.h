#pragma once

#include <string>
#include <vector>

#include "platform/lua/reference.h"
#include "ui/toolkit/scroll_list/cell_chain.h"
#include "ui/toolkit/scroll_list/child_node_pool.h"
#include "ui/toolkit/scrolling/ui_scroll_view.h"

namespace vyr {

/// Makes the scroll view on its object a list of any length, shown through a few copies of a template. Cells count
/// from 0, and run left to right in a horizontal view and downwards in any other.
///
/// A plain list keeps nodes for the page in view and the one on each side. A ring or a docking list keeps them only
/// for the cells in view.
///
/// The fill and cell-invisible callbacks get the node's object, its `createIndex` (with `useCreateIndex`), the cell's
/// index, and the components that `dic` names. They may change or destroy the list; the nodes follow such a change
/// when the callback has returned. An index that the list lacks is ignored everywhere.
class UIScrollViewContent final : public Component {
    VYR_CLASS(UIScrollViewContent, Component);

public:
    enum class MoveDirect { None, Left, Right, Up, Down };

    static constexpr int kMaxCells = 1'000'000;

    /// A list of `c_num` cells of `c_size` in a window of `v_size`. It takes the template over, and hides it.
    /// Null, and a log line, without an active parent. Throws `Error` for a bad template or `dic`.
    static UIScrollViewContent* CreateScrollView(SceneObject* parent, Vector2 v_size, Vector2 c_size, int c_num,
                                                 UIScrollView::Movement s_type, SceneObject* templateObj,
                                                 lua::Function updateFunc, std::string_view dic, bool isCycle = false,
                                                 bool useCIndex = false, bool useParticleClipper = false);

    /// Kept for scripts.
    float speed = 300;
    /// Off: a cell keeps its node when it leaves the view.
    bool isGiveBack = true;
    bool useCreateIndex = false;
    /// The flag alone; see `SetAutoDock`.
    bool mAutoDock = false;

    /// Adds or removes cells at the end, and docks. Throws `Error` above `kMaxCells`.
    void ResetCellNum(int count);
    void DeleteCell(int index);
    // After either, a plain list fills no node again that stays on its cell, until `UpdateAll` or `UpdateCellIndex`.
    void SetCellWidth(int index, int width) { ResizeCell(index, 0, width); }
    void SetCellHeight(int index, int height) { ResizeCell(index, 1, height); }
    /// Fills every node again.
    void UpdateAll();
    void UpdateCellIndex(int index);

    /// Before a node leaves its cell.
    void SetCellInvisibleCallBack(lua::Function callback) { mOnCellInvisible = std::move(callback); }
    /// After each move of the view and each change of the cells.
    void SetClipMoveCallBack(lua::Function callback) { mClipMoveCallBack = std::move(callback); }
    /// When the view comes to rest, and when one of the list's own moves arrives.
    void SetMoveStopCallBack(lua::Function callback) { mMoveStopCallBack = std::move(callback); }

    /// A docking list does not glide, and lines a cell up with its start when it is released.
    void SetAutoDock(bool dock);
    /// -1 for none. A ring or a docking list passes over a cell that is more than half out of view.
    int GetFirstCellIndex() const;
    // Only for rings and docking lists.
    void ScrollNext();
    void ScrollPrevious();
    /// Brings the cell to the start of the window, even if that leaves room behind the last one.
    void MoveTo(int index, bool isSlip);
    // Animated unless forced.
    void MoveToMin(bool force);
    void MoveToMax(bool force);
    /// Shifts the whole list, with its window, to the right or up.
    void SetOffset(float offset);

    // For a list with a particle clipper, once it has started.
    void SetParticlesOffset(float p1, float p2, float p3, float p4);
    void UpdateClip(bool force);

private:
    /// A cell that the flood has yet to come to.
    struct FloodStep {
        int index;
        bool only_if_listed;
    };

    void Init();
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Vector2 ViewSize() const;
    float ViewLength() const { return mCells.Length(ViewSize()); }
    bool Floods() const { return mCells.isCycle || mAutoDock; }
    /// Whether it, or an object above it, goes by the end of the frame. Such a list calls no script.
    bool IsDoomed() const;
    void ResizeCell(int index, int axis, int length);

    // Showing the cells: "ui_scroll_view_content_pass.cpp".
    /// Binds nodes to the cells in view and frees the others.
    void WrapContent();
    /// False when there is nothing to show.
    bool RunPass();
    void PagedPass();
    void FloodPass();
    void RecycleRing();
    /// This and the next two give false when a callback has added or removed cells, or destroyed the list at once or
    /// by the end of the frame.
    [[nodiscard]] bool CheckCellVisible(int start);
    [[nodiscard]] bool ShowCell(int index, bool refill);
    [[nodiscard]] bool HideCell(int index);
    void PlaceNode(int index);
    void giveBackCell(ChildNode& node, int index);
    void CallScript(lua::Function callback, const ChildNode& node, int index) const;

    // Moving: "ui_scroll_view_content_moves.cpp".
    void HookScrollView();
    void Press(bool pressed);
    void ContentBounds(Vector3& min, Vector3& max) const;
    void DockPanel();
    void DockPanelIndex(int index, float strength);
    /// Springs until the window starts at that place on the axis.
    void SpringScrollView(float start, float strength);
    void ReportStop() const;
    /// Whether the cell's centre has left the window at its start.
    bool IsPastStart(int index) const { return mCells[index].position < panelBounds.start; }
    /// Whether it moves along one axis only. A free view is spared the tests of length before a move.
    bool IsOnRails() const { return mScrollView->movement != UIScrollView::Movement::Unrestricted; }
    bool CanStep() const;

    Handle<UIScrollView> mScrollView;
    Handle<UIPanel> mPanel;
    Handle<Component> pscpper;
    CellChain mCells;
    ChildNodePool mNodes;
    Vector2 cellDefaultSize{100, 100};
    bool isUpdateCell = true;
    MoveDirect moveDirect = MoveDirect::None;

    lua::Function onUPdateItem;
    lua::Function mOnCellInvisible;
    lua::Function mClipMoveCallBack;
    lua::Function mMoveStopCallBack;

    /// The window, as of the last pass.
    Stretch panelBounds;
    /// What the last flood found in the window, from its start to its end.
    std::vector<int> mVisibleCellList;
    std::vector<FloodStep> mFloodSteps;
    uint32_t mFloodNumber = 0;
    /// Differs once indices have changed their meaning.
    uint32_t mChainVersion = 0;
    bool mInPass = false;
    bool mPassOwed = false;
    bool mDockOwed = false;
};

}  // namespace vyr
