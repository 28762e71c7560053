// The pass over all panels that runs once a frame.

#include <algorithm>

#include <glm/common.hpp>

#include "platform/base/number.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/display/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/hud/hud_text.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

// Shared by all panels. `panels` is kept in the order of `OrderOf`, and `last_frame` is set to -1
// to let `UpdatePanel` run again within a frame.
struct PassState {
    std::vector<UIPanel*> panels;
    /// Differs after every change of `panels`.
    uint32_t list_version = 0;
    uint64_t visits = 0;
    std::vector<Handle<UIWidget>> queued;
    int last_frame = -1;
    bool repeat_geometry = false;
};

PassState& Pass() {
    return Immortal<PassState>();
}

/// The order of the list: by depth, and panels of one depth by age.
auto OrderOf(const UIPanel* panel) {
    return std::pair(panel->Depth(), panel->Id());
}

// The new version makes a `ForEachPanel` that is under way start again from the front.
void SortPanels() {
    std::ranges::sort(Pass().panels, {}, OrderOf);
    ++Pass().list_version;
}

// Adds in double, so that a queue near the top of the int range does not overflow before `ToInt`.
int QueueAfter(int queue, size_t count) {
    return ToInt(static_cast<double>(queue) + count);
}

}  // namespace

std::vector<Handle<UIWidget>>& UIPanel::creatingPanelList() {
    return Pass().queued;
}

const std::vector<UIPanel*>& UIPanel::list() {
    return Pass().panels;
}

// One above the highest running panel, but never below 0: depths 2 and 7 give 8, a lone -5 gives
// 0, and so does no panel at all. Adding 1.0 rather than 1 keeps the largest int from overflowing.
int UIPanel::NextUnusedDepth() {
    // Panels that have not started yet count too: several are often made in a row.
    int next = 0;
    for (const UIPanel* panel : ObjectRegistry::All<UIPanel>()) {
        if (panel->IsRunning()) next = std::max(next, ToInt(panel->mDepth + 1.0));
    }
    return next;
}

void UIPanel::SetDepth(int depth) {
    if (std::exchange(mDepth, depth) != depth) SortPanels();
}

void UIPanel::JoinList() {
    std::vector<UIPanel*>& panels = Pass().panels;
    // A depth written as a field waits for the next sort, which a join is: the list is sorted anew when it is out of
    // order. Else a newcomer goes to its place, so that many windows open at once at a cost in proportion to them.
    const bool joined = std::ranges::count(panels, this) > 0;
    if (joined || !std::ranges::is_sorted(panels, {}, OrderOf)) {
        if (!joined) panels.push_back(this);
        return SortPanels();
    }
    // The binary search needs a sorted list, which the check above has established.
    panels.insert(std::ranges::upper_bound(panels, OrderOf(this), {}, OrderOf), this);
    ++Pass().list_version;
}

// When the last panel leaves, the frame guard is reset too, so a panel that opens later in the
// same frame still gets its pass.
void UIPanel::OnDisable() {
    DropDrawCalls();
    if (std::erase(Pass().panels, this) > 0 && list().empty()) {
        UIDrawCall::ReleaseAll();
        Pass().last_frame = -1;
    }
    ++Pass().list_version;
    UIRect::OnDisable();
}

// Only the first call in a frame does the work. Queued widgets are bound before the walk, so that
// panels see them in this frame. Render queues come last, as they depend on how many draw calls
// each panel has ended up with.
void UIPanel::UpdatePanel() {
    currentFrame = Time::FrameCount();
    if (std::exchange(Pass().last_frame, currentFrame) == currentFrame) return;
    HUDText::UpdateHudText();
    BindQueuedWidgets();
    // Cleared before the walk, so that only requests made during it count. The second walk updates
    // geometry without stepping widgets again, and a request made during that one brings no third.
    Pass().repeat_geometry = false;
    ForEachPanel(&UIPanel::UpdateSelf);
    if (Pass().repeat_geometry) ForEachPanel(&UIPanel::UpdateGeometry);
    AssignRenderQueues();
}

void UIPanel::RepeatGeometryUpdate() {
    Pass().repeat_geometry = true;
}

void UIPanel::Refresh() {
    mRebuild = true;
    // The guard is left set afterwards: a pass made before the camera's stands for it, so widgets step once a frame.
    Pass().last_frame = -1;
    UpdatePanel();
}

void UIPanel::BindQueuedWidgets() {
    if (Pass().queued.empty()) return;
    // The queue is emptied before the loop, so widgets queued by `CreatePanel` go into a fresh
    // list and wait for the next call. `mQueued` is cleared first as well, so a widget that is
    // listed twice is bound once.
    for (const Handle<UIWidget>& widget : std::exchange(Pass().queued, {})) {
        if (widget && std::exchange(widget->mQueued, false)) widget->CreatePanel();
    }
}

// Calls `visit` once on each listed panel, even if the calls add, remove or sort panels. After
// such a change the walk starts over and skips the panels it has already marked.
void UIPanel::ForEachPanel(void (UIPanel::*visit)()) {
    PassState& pass = Pass();
    const uint64_t this_visit = ++pass.visits;
    for (size_t i = 0; i < pass.panels.size();) {
        UIPanel& panel = *pass.panels[i++];
        // A walk started from within a visit has a higher number. If walk 7 leads to walk 8, the
        // panels marked 8 count as visited for walk 7 too.
        if (panel.mLastVisit >= this_visit) continue;
        panel.mLastVisit = this_visit;
        const uint32_t version = pass.list_version;
        Guarded("UIPanel", [&] { (panel.*visit)(); });
        if (pass.list_version != version) i = 0;
    }
}

// Stacks the panels in list order. An automatic panel with three draw calls starting at queue q
// takes q to q + 2, and the next starts at q + 3. An explicit panel takes one queue for all its
// draw calls, and a panel without draw calls takes none.
void UIPanel::AssignRenderQueues() {
    int queue = kFirstRenderQueue;
    for (size_t i = 0; i < list().size(); ++i) {
        UIPanel& panel = *list()[i];
        if (panel.renderQueue == RenderQueue::Automatic) panel.startingRenderQueue = queue;
        panel.UpdateDrawCalls();
        if (panel.mDrawCalls.empty()) continue;
        const size_t used = panel.renderQueue == RenderQueue::Explicit ? 1 : panel.mDrawCalls.size();
        // The maximum keeps a panel with a low starting queue of its own from pulling later panels
        // back.
        queue = std::max(queue, QueueAfter(panel.startingRenderQueue, used));
    }
}

void UIPanel::UpdateSelf() {
    UpdateRectAnchors(currentFrame);
    StepWidgets();
    UpdateGeometry();
}

// Starts over after a removal, so one widget may be stepped more than once in a frame, with the
// same frame number. A step may also stop this panel, which ends the loop.
void UIPanel::StepWidgets() {
    for (size_t i = 0; i < mWidgets.size() && IsRunning();) {
        const uint32_t removals = mRemovals;
        mWidgets[i++]->UpdateSelf(currentFrame);
        if (mRemovals != removals) i = 0;
    }
}

void UIPanel::UpdateGeometry() {
    if (!IsRunning()) return;
    UpdateSurroundings();
    UpdateWidgets();
    // Asked again because updating widgets calls out, and may have stopped the panel.
    if (!IsRunning()) return;
    // The flag is cleared before the fill, so a rebuild asked for during it is kept for the next
    // update. `FillAllDrawCalls` only assigns widgets; the vertices follow in
    // `FillDirtyDrawCalls`.
    if (std::exchange(mRebuild, false)) FillAllDrawCalls();
    FillDirtyDrawCalls();
}

void UIPanel::UpdateSurroundings() {
    if (std::exchange(mTransformVersion, GetTransform().Version()) != mTransformVersion) {
        // Carries the move over to `UpdateDrawCalls`, where the stored version already matches the
        // transform again.
        mPlacementStale = true;
        if (FindParent() != Parent()) InvalidateParents();
    }
    if (const CullAreas areas = MeasureCullAreas(); areas != mCullAreas) {
        mCullAreas = areas;
        mResized = mPlacementStale = true;
    }
    if (const bool forced = beingDragged && !cullWhileDragging; std::exchange(mForced, forced) != forced)
        mResized = true;

    if (const int layer = GetSceneObject().Layer(); std::exchange(mLayer, layer) != layer) {
        for (UIWidget* widget : mWidgets) widget->GetSceneObject().SetLayer(layer);
        for (UIDrawCall* draw_call : mDrawCalls) draw_call->GetSceneObject().SetLayer(layer);
    }
}

void UIPanel::UpdateWidgets() {
    if (std::exchange(mResized, false)) {
        for (UIWidget* widget : mWidgets) widget->mRecull = true;
    }
    bool changed = false;
    for (size_t i = 0; i < mWidgets.size();) {
        UIWidget& widget = *mWidgets[i++];
        if (!widget.WidgetActived || !widget.NeedsPass()) continue;
        const uint32_t removals = mRemovals;
        // `|=` does not short-circuit, so each widget is updated even after one has changed.
        changed |= UpdateWidget(widget);
        if (mRemovals != removals) i = 0;
    }
    if (changed) onGeometryUpdated();
}

// Tells whether the widget's geometry changed. If its transform cannot be updated, its parent is
// looked up anew and a second geometry walk is requested.
bool UIPanel::UpdateWidget(UIWidget& widget) {
    if (!widget.UpdateTransform()) {
        widget.ParentHasChanged();
        RepeatGeometryUpdate();
        return false;
    }
    bool by_panel = widget.mIsVisibleByPanel;
    if (std::exchange(widget.mRecull, false) && calculateAlphaType != CalculateAlphaType::AllIsVisible) {
        // No need to measure: culling is suspended by a drag, or neither the panel nor the widget
        // hides what lies outside.
        if (mForced || !(mCullAreas.is_clipped || widget.hideIfOffScreen)) {
            by_panel = true;
        } else if (widget.ignorCaculateVisible) {
            by_panel = widget.visibleByPanel;
        } else {
            const Box box = Box::Enclosing(widget.LocalBox().Transformed(widget.mLocalToPanel));
            by_panel = ReportVisibility(widget, box, mCullAreas);
            // The report may have taken the widget out of this panel, and then the rest is no
            // longer this panel's to do.
            if (widget.mPanel != this) return false;
        }
    }
    widget.UpdateVisibility(widget.CalculateFinalAlpha() > UIWidget::kAlphaStep || mForced, by_panel);
    if (!widget.UpdateGeometry()) return false;
    if (widget.mDrawCall) {
        widget.mDrawCall->isDirty = true;
    } else {
        FindDrawCall(widget);
    }
    return true;
}

void UIPanel::SetDirty() {
    for (UIWidget* widget : mWidgets) widget->mChanged = true;
    mResized = true;
}

// Gives the world position moved to the nearest whole pixel, and keeps the shift in the panel's
// own space in `mSnapOffset`. With x at 20.6 in the root, a pixel size of 2 and a screen 200 wide,
// the pixel is 110.3; it rounds to 110, the shift is -0.6 and x becomes 20. Without a root nothing
// is snapped.
Vector3 UIPanel::SnapToPixel() {
    const Transform& transform = GetTransform();
    const UIRoot* root = Root();
    mSnapOffset = {};
    if (!root) return transform.Position();

    const Matrix4x4 to_root = RelativeMatrix(&transform, &root->GetTransform());
    const float pixel = root->PixelSizeAdjustment();
    const Vector2 on_screen = Vector2(to_root[3]) / pixel + Screen::Size() * 0.5f;
    const Vector3 shift{(glm::round(on_screen) - on_screen) * pixel, 0};
    mSnapOffset = TransformVector(Inverse(to_root), shift);
    return root->GetTransform().TransformPoint(Vector3(to_root[3]) + shift);
}

void UIPanel::UpdateDrawCalls() {
    const Transform& transform = GetTransform();
    // The exchange stands first, so the flag is cleared in any case. The version comparison
    // catches a move made after `UpdateSurroundings`.
    const bool moved = std::exchange(mPlacementStale, false) || transform.Version() != mTransformVersion;
    for (size_t i = 0; i < mDrawCalls.size(); ++i) {
        UIDrawCall& draw_call = *mDrawCalls[i];
        // A draw call that was never posed gets its pose even if the panel has not moved.
        if (!std::exchange(draw_call.hasSetTrans, true) || moved) {
            draw_call.GetTransform().SetLocalPose(SnapToPixel(), transform.Rotation(), transform.WorldScale());
        }
        draw_call.alwaysOnScreen = alwaysOnScreen && !HasClipping();
        draw_call.SetSortingOrder(mSortingOrder);
        draw_call.SetRenderQueue(QueueAfter(startingRenderQueue, renderQueue == RenderQueue::Explicit ? 0 : i));
    }
}

}  // namespace vyr
