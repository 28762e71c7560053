#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/engine/object/asset.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vyr {

class Texture;
class UIDrawCall;
class UIWidget;

/// Owns the widgets below it: steps them, sorts them by depth, batches them into draw calls and clips them.
/// No panel has a step of its own; `UpdatePanel` drives them all.
///
/// Fields: "alpha", "depth", "sortingOrder", "clipping", "baseClipRegion", "clipOffset", "clipSoftness",
/// "clipTexture", "renderQueue", "startingRenderQueue", and the public flags.
class UIPanel final : public UIRect {
    VYR_CLASS(UIPanel, UIRect);

public:
    enum class Clipping { None = 0, TextureMask = 1, SoftClip = 3, ConstrainButDontClip = 4 };
    enum class RenderQueue { Automatic, StartAt, Explicit };
    /// `AllIsVisible` spares the widgets the test against the clip areas.
    enum class CalculateAlphaType { Normal, AllIsVisible, SpecialVisible };

    static constexpr int kFirstRenderQueue = 3000;

    /// The frame of the latest pass.
    static inline int currentFrame = -1;
    /// The widgets that wait for a panel.
    static std::vector<Handle<UIWidget>>& creatingPanelList();
    /// The live list of the panels that have started and are running, by rising depth.
    static const std::vector<UIPanel*>& list();
    /// The pass over all panels. The event camera runs it after the frame's updates; it works once in a frame.
    static void UpdatePanel();
    /// Has the pass that is running go over all geometry once more, for a change to widgets that it has passed already.
    static void RepeatGeometryUpdate();
    /// The nearest panel on or above `transform`. One that must be made is put on the UI root, or else on the topmost
    /// object, which takes `layer` unless that is negative.
    static UIPanel* Find(Transform* transform, bool createIfMissing = false, int layer = -1);
    /// One more than the greatest depth in use.
    static int NextUnusedDepth();

    RenderQueue renderQueue = RenderQueue::Automatic;
    int startingRenderQueue = kFirstRenderQueue;
    CalculateAlphaType calculateAlphaType = CalculateAlphaType::Normal;
    /// Off: nothing is culled while `beingDragged`, which spares rebuilds.
    bool cullWhileDragging = true;
    /// Set by the panel's scroll view for the length of a drag.
    bool beingDragged = false;
    bool alwaysOnScreen = false;
    /// Whether the soft edges lie outside the area that content is constrained to.
    bool softBorderPadding = true;
    /// Ignored: widgets are flat and unlit.
    bool generateNormals = false;
    bool ignoreDrawCallRebuildBoundingbox = false;
    /// Removing the first or last widget of a draw call rebuilds them all.
    bool IsRemoveWidgetHitRebuild = true;

    /// After the clip area has moved or changed its size.
    Event<UIPanel*> onClipMove;
    /// After a pass in which a widget's geometry changed.
    Event<> onGeometryUpdated;

    float Alpha() const override { return mAlpha; }
    void SetAlpha(float alpha) override;
    /// Panels of greater depth are drawn later.
    int Depth() const { return mDepth; }
    void SetDepth(int depth);
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    /// The nearest panel above this one, or null.
    UIPanel* ParentPanel() const;

    Clipping GetClipping() const { return mClipping; }
    void SetClipping(Clipping clipping);
    /// Centre x, centre y, width and height.
    Vector4 BaseClipRegion() const { return mClipRegion; }
    void SetBaseClipRegion(Vector4 region);
    /// Shifts the clip area. To scroll, move the panel and this by opposite amounts.
    Vector2 ClipOffset() const { return mClipOffset; }
    void SetClipOffset(Vector2 offset);
    /// The base region, shifted by the offset.
    Vector4 FinalClipRegion() const;
    /// How far from the edges the fading begins.
    Vector2 ClipSoftness() const { return mClipSoftness; }
    void SetClipSoftness(Vector2 softness) { mClipSoftness = softness; }
    /// For `TextureMask`: its alpha is stretched over the clip area.
    Texture* ClipTexture() const;
    void SetClipTexture(Texture* texture);
    /// Gives the base region this centre and size.
    void SetRect(float x, float y, float width, float height) { SetBaseClipRegion({x, y, width, height}); }
    bool HasClipping() const { return mClipping == Clipping::SoftClip || mClipping == Clipping::TextureMask; }
    /// The number of clipping panels from this one up.
    int ClipCount() const;

    /// The clip area; for `Clipping::None`, the screen's size about the panel's origin.
    Box LocalBox() const override;
    Vector2 GetViewSize() const { return LocalBox().Size(); }
    float Width() const { return GetViewSize().x; }
    float Height() const { return GetViewSize().y; }

    /// Whether any part of a rectangle with these world corners lies in this panel's area.
    bool IsVisible(const Corners& corners) const;
    /// Whether a world position lies in the clip areas of this panel and of all above it.
    bool IsVisible(Vector3 position) const;
    /// Whether the widget shows through this panel and all above it. Tells its `onVisibleChange`.
    bool IsVisible(UIWidget& widget) const;

    /// The shift that brings content with these corners, in the panel's space, back into its area.
    Vector3 CalculateConstrainOffset(Vector2 min, Vector2 max) const;
    /// Moves `target` at once so that the widgets on and below it lie in the area. Tells whether it had to.
    bool ConstrainTargetToBounds(Transform& target);
    /// The box around the running widgets on and below `content`, in the panel's space; empty at the content's
    /// position when there are none.
    Box CalculateWidgetBounds(const Transform& content) const;

    // Live lists, in drawing order.
    const std::vector<UIWidget*>& Widgets() const { return mWidgets; }
    const std::vector<UIDrawCall*>& DrawCalls() const { return mDrawCalls; }
    /// Binds the widget to this panel. Widgets do that themselves.
    void AddWidget(UIWidget& widget);
    void RemoveWidget(UIWidget& widget);
    /// What removing and adding the widget again does, without its leaving the list: it is sorted anew by depth and
    /// seeks its draw call again. For a widget of this panel whose look or depth has changed.
    void ResortWidget(UIWidget& widget);
    /// Puts the widget into the draw call that covers its depth, or else has them all rebuilt.
    UIDrawCall* FindDrawCall(UIWidget& widget);

    /// Has the draw calls rebuilt in the next pass.
    void DirtyPanel() { mRebuild = true; }
    void RebuildAllDrawCalls() { DirtyPanel(); }
    /// Has every widget filled anew in the next pass.
    void SetDirty();
    /// Rebuilds the draw calls and runs the pass now, also when it has run in this frame; the frame's own pass then
    /// does not run again.
    void Refresh();
    /// This panel's share of the pass.
    void UpdateSelf();

    UIPanel();
    ~UIPanel() override;

private:
    friend class UIDrawCall;

    /// What widgets are culled against, in the panel's space.
    struct CullAreas {
        bool operator==(const CullAreas&) const = default;

        /// What the clipping panels from this one up leave.
        Box clipped{Vector2(-INFINITY), Vector2(INFINITY)};
        /// The same for all panels.
        Box on_screen = clipped;
        bool is_clipped = false;
    };

    static bool ReportVisibility(UIWidget& widget, const Box& box, const CullAreas& areas);
    CullAreas MeasureCullAreas() const;
    static void BindQueuedWidgets();
    /// Visits each running panel once, whatever the visits do to the list.
    static void ForEachPanel(void (UIPanel::*visit)());
    static void AssignRenderQueues();
    void ClipAreaChanged();
    void UpdateSurroundings();
    void StepWidgets();
    void UpdateGeometry();
    void UpdateWidgets();
    /// Whether its geometry changed.
    bool UpdateWidget(UIWidget& widget);
    std::vector<UIWidget*>::iterator PlaceOf(const UIWidget& widget);
    /// Takes the widget, which has just left or is being sorted anew, out of its draw call.
    void LeaveDrawCall(UIWidget& widget);
    /// Readies a widget that has just been bound or sorted anew for the next pass.
    void Place(UIWidget& widget);
    void FillAllDrawCalls();
    void FillDirtyDrawCalls();
    void UpdateDrawCalls();
    /// Where the draw calls go: the panel's world position, moved onto a whole pixel of the screen.
    Vector3 SnapToPixel();
    void JoinList();
    /// Takes a draw call that is going away from the panel's list and from its widgets.
    void ForgetDrawCall(UIDrawCall& draw_call);
    void DropDrawCalls();

    void Initialize() override;
    void OnAnchor() override;
    void OnDisable() override;
    void OnDestroy() override;

    float mAlpha = 1;
    int mDepth = 0;
    int mSortingOrder = 0;
    Clipping mClipping = Clipping::None;
    Vector4 mClipRegion{0, 0, 300, 200};
    Vector2 mClipOffset;
    Vector2 mClipSoftness{4, 4};
    Ref<Texture> mClipTexture;

    std::vector<UIWidget*> mWidgets;  ///< A widget leaves before it goes.
    std::vector<UIDrawCall*> mDrawCalls;
    /// Differs whenever a widget has left or been sorted anew, so that a walk that calls out can begin again.
    uint32_t mRemovals = 0;
    uint64_t mLastVisit = 0;
    CullAreas mCullAreas;
    uint32_t mTransformVersion = 0;
    Vector2 mSnapOffset;  ///< What `SnapToPixel` added, in the panel's space.
    int mLayer = -1;
    bool mRebuild = true;
    bool mResized = true;
    bool mForced = false;
    bool mPlacementStale = true;
};

}  // namespace vyr
