/*
 * Turns queued input events into a picture of the player's input that holds still for a frame.
 * Inject appends to a queue, and the frame loop's input phase clears the last frame's edges and
 * then applies events in order. It stops at the first event that must wait, which keeps that event
 * and its followers for the next frame. The static getters read the one shared state, so what they
 * return changes as that phase runs, not when an event arrives.
 */
#include "platform/engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <utility>

#include "platform/base/immortal.h"
#include "platform/engine/frame/frame_loop.h"

namespace vyr {
namespace {

constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);
using KeySet = std::bitset<kKeyCount>;

// A code outside the set reads as not down; the check matters because the bitset's own index
// operator has none.
bool Has(const KeySet& keys, KeyCode key) {
    return static_cast<size_t>(key) < kKeyCount && keys[static_cast<size_t>(key)];
}

struct InputState {
    // Clearing comes first because MustWait judges an event by the edges and text already taken in
    // during this frame.
    void BeginFrame() {
        ForgetLastFrame();
        const auto waits = [this](const auto& event) { return MustWait(event); };
        while (!queue.empty() && !std::visit(waits, queue.front())) {
            // Taken out first: focus and pause run callbacks, which may inject.
            const InputEvent next = std::move(queue.front());
            queue.pop_front();
            std::visit([this](const auto& event) { Apply(event); }, next);
        }
    }

    void ForgetLastFrame() {
        // A touch that ended stays in the list for the rest of its frame, so that callers can see
        // the end, and goes here.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) touch.phase = TouchPhase::Stationary, touch.delta = {};
        pressed.reset();
        released.reset();
        strokes.clear();
        typed.clear();
        scroll = {};
    }

    Touch* FindTouch(int finger) {
        const auto found = std::ranges::find(touches, finger, &Touch::finger);
        return found == touches.end() ? nullptr : &*found;
    }

    bool MustWait(const auto&) { return false; }
    // A Down and an Up queued together take two frames: the Up finds the touch still Began and
    // waits, and the next frame shows it as Ended. A new Down for the same finger then waits once
    // more, until the ended touch is erased.
    bool MustWait(const TouchEvent& event) {
        const Touch* const touch = FindTouch(event.finger);
        return touch && (touch->phase == TouchPhase::Began || touch->IsOver());
    }
    // Within a frame all strokes come before all text, so that a text field can keep their order.
    bool MustWait(const KeyEvent& event) { return event.down && (Has(released, event.key) || !typed.empty()); }
    // Losing the focus cancels the touches, and would overwrite a Began that nobody has seen yet.
    bool MustWait(const FocusEvent& event) {
        return !event.focused && std::ranges::count(touches, TouchPhase::Began, &Touch::phase) > 0;
    }

    void Apply(const TouchEvent& event) {
        Touch* const touch = FindTouch(event.finger);
        pointer = event.position;
        // Without a Down there is no touch to move or end, so a stray Move or Up changes nothing
        // but the pointer.
        if (!touch) {
            if (event.action == TouchEvent::Action::Down) touches.push_back({event.finger, TouchPhase::Began, pointer});
            return;
        }
        // Several moves in a frame add up: from x 10 to 14 and then to 20 gives a delta of 4 + 6 =
        // 10. The phase is set afterwards, so an Up that also moved ends as Ended and keeps its
        // delta.
        touch->delta += event.position - std::exchange(touch->position, event.position);
        if (touch->delta != Vector2(0)) touch->phase = TouchPhase::Moved;
        if (event.action == TouchEvent::Action::Up) touch->phase = TouchPhase::Ended;
        if (event.action == TouchEvent::Action::Cancel) touch->phase = TouchPhase::Canceled;
    }

    void Apply(const KeyEvent& event) {
        const auto key = static_cast<size_t>(event.key);
        if (event.key == KeyCode::None || key >= kKeyCount) return;
        if (event.down) strokes.push_back(event.key);
        // A repeat finds the key already held and adds a stroke but no edge. The comparison must
        // come before held is updated.
        if (event.down != held[key]) (event.down ? pressed : released).set(key);
        held[key] = event.down;
    }

    void Apply(const FocusEvent& event) {
        if (!event.focused) {
            // Held keys get their release edge here, so an Up that arrives later finds them not
            // held and makes no second edge.
            released |= std::exchange(held, {});
            for (Touch& touch : touches) {
                if (!touch.IsOver()) touch.phase = TouchPhase::Canceled;
            }
        }
        // Comes last, so that callbacks already see the keys and touches let go.
        FrameLoop::SetFocused(event.focused);
    }

    void Apply(const TextEvent& event) {
        typed += event.text;
        composition.clear();
    }

    void Apply(const CompositionEvent& event) { composition = event.text; }
    void Apply(const MouseMoveEvent& event) { pointer = event.position; }
    void Apply(const ScrollEvent& event) { scroll += event.delta; }
    void Apply(const AccelerationEvent& event) { acceleration = event.acceleration; }
    void Apply(const PauseEvent& event) { FrameLoop::SetPaused(event.paused); }

    std::deque<InputEvent> queue;
    std::vector<Touch> touches;
    Vector2 pointer;
    Vector2 scroll;
    KeySet held, pressed, released;
    std::vector<KeyCode> strokes;
    std::string typed;
    std::string composition;
    bool wants_text = false;
    Vector3 acceleration;
};

InputState& State() {
    return Immortal<InputState>();
}

// Hooks the queue into the frame loop during static initialization; BeginFrame has no other caller
// here.
[[maybe_unused]] const Subscription kStep = FrameLoop::Add(FramePhase::Input, [] { State().BeginFrame(); });

}  // namespace

// The list is the live one and changes with the next frame, so copy what must last longer.
const std::vector<Touch>& Input::Touches() {
    return State().touches;
}

Vector2 Input::PointerPosition() {
    return State().pointer;
}

Vector2 Input::ScrollDelta() {
    return State().scroll;
}

// A key that went down and up within one frame is not held, though KeyPressed and KeyReleased are
// both true for it.
bool Input::KeyHeld(KeyCode key) {
    return Has(State().held, key);
}

bool Input::KeyPressed(KeyCode key) {
    return Has(State().pressed, key);
}

bool Input::KeyReleased(KeyCode key) {
    return Has(State().released, key);
}

const std::vector<KeyCode>& Input::KeyStrokes() {
    return State().strokes;
}

void Input::SetWantsText(bool wants) {
    State().wants_text = wants;
    // An unfinished composition is dropped with the field, while text already typed this frame
    // stays.
    if (!wants) State().composition.clear();
}

bool Input::WantsText() {
    return State().wants_text;
}

const std::string& Input::TypedText() {
    return State().typed;
}

const std::string& Input::Composition() {
    return State().composition;
}

Vector3 Input::Acceleration() {
    return State().acceleration;
}

void Input::Inject(InputEvent event) {
    State().queue.push_back(std::move(event));
}

}  // namespace vyr
