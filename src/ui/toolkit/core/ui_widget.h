#pragma once

#include "platform/base/event.h"
#include "ui/toolkit/core/ui_geometry.h"
#include "ui/toolkit/core/ui_rect.h"

namespace vyr {

class Material;
class Shader;
class Texture;
class UIDrawCall;
class UIPanel;

/// A rectangle with a colour, a pivot and a depth. It binds itself to the nearest panel above it, which steps it once
/// a frame and draws what `OnFill` gives. A plain widget draws nothing; it serves as a container or a touch area.
///
/// Fields: "color", "pivot", "width", "height", "depth", "autoResizeBoxCollider", "hideIfOffScreen",
/// "ignorCaculateVisible", "useSpecialMatrix", "LogicTag".
class UIWidget : public UIRect {
    VYR_CLASS(UIWidget, UIRect);

public:
    enum class WidgetType { Widget, Sprite, Label, Texture, Polygon, Particle };
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    /// At or below this alpha nothing is drawn, and smaller changes of alpha are ignored.
    static constexpr float kAlphaStep = 0.001f;
    static constexpr int kMaxSize = 100000;

    /// One more than the greatest depth of the active widgets on and below `object`; 0 without any.
    static int NextDepthUnder(const SceneObject* object);
    /// From (0, 0) at the bottom left to (1, 1) at the top right.
    static Vector2 PivotOffset(Pivot pivot);

    /// Keeps a box collider on the same object at the widget's size.
    bool autoResizeBoxCollider = false;
    /// Culls it against panels that do not clip too.
    bool hideIfOffScreen = false;
    /// Off: the geometry is left as it is, for whoever fills it from outside.
    bool fillGeometry = true;
    /// Takes `visibleByPanel` for the answer instead of testing the clip areas.
    bool ignorCaculateVisible = false;
    bool visibleByPanel = false;
    /// Places it at its parent's position plus its own local one, ignoring the parent's rotation and scale.
    bool useSpecialMatrix = false;
    bool enableFollow = false;
    /// Free for scripts.
    int LogicTag = 0;

    /// After a change of size.
    Event<> onChange;
    /// The result of every test against the clip areas, changed or not.
    Event<bool> onVisibleChange;
    /// Its new draw call, or null.
    Event<UIDrawCall*> onDrawCallChanged;
    /// Before its draw call is drawn, with that call's material. Mark the widget changed after setting it.
    Event<Material*> onRender;

    virtual WidgetType widgetType() const { return WidgetType::Widget; }

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    void SetWidth(int width) { SetDimensions(width, mHeight); }
    void SetHeight(int height) { SetDimensions(mWidth, height); }
    /// Each is kept within 0..`kMaxSize`. Anchors follow, so that the size holds where both sides are anchored.
    void SetDimensions(int width, int height);
    /// Takes the size of what it shows, and a whole position.
    virtual void MakePixelPerfect();
    Box LocalBox() const override;

    Pivot GetPivot() const { return mPivot; }
    /// The object stays where it is, so the rectangle moves.
    void SetPivot(Pivot pivot);
    Vector2 PivotOffset() const { return PivotOffset(mPivot); }
    /// The part of the rectangle that is drawn on: left, bottom, right and top, each from 0 to 1.
    Vector4 DrawRegion() const { return mDrawRegion; }
    void SetDrawRegion(Vector4 region) { Change(mDrawRegion, region); }
    /// Where it draws, in its own space.
    virtual Box DrawingBox() const;
    /// The same as left, bottom, right and top.
    Vector4 DrawingDimensions() const;

    Color GetColor() const { return mColor; }
    void SetColor(Color color);
    float Alpha() const override { return mColor.a; }
    void SetAlpha(float alpha) override;

    /// Within a panel, greater depths are drawn later; equal ones in the order of their creation.
    int Depth() const { return mDepth; }
    virtual void SetDepth(int depth);
    /// Puts it above the other widgets of its panel. Nothing happens while it cannot bind to one.
    void BringtoFront();

    // What it is drawn with. Neighbours in depth that agree in all three share a draw call.
    virtual Material* GetMaterial() const { return nullptr; }
    virtual Texture* MainTexture() const;
    virtual Shader* GetShader() const;
    struct Look {
        Material* material = nullptr;
        Texture* texture = nullptr;
        Shader* shader = nullptr;
        bool operator==(const Look&) const = default;
    };
    /// The three at once, as cheaply as the widget can tell them.
    virtual Look GetLook() const { return {GetMaterial(), MainTexture(), GetShader()}; }

    /// Null while it is not bound.
    UIPanel* Panel() const { return mPanel; }
    UIDrawCall* DrawCall() const { return mDrawCall; }
    const UIGeometry& Geometry() const { return mGeometry; }
    UIGeometry& Geometry() { return mGeometry; }
    bool HasVertices() const { return mGeometry.HasVertices(); }
    /// As of the last panel pass.
    bool IsVisible() const { return mIsVisibleByAlpha && mIsVisibleByPanel && IsRunning(); }
    void SetVisibleByPanel(bool visible);

    /// Binds a running widget to its panel, or queues it for the panel pass when it has not started.
    void CreatePanel();
    /// Whether it is bound afterwards.
    bool FindPanel();
    bool TryCreatePanel() { return FindPanel(); }
    /// Leaves the panel. It is not stepped again until `CreatePanel`.
    void RemoveFromPanel();
    /// Is sorted anew in its panel and seeks its draw call again, as leaving and joining it would, for a change of what
    /// it is drawn with or of its depth.
    void RebindPanel();
    void ParentHasChanged() override;
    /// Has the geometry filled anew in the next panel pass.
    virtual void MarkAsChanged() { mChanged = true; }
    /// Has its draw call written anew.
    void SetDirty();
    /// Fits the box collider on its object, if there is one.
    void ResizeCollider();

    /// Keeps the widget over the place at which the main camera shows `target`. Null is ignored.
    void SetFollowTarget(Transform* target);
    void UpdateFollowTarget(int frame);
    /// The step that its panel runs once a frame: following, anchors, then `OnUpdate`.
    void UpdateSelf(int frame) {
        if (enableFollow) UpdateFollowTarget(frame);
        UpdateRectAnchors(frame);
        OnUpdate();
    }

protected:
    /// Adds the widget's quads, in its own space, to the empty `geometry`. It must not call out.
    virtual void OnFill(UIGeometry& /*geometry*/) {}
    /// Runs when the widget is destroyed.
    virtual void OnRelease() {}
    /// Runs after a change of size, before `onChange`.
    virtual void OnResized() {}
    /// Lets a widget that chooses its own size refuse the one that its anchors offer.
    virtual void ConstrainSize(int& /*width*/, int& /*height*/) const {}
    /// False leaves it without a draw call until its panel next rebuilds them all.
    virtual bool SeeksDrawCall() const { return widgetType() != WidgetType::Widget; }

    /// The colour for vertices: the widget's, with the final alpha.
    Color DrawingColor() const { return {mColor.r, mColor.g, mColor.b, finalAlpha}; }
    /// The draw region's part of `box`.
    Box RegionOf(const Box& box) const;
    /// Like `SetDimensions`, but leaves the anchors as they are.
    void Resize(int width, int height);
    /// Stores a setting and marks the widget changed, unless it has that value. Tells whether it did.
    template <class T>
    bool Change(T& setting, const T& value) {
        if (setting == value) return false;
        setting = value;
        MarkAsChanged();
        return true;
    }
    /// Above 0, the widget's origin is drawn on the nearest multiple of `size` in the panel's space.
    void SetPixelGrid(float size) { mPixelGrid = size; }

    void Initialize() override;
    void OnAnchor() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UIPanel;

    void QueueForPanel();
    void SetDrawCall(UIDrawCall* draw_call);
    /// Whether the panel pass has anything to do for it.
    bool NeedsPass() {
        return mChanged || mMoved || mRecull || mTransform->Version() != mTransformVersion ||
               CalculateFinalAlpha() != mLastAlpha;
    }
    /// Follows the transform. False when the hierarchy has put the widget under another panel.
    bool UpdateTransform();
    void UpdateVisibility(bool by_alpha, bool by_panel);
    /// Whether the draw call must be written anew.
    bool UpdateGeometry();
    Matrix4x4 SpecialMatrix() const;
    void TransformGeometry(Matrix4x4 to_panel);

    // What the panel pass reads of an idle widget stands together.
    Transform* mTransform = nullptr;
    UIPanel* mPanel = nullptr;  ///< A panel unbinds its widgets before it goes.
    uint32_t mTransformVersion = 0;
    float mLastAlpha = -1;
    bool mChanged = true;
    bool mMoved = true;
    bool mRecull = true;
    bool mIsVisibleByAlpha = true;
    bool mIsVisibleByPanel = true;
    bool mQueued = false;

    UIDrawCall* mDrawCall = nullptr;  ///< Its panel takes it away before giving it up.
    Color mColor = kWhite;
    Pivot mPivot = Pivot::Center;
    int mWidth = 100;
    int mHeight = 100;
    int mDepth = 0;
    float mPixelGrid = 0;
    Vector4 mDrawRegion{0, 0, 1, 1};
    UIGeometry mGeometry;
    Matrix4x4 mLocalToPanel;
    uint64_t mAncestry = 0;  ///< A digest of the transforms between the widget and its panel.
    UseHandle<Transform> mFollowTarget;
    Vector3 mFollowLastPos;
};

}  // namespace vyr
