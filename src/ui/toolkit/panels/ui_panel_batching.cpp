// How a panel sorts its widgets into draw calls.

#include <algorithm>

#include "platform/engine/render/material/material.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

/// What widgets must agree in to share a draw call.
using Look = UIWidget::Look;

// The id breaks ties, so widgets of one depth still have one fixed order and the binary searches
// below can find an exact place.
std::pair<int, ObjectId> DrawingOrder(const UIWidget* widget) {
    return {widget->Depth(), widget->Id()};
}

bool IsDrawn(const UIWidget& widget) {
    return widget.HasVertices() && widget.IsVisible();
}

void Append(UIWidget& widget, UIDrawCall& draw_call) {
    const UIGeometry& geometry = widget.Geometry();
    draw_call.verts.AddRange(geometry.panelVerts);
    draw_call.uvs.AddRange(geometry.uvs);
    draw_call.cols.AddRange(geometry.cols);
    ++draw_call.widgetCount;
    if (!widget.onRender) return;
    // The handle is tested at each call, so a callback kept by the draw call does nothing once its
    // widget is gone.
    draw_call.onRender.Add([widget = Handle(&widget)](Material* material) {
        if (widget) widget->onRender(material);
    });
}

}  // namespace

// `mPanel` is set before `Place`, which looks for a draw call only for a widget that belongs to
// this panel. A widget that is already here, or is not running, is left alone.
void UIPanel::AddWidget(UIWidget& widget) {
    if (widget.mPanel == this || !widget.IsRunning()) return;
    widget.RemoveFromPanel();
    mWidgets.insert(std::ranges::upper_bound(mWidgets, DrawingOrder(&widget), {}, DrawingOrder), &widget);
    widget.mPanel = this;
    Place(widget);
}

// `PlaceOf` is asked while the widget is still listed, as `erase` needs a real element. The raised
// `mRemovals` tells `StepWidgets` and `UpdateWidgets` that indices have shifted, and they start
// over.
void UIPanel::RemoveWidget(UIWidget& widget) {
    if (widget.mPanel != this) return;
    mWidgets.erase(PlaceOf(widget));
    widget.mPanel = nullptr;
    ++mRemovals;
    LeaveDrawCall(widget);
}

void UIPanel::ResortWidget(UIWidget& widget) {
    if (widget.mPanel != this) return;
    if (!widget.IsRunning()) return RemoveWidget(widget);
    const auto place = PlaceOf(widget);
    const auto order = DrawingOrder(&widget);
    // Where an insertion into the list without it would put it: before it, after it, or where it is.
    if (place != mWidgets.begin() && order < DrawingOrder(*(place - 1))) {
        // With depths 1, 4, 6, 2 and the last one re-sorted, the search stops at 4 and the
        // rotation gives 1, 2, 4, 6. The widgets in between keep their order.
        std::rotate(std::ranges::upper_bound(mWidgets.begin(), place, order, {}, DrawingOrder), place, place + 1);
    } else if (place + 1 != mWidgets.end() && DrawingOrder(*(place + 1)) <= order) {
        // The same towards the back: 5, 2, 3, 7 with the first one re-sorted becomes 2, 3, 5, 7.
        std::rotate(place, place + 1, std::ranges::upper_bound(place + 1, mWidgets.end(), order, {}, DrawingOrder));
    }
    // A walk of the list that called out begins again, as after a removal.
    ++mRemovals;
    LeaveDrawCall(widget);
    if (widget.mPanel == this) Place(widget);
}

// Gives the end of the list for a widget that is not in it, so callers check `mPanel` first.
std::vector<UIWidget*>::iterator UIPanel::PlaceOf(const UIWidget& widget) {
    auto place = std::ranges::lower_bound(mWidgets, DrawingOrder(&widget), {}, DrawingOrder);
    // The depth can also be written as a described field, which does not re-sort.
    if (place == mWidgets.end() || *place != &widget) place = std::ranges::find(mWidgets, &widget);
    return place;
}

// With `IsRemoveWidgetHitRebuild` set, a widget at the edge of the depth range asks for a rebuild,
// since only that narrows the range again. In a draw call of depths 3 to 8, leaving from 8
// rebuilds, while leaving from 5 only refills. Textures and particles never ask for it here.
void UIPanel::LeaveDrawCall(UIWidget& widget) {
    UIDrawCall* draw_call = widget.mDrawCall;
    if (!draw_call) return;
    const UIWidget::WidgetType type = widget.widgetType();
    const bool is_batched = type != UIWidget::WidgetType::Texture && type != UIWidget::WidgetType::Particle;
    const bool is_at_edge = widget.mDepth == draw_call->depthStart || widget.mDepth == draw_call->depthEnd;
    if (IsRemoveWidgetHitRebuild && is_batched && is_at_edge) mRebuild = true;
    draw_call->isDirty = true;
    widget.SetDrawCall(nullptr);
}

// Marks everything about the widget as stale, so that the next pass measures it anew, and then
// seeks a draw call for it. The panel is compared again after the anchors are updated, before the
// search.
void UIPanel::Place(UIWidget& widget) {
    widget.mTransform = &widget.GetTransform();
    widget.mAncestry = 0;
    widget.mChanged = widget.mMoved = widget.mRecull = true;
    widget.UpdateRectAnchors(currentFrame);
    // A rebuild places every widget, so that many widgets that come together cost one search.
    if (widget.mPanel == this && !widget.mDrawCall && !mRebuild) FindDrawCall(widget);
}

// Joins the widget to an existing draw call if its depth and look fit. Null means that it has none
// yet: either it is not seeking one or has nothing to draw with, or `mRebuild` is now set and
// `FillAllDrawCalls` will settle it.
UIDrawCall* UIPanel::FindDrawCall(UIWidget& widget) {
    if (!widget.SeeksDrawCall()) return nullptr;
    const Look look = widget.GetLook();
    const Material* material = look.material;
    const Texture* texture = look.texture;
    if (!material && !texture) return nullptr;

    for (size_t i = 0; i < mDrawCalls.size(); ++i) {
        UIDrawCall& draw_call = *mDrawCalls[i];
        // The first draw call is open downwards and the last upwards. With ranges 0 to 4 and 8 to
        // 9, depth -3 fits the first and 20 the last, but 6 fits neither and leads to a rebuild.
        const int start = i == 0 ? INT_MIN : std::max(mDrawCalls[i - 1]->depthEnd, draw_call.depthStart);
        const int end =
            i + 1 == mDrawCalls.size() ? INT_MAX : std::min(mDrawCalls[i + 1]->depthStart, draw_call.depthEnd);
        if (widget.mDepth < start || widget.mDepth > end) continue;

        if (draw_call.BaseMaterial() != material || draw_call.MainTexture() != texture) {
            mRebuild = true;  // It splits this one.
        } else if (widget.IsVisible()) {
            draw_call.isDirty = true;
            // Only the open ends can really grow: a last range of 8 to 9 that takes in depth 20
            // becomes 8 to 20.
            draw_call.depthStart = std::min(draw_call.depthStart, widget.mDepth);
            draw_call.depthEnd = std::max(draw_call.depthEnd, widget.mDepth);
            widget.SetDrawCall(&draw_call);
            return &draw_call;
        }
    }
    mRebuild = true;
    return nullptr;
}

// Walks the widgets in drawing order and starts a new draw call wherever the look changes. Looks
// A, A, B, A give three draw calls, as joining the last A to the first two would change what is
// drawn over B.
void UIPanel::FillAllDrawCalls() {
    // Those before `used` are the new list; the rest wait to be reused by the first of their widgets that starts a run.
    size_t used = 0;
    UIDrawCall* run = nullptr;
    Look run_look;
    const auto start_run = [&](const UIWidget& widget, const Look& look) {
        // The search starts at `used`, so a draw call that an earlier run has claimed is not taken
        // twice. A widget whose old one is claimed gets a new one.
        auto place = std::find(mDrawCalls.begin() + used, mDrawCalls.end(), widget.mDrawCall);
        if (place == mDrawCalls.end()) {
            place = mDrawCalls.insert(place, &UIDrawCall::Create(*this, look.material, look.texture, look.shader));
        }
        std::iter_swap(mDrawCalls.begin() + used, place);
        run = mDrawCalls[used++];
        run_look = look;
        run->SetLook(look.material, look.texture, look.shader);
        run->ignoreRebuildBoundingbox = ignoreDrawCallRebuildBoundingbox;
        run->depthStart = widget.mDepth;
        run->isDirty = true;
    };

    for (size_t i = 0; i < mWidgets.size(); ++i) {
        UIWidget& widget = *mWidgets[i];
        const Look look = IsDrawn(widget) ? widget.GetLook() : Look();
        // A widget that is not drawn does not end the run, so equal looks on both sides of it
        // still share a draw call.
        if (look == Look()) {
            widget.SetDrawCall(nullptr);
            continue;
        }
        // `run_look` starts empty and an empty look was skipped above, so the first drawn widget
        // starts a run and `run` is not null below.
        if (look != run_look) start_run(widget, look);
        run->depthEnd = widget.mDepth;
        widget.SetDrawCall(run);
    }
    while (mDrawCalls.size() > used) UIDrawCall::Destroy(mDrawCalls.back());
}

// Refills just the draw calls marked dirty, from their widgets in drawing order, and destroys
// those left without vertices.
void UIPanel::FillDirtyDrawCalls() {
    if (std::ranges::none_of(mDrawCalls, &UIDrawCall::isDirty)) return;
    for (UIDrawCall* draw_call : mDrawCalls) {
        if (!draw_call->isDirty) continue;
        draw_call->widgetCount = 0;
        draw_call->onRender.Clear();
    }
    for (size_t i = 0; i < mWidgets.size(); ++i) {
        UIWidget& widget = *mWidgets[i];
        if (!widget.mDrawCall || !widget.mDrawCall->isDirty) continue;
        if (IsDrawn(widget)) {
            Append(widget, *widget.mDrawCall);
        } else {
            widget.SetDrawCall(nullptr);
        }
    }
    // The index moves on only past a draw call that stays, since destroying one brings the next to
    // the same index.
    for (size_t i = 0; i < mDrawCalls.size();) {
        UIDrawCall& draw_call = *mDrawCalls[i];
        if (draw_call.isDirty && draw_call.verts.empty()) {
            UIDrawCall::Destroy(&draw_call);
            continue;
        }
        ++i;
        if (std::exchange(draw_call.isDirty, false)) draw_call.UpdateGeometry(draw_call.widgetCount);
    }
}

// Asks for a rebuild only if a widget still used the draw call, so dropping an unused one costs no
// further work.
void UIPanel::ForgetDrawCall(UIDrawCall& draw_call) {
    std::erase(mDrawCalls, &draw_call);
    for (size_t i = 0; i < mWidgets.size(); ++i) {
        if (mWidgets[i]->mDrawCall != &draw_call) continue;
        mRebuild = true;
        mWidgets[i]->SetDrawCall(nullptr);
    }
}

void UIPanel::DropDrawCalls() {
    while (!mDrawCalls.empty()) UIDrawCall::Destroy(mDrawCalls.back());
}

}  // namespace vyr
