// How a widget finds its panel, and what the panel pass does to it.

#include <algorithm>

#include <glm/common.hpp>

#include "platform/base/number.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/panels/ui_panel.h"

namespace vyr {
namespace {

/// Old layouts sized their widgets by scale. A default-sized widget with a longer scale than this is one of those.
constexpr float kSizeByScaleLength = 8;
// A widget counts as default-sized only when its width and its height both equal this.
constexpr int kDefaultSize = 100;

/// Differs when a transform between `from` and `panel` does. 0 when `from` does not lie on or below `panel`.
uint64_t AncestryDigest(const Transform* from, const Transform& panel) {
    // Ids are folded in from the widget upwards, with a multiplication after each, so the order of
    // the transforms counts as well as which they are. The lowest bit is set on success, so a
    // widget on the panel's own transform gives 1 and 0 is left to mean "not below".
    uint64_t digest = 0;
    for (; from && from != &panel; from = from->Parent()) digest = (digest + from->Id()) * 0x9E3779B97F4A7C15;
    return from ? digest | 1 : 0;
}

}  // namespace

void UIWidget::CreatePanel() {
    // A running widget that cannot bind yet, such as one not initialized, waits in the panel's
    // list instead.
    if (IsRunning() && !FindPanel()) QueueForPanel();
}

void UIWidget::QueueForPanel() {
    // The flag keeps a widget from being listed twice, however often it asks.
    if (!std::exchange(mQueued, true)) UIPanel::creatingPanelList().push_back(this);
}

bool UIWidget::FindPanel() {
    if (mPanel) return true;
    if (!IsInitialized() || !IsRunning()) return false;
    SceneObject& object = GetSceneObject();
    UIPanel* panel = UIPanel::Find(&GetTransform(), true, object.Layer());
    // The widget takes over the layer of the panel it joins, whatever its own was.
    object.SetLayer(panel->GetSceneObject().Layer());
    InvalidateParents();
    panel->AddWidget(*this);
    return mPanel;
}

void UIWidget::RemoveFromPanel() {
    if (mPanel) mPanel->RemoveWidget(*this);
}

void UIWidget::RebindPanel() {
    if (mPanel) mPanel->ResortWidget(*this);
}

void UIWidget::ParentHasChanged() {
    UIRect::ParentHasChanged();
    MarkAsChanged();
    // Leaving has to come before CreatePanel, because FindPanel returns at once while mPanel is
    // set and would keep the old panel.
    if (mPanel && UIPanel::Find(&GetTransform()) == mPanel) return;
    RemoveFromPanel();
    CreatePanel();
}

void UIWidget::SetDirty() {
    // Without a draw call there is nothing to mark, so a visible widget with vertices makes sure
    // that it has a panel.
    if (mDrawCall) {
        mDrawCall->isDirty = true;
    } else if (IsVisible() && HasVertices()) {
        CreatePanel();
    }
}

void UIWidget::SetVisibleByPanel(bool visible) {
    mRecull |= std::exchange(visibleByPanel, visible) != visible;
}

void UIWidget::SetDrawCall(UIDrawCall* draw_call) {
    if (std::exchange(mDrawCall, draw_call) != draw_call) onDrawCallChanged(draw_call);
}

bool UIWidget::UpdateTransform() {
    // A digest of 0 means that no place below the panel has been worked out, so the checks below
    // must run even if the transform has not changed.
    const bool just_bound = mAncestry == 0;
    if (std::exchange(mTransformVersion, mTransform->Version()) == mTransformVersion && !just_bound) return true;

    const Transform& panel = mPanel->GetTransform();
    const uint64_t ancestry = AncestryDigest(mTransform, panel);
    // Another digest may mean that a nearer panel now lies between, so the panel is searched for
    // again. False tells the caller that the widget belongs elsewhere; nothing is rebound here.
    if (std::exchange(mAncestry, ancestry) != ancestry || ancestry == 0) {
        if (UIPanel::Find(mTransform) != mPanel) return false;
        if (FindParent() != Parent()) InvalidateParents();
    }
    // Moving the panel itself, as scrolling does, leaves this as it is and so costs no vertex.
    if (const Matrix4x4 to_panel = RelativeMatrix(mTransform, &panel); to_panel != mLocalToPanel) {
        // Only the matrix changes here. UpdateGeometry later consumes mMoved and transforms the
        // vertices.
        mLocalToPanel = to_panel;
        mMoved = mRecull = true;
    }
    return true;
}

void UIWidget::UpdateVisibility(bool by_alpha, bool by_panel) {
    // The right side of |= is evaluated even when mChanged is already true, so both flags are
    // stored each time. A short-circuiting || would leave them stale.
    mChanged |= std::exchange(mIsVisibleByAlpha, by_alpha) != by_alpha;
    mChanged |= std::exchange(mIsVisibleByPanel, by_panel) != by_panel;
}

bool UIWidget::UpdateGeometry() {
    // A change of alpha while hidden by alpha is stored but rebuilds nothing; becoming visible
    // again sets mChanged through UpdateVisibility.
    mChanged |= std::exchange(mLastAlpha, finalAlpha) != finalAlpha && mIsVisibleByAlpha;
    const bool moved = std::exchange(mMoved, false);
    // Read before Clear, since the result must also report vertices that vanish.
    const bool had_vertices = HasVertices();
    if (!std::exchange(mChanged, false)) {
        if (moved && had_vertices) TransformGeometry(mLocalToPanel);
        return moved && had_vertices;
    }

    // With fillGeometry off, the vertices already there are kept and OnFill is not called.
    if (fillGeometry) mGeometry.Clear();
    const bool shows = finalAlpha > kAlphaStep && mIsVisibleByAlpha && mIsVisibleByPanel &&
                       widgetType() != WidgetType::Widget && GetShader();
    if (shows && fillGeometry) OnFill(mGeometry);
    // A widget that has just lost its vertices still returns true, so that its old ones get
    // dropped. One that had none returns false.
    if (!shows || !HasVertices()) return had_vertices;
    TransformGeometry(useSpecialMatrix ? SpecialMatrix() : mLocalToPanel);
    return true;
}

Matrix4x4 UIWidget::SpecialMatrix() const {
    using PreciseVector = glm::vec<4, double>;
    // Rotation, scale and depth stay as they are; only the x and y of the translation are
    // replaced.
    Matrix4x4 matrix = mLocalToPanel;
    const UIRoot* root = Root();
    const Transform* parent = mTransform->Parent();
    if (!root || !parent) return matrix;

    // Both in the root's space, where a local unit of the root's scale is 1.
    const Transform* space = &root->GetTransform();
    PreciseVector point = RelativeMatrix(parent, space)[3];
    // The local position is added without the parent's scale. With an unrotated parent at 100 in
    // the root's space and scaled by 2, a local x of 10 gives 110, not 120.
    point += PreciseVector(Vector2(mTransform->LocalPosition()), 0, 0);
    point.z = RelativeMatrix(mTransform, space)[3].z;
    point = glm::mat<4, 4, double>(RelativeMatrix(space, &mPanel->GetTransform())) * point;
    matrix[3].x = static_cast<float>(point.x), matrix[3].y = static_cast<float>(point.y);
    return matrix;
}

void UIWidget::TransformGeometry(Matrix4x4 to_panel) {
    // Only the translation is snapped, so the widget keeps its shape: on a grid of 2, an x of 5.2
    // becomes 6. The matrix is a copy, which leaves mLocalToPanel unrounded for the next
    // comparison.
    if (mPixelGrid > 0) to_panel[3] = {glm::round(Vector2(to_panel[3]) / mPixelGrid) * mPixelGrid, 0, 1};
    mGeometry.panelVerts.AddRangeWithMatrix(mGeometry.verts, to_panel);
}

void UIWidget::Initialize() {
    UIRect::Initialize();
    RemoveFromPanel();
    mWidth = Clamp(mWidth, 0, kMaxSize), mHeight = Clamp(mHeight, 0, kMaxSize);
    // A 100 by 100 widget scaled by (200, 50, 1) becomes 200 by 50 at scale 1. One scaled by (2,
    // 2, 1) has a length of 3 and stays as it is.
    if (const Vector3 scale = GetTransform().LocalScale();
        mWidth == kDefaultSize && mHeight == kDefaultSize && Length(scale) > kSizeByScaleLength) {
        GetTransform().SetLocalScale(Vector3(1));
        Resize(RoundToInt(std::abs(scale.x)), RoundToInt(std::abs(scale.y)));
    }
    // Follows the conversion above, so that the collider gets the final size.
    if (autoResizeBoxCollider) ResizeCollider();
    CreatePanel();
}

void UIWidget::OnEnable() {
    UIRect::OnEnable();
    CreatePanel();
}

void UIWidget::OnDisable() {
    RemoveFromPanel();
    // Clearing the flag along with the entry lets a later OnEnable queue the widget again.
    if (std::exchange(mQueued, false)) std::erase(UIPanel::creatingPanelList(), Handle<UIWidget>(this));
    UIRect::OnDisable();
}

void UIWidget::OnDestroy() {
    mGeometry.Destroy();
    OnRelease();
    onDrawCallChanged(nullptr);
    UIRect::OnDestroy();
}

}  // namespace vyr
