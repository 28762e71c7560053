/*
 * Turns the frame's touches into gesture events. A callback in the frame loop passes each touch to
 * `Follow`, which remembers where and when its finger went down, raises start, down and up, and
 * has a short, steady touch classed as a simple or double tap. The static methods of
 * `TouchGestures` work on the same single state, so handlers may call them while a touch is being
 * followed.
 */
#include "platform/packages/gestures/touch_gestures.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

// Relies on `TouchUp` being the last kind; one added after it would have no event.
constexpr size_t kKindCount = static_cast<size_t>(GestureKind::TouchUp) + 1;

struct Moment {
    Vector2 position;
    double time = 0;
};

struct Finger {
    Moment start;
    bool strayed = false;
};

struct Recogniser {
    Recogniser() {
        // The loop holds on to `this`, so the recogniser must neither move nor go away.
        FrameLoop::Add(FramePhase::Deliver, [this] {
            for (const Touch& touch : Input::Touches()) Follow(touch, {touch.position, Time::PreciseRealTime()});
        });
    }

    void Follow(const Touch& touch, Moment now) {
        // A finger that goes down while disabled is not recorded, and stays ignored until it is
        // lifted and put down again.
        if (touch.phase == TouchPhase::Began && enabled) fingers[touch.finger] = {now};
        if (!fingers.contains(touch.finger)) return;
        Finger& finger = fingers.at(touch.finger);
        // Once set it stays set: a finger that wanders off and returns is no tap.
        finger.strayed |= Distance(now.position, finger.start.position) > TouchGestures::kTapRadius;
        const Gesture gesture{touch.finger,
                              now.position,
                              finger.start.position,
                              touch.delta,
                              static_cast<float>(now.time - finger.start.time),
                              TouchGestures::IsReserved(now.position)};

        if (touch.phase == TouchPhase::Began) Raise(GestureKind::TouchStart, gesture);
        // `enabled` is read afresh, as a `TouchStart` handler may have cleared it. A touch
        // followed when that happens falls through and still gets its `TouchUp`, but no tap.
        if (enabled && !touch.IsOver()) return Raise(GestureKind::TouchDown, gesture);

        const bool was_tap = enabled && touch.phase == TouchPhase::Ended && !finger.strayed &&
                             gesture.actionTime <= TouchGestures::kTapSeconds;
        if (was_tap) Raise(ClassifyTap(finger.start, now), gesture);
        // Erased before the last event, so that `TouchCount` no longer includes the finger in a
        // `TouchUp` handler. `finger` dangles from here on; `gesture` has its own values.
        fingers.erase(touch.finger);
        Raise(GestureKind::TouchUp, gesture);
    }

    GestureKind ClassifyTap(Moment start, Moment end) {
        // The pause runs from the end of one tap to the start of the next. A finger already down
        // when the last tap ended does not make a double.
        const bool second = last_tap && start.time >= last_tap->time &&
                            start.time - last_tap->time <= TouchGestures::kTapSeconds &&
                            Distance(start.position, last_tap->position) <= TouchGestures::kTapRadius;
        // Forgotten after a double, so three quick taps give simple, double, simple.
        last_tap = second ? std::nullopt : std::optional(end);
        return second ? GestureKind::DoubleTap : GestureKind::SimpleTap;
    }

    static void Raise(GestureKind kind, const Gesture& gesture) {
        Guarded("a gesture's handler", [&] { TouchGestures::On(kind)(gesture); });
    }

    std::array<Event<const Gesture&>, kKindCount> events;
    OrderedMap<int, Finger> fingers;
    std::optional<Moment> last_tap;
    std::vector<Rect> reserved;
    bool enabled = true;
};

Recogniser& State() {
    return Immortal<Recogniser>();
}

}  // namespace

Event<const Gesture&>& TouchGestures::On(GestureKind kind) {
    if (static_cast<size_t>(kind) >= kKindCount) throw Error("There is no gesture of kind {0}", kind);
    return State().events[static_cast<size_t>(kind)];
}

void TouchGestures::SetEnabled(bool enabled) {
    // Fingers already down are let go when their touches are next followed, not here.
    State().enabled = enabled;
}

bool TouchGestures::Enabled() {
    return State().enabled;
}

int TouchGestures::TouchCount() {
    return static_cast<int>(State().fingers.size());
}

void TouchGestures::AddReservedArea(Rect area) {
    State().reserved.push_back(area);
}

void TouchGestures::RemoveReservedArea(Rect area) {
    // Removes every area equal to this one, including any added twice.
    std::erase(State().reserved, area);
}

void TouchGestures::ClearReservedAreas() {
    State().reserved.clear();
}

bool TouchGestures::IsReserved(Vector2 position) {
    return std::ranges::any_of(State().reserved, [position](const Rect& area) { return area.Contains(position); });
}

}  // namespace vyr
