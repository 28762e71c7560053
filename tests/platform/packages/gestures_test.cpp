/*
 * Injects touches frame by frame and checks which gestures TouchGestures reports, in which order
 * and for which finger. The Gestures fixture subscribes to five kinds and writes each one as a
 * word such as start0, with ! added over a reserved area. TouchGestures keeps static state, so
 * GestureState restores it after each test. The last two tests cover the Lua binding and the
 * scaling of VirtualScreen.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "platform/engine/render/display/screen.h"
#include "platform/packages/gestures/touch_gestures.h"
#include "platform/packages/gestures/virtual_screen.h"
#include "platform/packages/glue/glue.h"
#include "support/lua.h"
#include "support/touches.h"

namespace vyr {
namespace {

/// Leaves the gestures as it found them: on, with no reserved area, no finger down and no tap that a next one
/// could pair up with.
struct GestureState {
    ~GestureState() {
        for (const Touch& touch : Input::Touches()) {
            if (!touch.IsOver()) Input::Inject(TouchEvent{TouchEvent::Action::Up, touch.position, touch.finger});
        }
        // Lets the lifts be processed and the time for a second tap run out before the next test.
        RunFor(2 * TouchGestures::kTapSeconds);
        TouchGestures::ClearReservedAreas();
        TouchGestures::SetEnabled(true);
    }
};

class Gestures : public testing::Test, GestureState {
protected:
    Gestures() {
        // The names must follow the order of GestureKind, because the position in this list is
        // cast to the kind.
        for (int kind = 0; const char* name : {"start", "down", "tap", "double", "up"}) {
            const auto gesture_kind = static_cast<GestureKind>(kind++);
            const Subscription added = TouchGestures::On(gesture_kind).Add([this, name](const Gesture& gesture) {
                mSeen += Format("{0}{1}{2} ", name, gesture.fingerIndex, gesture.isOverReservedArea ? "!" : "");
            });
            mSubscriptions.emplace_back(gesture_kind, added);
        }
    }
    // Runs before the GestureState base is destroyed, so the lifts made there no longer reach
    // mSeen.
    ~Gestures() override {
        for (const auto& [kind, added] : mSubscriptions) TouchGestures::On(kind).Remove(added);
    }

    std::string Seen() { return std::exchange(mSeen, {}); }

private:
    std::string mSeen;
    std::vector<std::pair<GestureKind, Subscription>> mSubscriptions;
};

TEST_F(Gestures, TapsComeBeforeTheLiftAndPairUp) {
    TapAt({100, 100});
    TapAt({105, 100});
    // The second tap completed a pair, so this one counts as a first tap again.
    TapAt({100, 100});
    EXPECT_EQ(Seen(), "start0 down0 tap0 up0 start0 down0 double0 up0 start0 down0 tap0 up0 ");
    // Too far from the previous tap to pair with it; the next one is near enough but comes too
    // late.
    TapAt({300, 100});
    RunFor(0.5);
    TapAt({300, 100});
    EXPECT_EQ(Seen(), "start0 down0 tap0 up0 start0 down0 tap0 up0 ");
}

TEST_F(Gestures, ADragOrALongPressIsNoTap) {
    PressAt({100, 100});
    DragTo({200, 100});
    // Lifting at the starting point does not turn the drag back into a tap.
    ReleaseAt({100, 100});
    EXPECT_EQ(Seen(), "start0 down0 down0 up0 ");
    PressAt({100, 100});
    RunFor(0.5);
    // Discards the start and the repeated downs of the long hold, leaving only the lift to
    // compare.
    Seen();
    ReleaseAt({100, 100});
    EXPECT_EQ(Seen(), "up0 ");
}

TEST_F(Gestures, ReservedAreasAreMarkedAndDisablingLiftsTheFingers) {
    TouchGestures::AddReservedArea({0, 0, 50, 50});
    PressAt({10, 10});
    PressAt({60, 10}, 1);
    // Finger 0 reports down twice because pressing finger 1 takes another frame.
    EXPECT_EQ(Seen(), "start0! down0! down0! start1 down1 ");
    TouchGestures::RemoveReservedArea({0, 0, 50, 50});
    TouchGestures::SetEnabled(false);
    TapAt({10, 10}, 2);
    // Disabling lifts both fingers. The area was removed first, so up0 has no mark, and finger 2
    // goes unheard.
    EXPECT_EQ(Seen(), "up0 up1 ");
}

struct GestureGlue : LuaTest, GestureState {};

TEST_F(GestureGlue, ScriptsSubscribeAndReserveAreas) {
    TouchGesturesWrap(lua);
    Run(R"(
        seen = ""
        TouchGestures.AddReservedArea(0, 0, 50, 50)
        id = TouchGestures.Subscribe(TouchGestures.SimpleTap, function(gesture)
            seen = seen .. gesture.position.x .. tostring(gesture.isOverReservedArea)
        end))");
    TapAt({10, 20});
    Run("TouchGestures.Unsubscribe(TouchGestures.SimpleTap, id)");
    TapAt({200, 20});
    EXPECT_EQ(Eval<std::string>("seen"), "10true");
    EXPECT_THAT(ErrorOf("TouchGestures.Subscribe(9, print)"), testing::HasSubstr("no gesture"));
}

TEST(VirtualScreen, IsTheRealOneUntilGivenASize) {
    Screen::SetResolution(800, 400);
    EXPECT_EQ(Vector2(VirtualScreen::XRatio(), VirtualScreen::YRatio()), Vector2(1, 1));
    VirtualScreen::SetSize(400, 0);
    // With a height of 0 it follows from the real proportions: 400 * 400 / 800 = 200.
    EXPECT_EQ(VirtualScreen::Height(), 200);
    VirtualScreen::SetSize(400, 100);
    EXPECT_EQ(Vector2(VirtualScreen::XRatio(), VirtualScreen::YRatio()), Vector2(2, 4));
    VirtualScreen::SetSize(0, 0);
    EXPECT_EQ(Vector2(VirtualScreen::Width(), VirtualScreen::Height()), Vector2(800, 400));
}

}  // namespace
}  // namespace vyr
