/*
 * Turns presses, drags, wheel turns and scroll bar changes into moves of the content, and brings
 * it to rest within its window. Measure is the common ground: it compares the content with the
 * window, and the other methods derive their moves from its result. A drag gathers speed while
 * pressed, a release starts Glide or Settle, and ReportRest announces the end once. OnLateUpdate
 * drives this each frame: first the finger, then speed or glide, and the scroll bars last, so that
 * they show the final position.
 */
#include "ui/toolkit/scrolling/ui_scroll_view.h"

#include <algorithm>

#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/scrolling/spring_panel.h"

namespace vyr {
namespace {

/// The way that the content moves as it is scrolled on: left and up.
const Vector2 kOnward{-1, 1};
/// Lengths below this count as none.
constexpr float kTolerance = 0.05f;
// The share of a drag step that is kept, so a smaller value resists more.
constexpr float kPullResistance = 0.5f;
constexpr float kSpringBackStrength = 13;

// Each of these times is that in which a speed falls to 1/e.
/// How long the speed of a drag is remembered.
constexpr float kVelocityMemory = 0.05f;
/// Of a glide, for each unit of `momentumAmount`.
constexpr float kGlideTimePerMomentum = 1.0f / 150;
/// Of a glide past the ends.
constexpr float kBrakeTime = 0.03f;
/// Units to a second, below which a glide is over.
constexpr float kRestSpeed = 15;

bool IsSpringing(const SceneObject& object) {
    const SpringPanel* spring = object.GetComponent<SpringPanel>();
    return spring && spring->Enabled();
}

}  // namespace

VYR_DESCRIBE(UIScrollView) {
    type.Field("movement", &UIScrollView::movement)
        .Field("dragEffect", &UIScrollView::dragEffect)
        .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
        .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
        .Field("iOSDragEmulation", &UIScrollView::iOSDragEmulation)
        .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
        .Field("momentumAmount", &UIScrollView::momentumAmount)
        .Field("horizontalScrollBar", &UIScrollView::horizontalScrollBar)
        .Field("verticalScrollBar", &UIScrollView::verticalScrollBar)
        .Field("mContentAlgin", &UIScrollView::mContentAlgin)
        .Field("contentSize", &UIScrollView::contentSize)
        .Message("ResetPosition", &UIScrollView::ResetPosition);
}

void UIScrollView::OnCreate() {
    UIPanel* panel = GetSceneObject().GetOrAddComponent<UIPanel>();
    // Without an area of its own the window would travel with the content.
    if (panel->GetClipping() == UIPanel::Clipping::None) panel->SetClipping(UIPanel::Clipping::ConstrainButDontClip);
}

UIPanel* UIScrollView::Panel() const {
    return GetSceneObject().GetComponent<UIPanel>();
}

// Measuring

Vector2 UIScrollView::Axes() const {
    return {movement != Movement::Vertical, movement != Movement::Horizontal};
}

Box UIScrollView::Window() const {
    const UIPanel* panel = Panel();
    if (!panel) return {};
    // With a soft clip the faded border does not count as window, so content at rest lies clear of
    // it.
    const bool padded = panel->GetClipping() == UIPanel::Clipping::SoftClip && panel->softBorderPadding;
    const Vector2 padding = padded ? panel->ClipSoftness() : Vector2(0);
    const Box area = panel->LocalBox();
    return {area.min + padding, area.max - padding};
}

Box UIScrollView::ContentBox() const {
    if (!simpleBounds) return Panel() ? Panel()->CalculateWidgetBounds(GetTransform()) : Box();
    Vector3 min(0), max(0);
    simpleBounds(min, max);
    return {min, max};
}

UIScrollView::Travel UIScrollView::Measure(const Box& content) const {
    const Box window = Window();
    // Scrolling is counted from the left edge and from the top, as y grows upwards. With a window
    // from 0 to 100 and content from -30 to 270 along x, scrolled is 30, length 200 and shown a
    // third.
    Travel travel{.scrolled = {window.min.x - content.min.x, content.max.y - window.max.y}, .shown = Vector2(1)};
    for (const int axis : {0, 1}) {
        const float extent = content.Size()[axis];
        // A skipped axis keeps a length and correction of 0 and a share of 1, so it neither
        // scrolls by shares nor pulls the view back.
        if (Axes()[axis] == 0 || extent < kTolerance) continue;
        travel.length[axis] = std::max(0.0f, extent - window.Size()[axis]);
        travel.shown[axis] = 1 - travel.length[axis] / extent;
        // The excess is negative before the start and positive past the end. Along x, scrolled -20
        // gives a correction of -20, which moves the content left to the window's edge; along y,
        // 250 of a length of 200 gives -50, which moves it down.
        const float excess = travel.scrolled[axis] - Clamp(travel.scrolled[axis], 0.0f, travel.length[axis]);
        if (std::abs(excess) > kTolerance) travel.correction[axis] = -excess * kOnward[axis];
    }
    return travel;
}

UIScrollView::Travel UIScrollView::MeasureAndRecord() {
    const Box content = ContentBox();
    boundsMin = {content.min, 0};
    boundsMax = {content.max, 0};
    return Measure(content);
}

bool UIScrollView::ShouldMove() const {
    if (!disableDragIfFits) return true;
    const Travel travel = Measure(ContentBox());
    // Content that fits but lies out of place may still move, or it could not be brought back.
    return Length(travel.length) > kTolerance || travel.correction != Vector2(0);
}

// Moving

void UIScrollView::MoveRelative(Vector3 offset) {
    if (offset != Vector3(0)) SpringPanel::MovePanel(GetSceneObject(), GetTransform().LocalPosition() + offset);
}

void UIScrollView::SetDragAmount(float x, float y) {
    DisableSpring();
    mGliding = false;
    const Travel travel = MeasureAndRecord();
    // The way to go is the wanted position less the present one: with a length of 200 and 30
    // scrolled, a share of 0.5 moves the content 70 units to the left.
    MoveRelative({(Vector2(x, y) * travel.length - travel.scrolled) * kOnward * Axes(), 0});
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector3 correction(Measure(ContentBox()).correction, 0);
    if (correction == Vector3(0)) return false;
    if (instant) {
        MoveRelative(correction);
    } else {
        // The correction is from where the view is, which has the spring's offset in it already.
        const Vector3 offset = GetSceneObject().GetOrAddComponent<SpringPanel>()->offset;
        SpringPanel::Begin(GetSceneObject(), GetTransform().LocalPosition() + correction - offset, kSpringBackStrength);
    }
    return true;
}

void UIScrollView::DisableSpring() {
    if (SpringPanel* spring = GetSceneObject().GetComponent<SpringPanel>()) spring->SetEnabled(false);
}

// Input

void UIScrollView::Press(bool pressed) {
    // Once a press was taken its release is let through even if the content has come to fit since;
    // otherwise the view would stay pressed.
    if (!IsRunning() || (!mPressed && !ShouldMove())) return;
    mPressed = pressed;
    if (pressed) {
        DisableSpring();
        mGliding = false;
        // The rest report is left owed: a press that catches a glide still leads to one on
        // release, even without a new drag.
        mVelocity = mDragged = {};
    } else {
        const bool was_dragging = mDragging;
        SetDragging(false);
        // Decided before onDragFinished, so that a listener can call the glide off, as
        // SetDragAmount does; the view then settles at once.
        mGliding = was_dragging && dragEffect != DragEffect::None && Length(mVelocity) > kRestSpeed;
        if (was_dragging) onDragFinished();
        if (!mGliding && IsRunning()) Settle();
    }
    if (IsAlive()) onPressCallback(pressed);
}

void UIScrollView::Drag(Vector2 delta) {
    onDragCallback(delta);
    // Checked after the callback, which may disable the view. Steps that arrive without a press
    // are reported but move nothing.
    if (!IsRunning() || !mPressed) return;
    const Vector2 point = UICamera::LastEventPosition();
    // Both ends of the step are converted, since their difference gives the move in the view's own
    // units. If either conversion fails the step is dropped.
    const auto from = UICamera::ScreenToLocal(point - delta, GetTransform());
    const auto to = UICamera::ScreenToLocal(point, GetTransform());
    if (!from || !to) return;
    if (!mDragging) {
        SetDragging(true);
        mOwesRestReport = true;
        onDragStarted();
        if (!IsRunning()) return;
    }

    Vector2 offset = (*to - *from) * Axes();
    const bool elastic = dragEffect == DragEffect::MomentumAndSpring;
    if (elastic && iOSDragEmulation && restrictWithinPanel) {
        const Vector2 correction = MeasureAndRecord().correction;
        // Each axis is judged by where the content lies before this step: out of bounds, 10 units
        // become 5, both outwards and on the way back.
        for (const int axis : {0, 1}) offset[axis] *= correction[axis] != 0 ? kPullResistance : 1;
    }
    // Summed, as a frame can bring several steps; OnLateUpdate turns the total into a speed.
    mDragged += offset;
    MoveRelative({offset, 0});
    if (!elastic && restrictWithinPanel && IsRunning()) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float delta) {
    if (!IsRunning() || mPressed || !ShouldMove()) return;
    DisableSpring();
    mGliding = false;
    // The wheel turns one axis only, and an unrestricted view takes it vertically.
    const Vector2 axis = movement == Movement::Horizontal ? Vector2(1, 0) : Vector2(0, 1);
    // With a window 400 high and a factor of 0.25, a delta of -1 moves the content up by 100.
    MoveRelative({-delta * scrollWheelFactor * Window().Size() * kOnward * axis, 0});
    if (restrictWithinPanel && IsRunning()) RestrictWithinBounds(true);
    if (IsRunning()) onStoppedMoving();
}

void UIScrollView::PressBy(int finger, bool pressed) {
    // A press is refused while a finger holds the view, and a release counts only from that
    // finger. The finger is held even if Press then declines.
    if (pressed ? mFinger.has_value() || !IsRunning() : mFinger != finger) return;
    mFinger = pressed ? std::optional(finger) : std::nullopt;
    Press(pressed);
}

void UIScrollView::DragBy(int finger, Vector2 delta) {
    if (mFinger && mFinger != finger) return;
    // Marks the frame as served, so that FollowFinger does not apply the same movement again.
    mDragFrame = Time::FrameCount();
    Drag(delta);
}

// The object that was pressed gets no more events once it is hidden, as the cells of a recycled list are in the middle
// of a drag. The view then goes on with the finger itself.
void UIScrollView::FollowFinger() {
    const auto touch = std::ranges::find(Input::Touches(), *mFinger, &Touch::finger);
    // A touch that has ended or vanished counts as a release, for which no event may arrive.
    if (touch == Input::Touches().end() || touch->IsOver()) return PressBy(*mFinger, false);
    // Carries on a drag that has begun but starts none, and only in a frame without a drag event.
    if (mDragging && mDragFrame != Time::FrameCount() && touch->delta != Vector2(0)) Drag(touch->delta);
}

void UIScrollView::SetDragging(bool dragging) {
    mDragging = dragging;
    if (UIPanel* panel = Panel()) panel->beingDragged = dragging;
}

// Coming to rest

void UIScrollView::Glide(float seconds) {
    // Someone has sent the view elsewhere, and reports the arrival.
    if (IsSpringing(GetSceneObject())) {
        mGliding = mOwesRestReport = false;
        return;
    }

    const Vector2 correction = restrictWithinPanel ? Measure(ContentBox()).correction : Vector2(0);
    Vector2 offset;
    for (const int axis : {0, 1}) {
        // Axes brake separately: one past its end stops fast while the other glides on.
        const float time = correction[axis] != 0 ? kBrakeTime : momentumAmount * kGlideTimePerMomentum;
        const float kept = time > 0 ? std::exp(-seconds / time) : 0;
        // This is the exact distance covered while the speed decays, whatever the frame time. A
        // momentum of 35 gives a time of 0.233 s, so a speed of 300 would carry about 70 units in
        // all; a time of 0 stops the axis at once.
        offset[axis] = mVelocity[axis] * time * (1 - kept);
        mVelocity[axis] *= kept;
    }
    MoveRelative({offset, 0});
    if (!IsRunning() || !mGliding) return;
    // Without a spring, reaching an end on one axis ends the glide on both.
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring && RestrictWithinBounds(true))
        mVelocity = {};
    if (Length(mVelocity) > kRestSpeed || !IsRunning()) return;
    mGliding = false;
    Settle();
}

void UIScrollView::Settle() {
    const bool elastic = dragEffect == DragEffect::MomentumAndSpring;
    // RestrictWithinBounds is called for its effect in both modes. Only when it has started a
    // spring does the report wait; otherwise the view is already at rest.
    if (!(restrictWithinPanel && RestrictWithinBounds(!elastic) && elastic)) return ReportRest();
    // Set after the spring has begun, as Begin clears the listeners. The handle covers a view that
    // is destroyed before the spring arrives.
    GetSceneObject().GetComponent<SpringPanel>()->onFinished = [self = Handle(this)] {
        if (self) self->ReportRest();
    };
}

void UIScrollView::ReportRest() {
    // The debt is cleared before the event, so a listener that leads back here cannot cause a
    // second report.
    if (std::exchange(mOwesRestReport, false) && IsAlive()) onStoppedMoving();
}

// Scroll bars

void UIScrollView::UpdateScrollbars() {
    if (!horizontalScrollBar && !verticalScrollBar) return;
    const Travel travel = Measure(ContentBox());
    Vector2 values;
    for (const int axis : {0, 1}) {
        UIScrollBar* bar = axis == 0 ? horizontalScrollBar : verticalScrollBar;
        if (!bar) continue;
        bar->SetBarSize(travel.shown[axis]);
        bar->SetValue(InverseLerp(0, travel.length[axis], travel.scrolled[axis]));
        // Read back from the bar, so that a value it stores differently is not taken for the
        // player's. A missing bar counts as 0, as in FollowScrollBars.
        values[axis] = bar->GetValue();
    }
    mBarValues = values;
}

void UIScrollView::FollowScrollBars() {
    const Vector2 values(horizontalScrollBar ? horizontalScrollBar->GetValue() : 0,
                         verticalScrollBar ? verticalScrollBar->GetValue() : 0);
    // Until the bars have been written once, their values scroll nothing. The check comes before
    // UpdateScrollbars, which would overwrite what the player set.
    if (mBarValues && *mBarValues != values && (horizontalScrollBar || verticalScrollBar)) {
        SetDragAmount(values.x, values.y);
    }
    if (IsRunning()) UpdateScrollbars();
}

void UIScrollView::OnLateUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    if (mFinger) FollowFinger();
    // A frame without elapsed time is skipped, which avoids a division by zero and keeps the
    // dragged distance for the next one.
    if (mPressed && seconds > 0) {
        // Blends the frame's speed into the remembered one: 10 units in 0.02 s are 500 a second,
        // which lifts a speed of 0 to about 165. A finger held still lets it fade, so a late
        // release does not glide.
        mVelocity = Lerp(std::exchange(mDragged, {}) / seconds, mVelocity, std::exp(-seconds / kVelocityMemory));
    } else if (mGliding) {
        Glide(seconds);
    }
    if (IsRunning()) FollowScrollBars();
}

void UIScrollView::OnDisable() {
    // Everything under way is dropped without an event: no release, end of drag or rest is
    // reported.
    mFinger.reset();
    mPressed = mGliding = mOwesRestReport = false;
    SetDragging(false);
}

}  // namespace vyr
