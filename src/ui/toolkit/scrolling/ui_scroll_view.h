#pragma once

#include <functional>
#include <optional>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "ui/toolkit/core/vela_math.h"

namespace vyr {

class UIPanel;
class UIScrollBar;

/// Scrolls the panel on its object, which it adds when missing: the object moves and the clip offset moves back by as
/// much, so the window stays where it is. Touches reach it through `UIDragScrollView`.
///
/// Content that is shorter than the window rests at the top or left. Along an axis on which the content has no
/// extent, as that of an endless list, nothing holds the view.
class UIScrollView final : public Component {
    VYR_CLASS(UIScrollView, Component);

public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    /// Whether it glides on after a drag, and whether it can be pulled past its ends.
    enum class DragEffect { None, Momentum, MomentumAndSpring };
    enum class contentAlign { AlignMin, AlignMax };

    UIPanel* Panel() const;
    bool IsDragging() const { return mDragging; }
    /// False for content that fits, when `disableDragIfFits`.
    bool ShouldMove() const;

    /// A press stops the view; a release lets it glide or spring back.
    void Press(bool pressed);
    /// One step of a drag, in screen pixels.
    void Drag(Vector2 delta);
    /// A turn of the wheel; positive is towards the start.
    void Scroll(float delta);

    /// Moves the content by `offset`, in the view's own units.
    void MoveRelative(Vector3 offset);
    /// Scrolls to shares of the way: (0, 0) shows the top left.
    void SetDragAmount(float x, float y);
    void ResetPosition() { SetDragAmount(0, 0); }
    /// Brings the content back into the window, at once or by a spring. False when it was there.
    bool RestrictWithinBounds(bool instant);
    void DisableSpring();
    void UpdateScrollbars();

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    /// Past its ends the content follows the finger by half.
    bool iOSDragEmulation = true;
    /// The share of the window that one notch scrolls.
    float scrollWheelFactor = 0.25f;
    /// How far it glides, in proportion.
    float momentumAmount = 35;
    Handle<UIScrollBar> horizontalScrollBar;
    Handle<UIScrollBar> verticalScrollBar;

    Event<> onDragStarted;
    Event<> onDragFinished;
    /// Told once the view has come to rest after a drag or a turn of the wheel.
    Event<> onStoppedMoving;
    /// Told last, of each press and release that the view handles.
    Event<bool> onPressCallback;
    /// Told first, of each drag step.
    Event<Vector2> onDragCallback;
    /// Supplies the corners of the content, in place of measuring the widgets. They come in as zero.
    std::function<void(Vector3& min, Vector3& max)> simpleBounds;

    // Kept for scripts.
    contentAlign mContentAlgin = contentAlign::AlignMin;
    int contentSize = 0;
    // The corners that the last drag or `SetDragAmount` used.
    Vector3 boundsMin;
    Vector3 boundsMax;

private:
    friend class UIDragScrollView;

    /// How far the content is scrolled from its start, and how far it can be.
    struct Travel {
        Vector2 scrolled;
        Vector2 length;
        /// The window's share of the content.
        Vector2 shown;
        /// The move that brings it back into the window.
        Vector2 correction;
    };

    Box Window() const;
    Box ContentBox() const;
    Travel Measure(const Box& content) const;
    /// Also stores the corners.
    Travel MeasureAndRecord();
    /// 1 for each axis that it moves along, else 0.
    Vector2 Axes() const;

    // The view belongs to the first finger that presses it, until that one lifts.
    void PressBy(int finger, bool pressed);
    void DragBy(int finger, Vector2 delta);
    void FollowFinger();

    void SetDragging(bool dragging);
    void Glide(float seconds);
    void Settle();
    void ReportRest();
    void FollowScrollBars();

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    std::optional<int> mFinger;
    bool mPressed = false;
    bool mDragging = false;
    bool mGliding = false;
    bool mOwesRestReport = false;
    int mDragFrame = -1;
    /// What the drag has moved it by in this frame.
    Vector2 mDragged;
    /// In its own units to a second.
    Vector2 mVelocity;
    /// The values that it gave its scroll bars; any other is the player's.
    std::optional<Vector2> mBarValues;
};

}  // namespace vyr
