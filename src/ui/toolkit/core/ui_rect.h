#pragma once

#include <string>

#include "platform/engine/scene/transform.h"
#include "ui/toolkit/core/vela_math.h"

namespace vyr {

class UIRoot;

/// Ties one side of a rectangle to a target: another rectangle, a camera's view, or just a position. A rectangle keeps
/// its size along an axis on which only one side is tied.
struct AnchorPoint {
    Handle<Transform> target;
    /// Where on the target, from 0 at its left or bottom side to 1 at the opposite one.
    float relative = 0;
    /// How far from there, to the right or up.
    int absolute = 0;

    void VisitFields(auto&& visit) {
        visit("target", target), visit("relative", relative), visit("absolute", absolute);
    }
};

/// Base of widgets and panels: a rectangle with four anchors and an alpha that its children inherit.
///
/// Fields: "leftAnchor", "bottomAnchor", "rightAnchor", "topAnchor", "anchorType", "updateAnchors".
class UIRect : public Component {
    VYR_CLASS(UIRect, Component);

public:
    /// The panel pass calls `OnUpdate`; the engine does not.
    static constexpr bool kUpdatedByOwner = true;

    enum class AnchorType {
        None,      ///< The anchors are ignored.
        Unified,   ///< Sides without a target take the parent rectangle when this one is initialised.
        Advanced,  ///< Each side follows the target that it was given.
    };
    enum class AnchorUpdate { OnEnable, OnUpdate, OnStart };

    AnchorPoint leftAnchor{{}, 0};
    AnchorPoint bottomAnchor{{}, 0};
    AnchorPoint rightAnchor{{}, 1};
    AnchorPoint topAnchor{{}, 1};
    AnchorType anchorType = AnchorType::Advanced;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    /// Set from enable to disable. Clearing it freezes what a widget draws.
    bool WidgetActived = false;
    /// The result of the last `CalculateFinalAlpha`.
    float finalAlpha = 1;
    std::string transformPath;

    /// The rectangle in its own space.
    virtual Box LocalBox() const = 0;
    Corners LocalCorners() const { return LocalBox().Transformed({}); }
    Corners WorldCorners() const { return LocalBox().Transformed(GetTransform().LocalToWorld()); }

    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
    /// Its own alpha times those of the rectangles above it.
    float CalculateFinalAlpha() {
        if (mAlphaEpoch != sAlphaEpoch) RefreshFinalAlpha();
        return finalAlpha;
    }

    /// The nearest rectangle above this one, or null.
    UIRect* Parent() const;
    /// The UI root on or above this object, or null.
    UIRoot* Root() const;
    /// Takes note of a new place in the hierarchy now. The next panel pass would notice it by itself.
    virtual void ParentHasChanged() { InvalidateParents(); }

    bool IsAnchored() const {
        return leftAnchor.target || bottomAnchor.target || rightAnchor.target || topAnchor.target;
    }
    /// Gives all four sides this target, or none, and applies it.
    void SetAnchor(Transform* target);
    /// Puts each side on the same side of the target, that far to the right or up.
    void SetAnchor(Transform* target, int left, int bottom, int right, int top);
    /// Applies the anchors now, whatever `updateAnchors` says.
    void UpdateAnchors();
    /// Applies them if they are due, at most once in a frame, and after those of the targets.
    void UpdateRectAnchors(int frame) {
        const bool has_targets =
            leftAnchor.target.Id() | bottomAnchor.target.Id() | rightAnchor.target.Id() | topAnchor.target.Id();
        if (has_targets && mAnchorFrame != frame) UpdateDueAnchors(frame);
    }

    /// "a->b->c->own name", with up to three parents. It is kept in `transformPath` too.
    const std::string& PrintTransformPath();

protected:
    UIRect() = default;

    /// To be called when any rectangle's alpha changes.
    static void InvalidateAlphas() { ++sAlphaEpoch; }
    /// To be called when any rectangle may have got another parent.
    static void InvalidateParents() { ++sParentEpoch, ++sAlphaEpoch; }
    /// `Parent`, looked up afresh.
    UIRect* FindParent() const;
    /// `box`, which is in the space of the parent transform, with each anchored side put in its place.
    Box AnchoredBox(Box box) const;
    /// Whether it has been through its start step.
    bool IsInitialized() const { return mInitialized; }

    /// Runs at the start and at every later enable.
    virtual void Initialize();
    /// Fits the rectangle to `AnchoredBox`.
    virtual void OnAnchor() = 0;

    // A class that overrides one of these calls its base's too. `OnStart` may be called again.
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshFinalAlpha();
    void UpdateDueAnchors(int frame);

    static inline uint32_t sAlphaEpoch = 1;
    static inline uint32_t sParentEpoch = 1;
    uint32_t mAlphaEpoch = 0;
    mutable uint32_t mParentEpoch = 0;
    mutable Handle<UIRect> mParent;
    int mAnchorFrame = -1;
    bool mAnchorsPending = true;
    bool mInitialized = false;
};

}  // namespace vyr
