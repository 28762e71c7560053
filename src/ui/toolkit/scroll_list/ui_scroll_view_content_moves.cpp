// How a list follows drags, docks and moves. It only ever gives its spring a target.

#include "ui/toolkit/scroll_list/ui_scroll_view_content.h"
#include "ui/toolkit/scrolling/spring_panel.h"

namespace vyr {
namespace {

// Strengths of the spring.
constexpr float kAnimated = 13;
constexpr float kInstant = 10000;

constexpr float kMomentum = 90;

}  // namespace

void UIScrollViewContent::HookScrollView() {
    const Handle self(this);
    mScrollView->restrictWithinPanel = true;
    mScrollView->momentumAmount = kMomentum;
    mScrollView->onPressCallback = [self](bool pressed) {
        if (self) self->Press(pressed);
    };
    mScrollView->onStoppedMoving = [self] {
        if (self) self->ReportStop();
    };
    mScrollView->onDragCallback.Add([self](Vector2 delta) {
        if (!self) return;
        // Kept after the release, so a ring goes on turning the same way while the view glides. A
        // drag to the right or down uncovers the start, where RecycleRing then brings cells round.
        const MoveDirect sideways = delta.x > 0 ? MoveDirect::Right : MoveDirect::Left;
        self->moveDirect = self->mCells.horizontal ? sideways : delta.y > 0 ? MoveDirect::Up : MoveDirect::Down;
    });
    mScrollView->simpleBounds = [self](Vector3& min, Vector3& max) {
        if (self) self->ContentBounds(min, max);
    };
}

// While a ring's last cell lies before its first, this has no extent, and so nothing holds the view.
void UIScrollViewContent::ContentBounds(Vector3& min, Vector3& max) const {
    if (mCells.Count() == 0) return;
    const int last = mCells.Count() - 1;
    // Two cells give the extent along the axis. Downwards, places turn into negative y: a start of
    // 0 and an end of 500 make y run from -500 to 0.
    const float start = mCells.BoundsOf(0).start, end = mCells.BoundsOf(last).end;
    if (mCells.horizontal) {
        min = {start, -mCells[0].size.y / 2, 0};
        max = {end, mCells[last].size.y / 2, 0};
    } else {
        min = {-mCells[last].size.x / 2, -end, 0};
        max = {-mCells[0].size.x / 2, -start, 0};
    }
}

void UIScrollViewContent::SetAutoDock(bool dock) {
    // This also switches a plain list between paged passes and floods, from the next pass on; a
    // ring floods either way.
    mAutoDock = dock;
    mScrollView->dragEffect = dock ? UIScrollView::DragEffect::None : UIScrollView::DragEffect::MomentumAndSpring;
}

void UIScrollViewContent::Press(bool pressed) {
    if (pressed) return mScrollView->DisableSpring();
    if (mAutoDock) DockPanel();
}

void UIScrollViewContent::SpringScrollView(float start, float strength) {
    // The content moves against the window: to start at 300 with a window of 200, the centre is
    // 400, so x goes to -400, or y to 400 in a downward list.
    const Vector2 target = -mCells.Direction() * (start + ViewLength() / 2);
    SpringPanel::Begin(GetSceneObject(), {target, 0}, strength)->onFinished = [self = Handle(this)] {
        if (self) self->ReportStop();
    };
}

void UIScrollViewContent::ReportStop() const {
    if (const lua::Function callback = mMoveStopCallBack) callback();
}

void UIScrollViewContent::DockPanel() {
    if (mCells.Count() == 0) return;
    if (mCells.TotalLength() < ViewLength()) return MoveToMin(false);
    const int last = mCells.Count() - 1;
    // Only floods fill this list, so one that has run just paged passes docks here. It goes to its
    // start or end if the window reaches past the centre of the first or last cell, and otherwise
    // stays.
    if (mVisibleCellList.empty()) {
        if (mCells[0].position > panelBounds.start) MoveToMin(false);
        if (mCells[last].position < panelBounds.end) MoveToMax(false);
        return;
    }

    int index = mVisibleCellList.front();
    // With cells of 100 from place 0 and a window that starts at 160, cell 1 has its centre at 150
    // and gives way to cell 2, at 200; from 140 it would stay.
    if (IsPastStart(index)) index = mCells.Neighbour(index, 1).value_or(index);
    const float start = mCells.BoundsOf(index).start;
    // Keeps the window full: with the last end at 1000 and a window of 300, docking at 800 would
    // leave 100 empty. A ring has no end.
    if (!mCells.isCycle && mCells.BoundsOf(last).end - start < ViewLength()) return MoveToMax(false);
    SpringScrollView(start, kAnimated);
}

void UIScrollViewContent::DockPanelIndex(int index, float strength) {
    if (!mCells.Has(index) || (IsOnRails() && mCells.TotalLength() < ViewLength())) return;
    SpringScrollView(mCells.BoundsOf(index).start, strength);
}

void UIScrollViewContent::MoveTo(int index, bool isSlip) {
    DockPanelIndex(index, isSlip ? kAnimated : kInstant);
}

void UIScrollViewContent::MoveToMin(bool force) {
    if (mCells.Count() > 0) SpringScrollView(mCells.BoundsOf(0).start, force ? kInstant : kAnimated);
}

void UIScrollViewContent::MoveToMax(bool force) {
    if (mCells.Count() == 0 || mCells.TotalLength() < ViewLength()) return MoveToMin(false);
    SpringScrollView(mCells.BoundsOf(mCells.Count() - 1).end - ViewLength(), force ? kInstant : kAnimated);
}

bool UIScrollViewContent::CanStep() const {
    return mCells.Count() >= 2 && !mVisibleCellList.empty() && (!IsOnRails() || mCells.TotalLength() > ViewLength());
}

void UIScrollViewContent::ScrollNext() {
    if (!CanStep() || mVisibleCellList.size() < 2) return;
    const int first = mVisibleCellList.front();
    if (mCells[mVisibleCellList.back()].position - mCells[first].position < ViewLength()) return;
    // A front cell whose centre has gone does not count as the first. With 4 in front, the next is
    // then 6, not 5; by the same rule ScrollPrevious goes to 4 itself.
    DockPanelIndex(first + (IsOnRails() && IsPastStart(first) ? 2 : 1), kAnimated);
}

void UIScrollViewContent::ScrollPrevious() {
    if (!CanStep()) return;
    const int first = mVisibleCellList.front();
    DockPanelIndex(IsOnRails() && IsPastStart(first) ? first : first - 1, kAnimated);
}

int UIScrollViewContent::GetFirstCellIndex() const {
    if (Floods()) {
        // With a single cell in view whose centre has gone, place 1 lies beyond the list and the
        // result is -1.
        const size_t place = !mVisibleCellList.empty() && IsPastStart(mVisibleCellList.front()) ? 1 : 0;
        return place < mVisibleCellList.size() ? mVisibleCellList[place] : -1;
    }
    for (int index = 0; index < mCells.Count(); ++index) {
        if (mCells.BoundsOf(index).IsSeenIn(panelBounds)) return index;
    }
    return -1;
}

void UIScrollViewContent::SetOffset(float offset) {
    const Vector3 shift = mCells.horizontal ? Vector3(offset, 0, 0) : Vector3(0, offset, 0);
    // Sets the place instead of adding to it, so earlier scrolling is undone. It comes before
    // WrapContent because a paged pass reads it.
    GetTransform().SetLocalPosition(shift);
    GetSceneObject().GetOrAddComponent<SpringPanel>()->offset = shift;
    mCells.ReCalCellList(ViewSize());
    mDockOwed = true;
    WrapContent();
}

}  // namespace vyr
