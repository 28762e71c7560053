/*
 * Queues made-up touch, key, text and focus events and checks what the static queries of Input
 * report frame by frame. An injected event takes effect when a frame runs, so the checks follow a
 * frame. The state belongs to the whole process, which is why the tests end with fingers and keys
 * in states that others must tolerate.
 */
#include <gmock/gmock.h>

#include "support/own_process.h"
#include "support/touches.h"

namespace vyr {
namespace {

using Action = TouchEvent::Action;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

TEST(Input, ATouchGoesThroughItsPhases) {
    PressAt({10, 20}, 1);
    PressAt({50, 50}, 0);
    // The second press ran a frame too, which took finger 1 from Began to Stationary. Touches are
    // listed in the order they began, not by finger number.
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(1, TouchPhase::Stationary, Vector2(10, 20), Vector2()),
                                              FieldsAre(0, TouchPhase::Began, Vector2(50, 50), Vector2())));
    // Moves within one frame add up: from (10, 20) to (15, 21) gives one delta of (5, 1).
    Input::Inject(TouchEvent{Action::Move, {12, 20}, 1});
    Input::Inject(TouchEvent{Action::Move, {15, 21}, 1});
    ReleaseAt({50, 50}, 0);
    EXPECT_THAT(Input::Touches(), ElementsAre(FieldsAre(1, TouchPhase::Moved, Vector2(15, 21), Vector2(5, 1)),
                                              FieldsAre(0, TouchPhase::Ended, Vector2(50, 50), Vector2())));
    DragTo({1, 1}, 0);
    EXPECT_EQ(Input::Touches().size(), 1u);
}

// Its promise is about the first touches of a process.
TEST(Input, TapsWithinOneFrameAreNotLost) {
    if (!InOwnProcess()) return;
    for (const Action action : {Action::Down, Action::Up, Action::Down, Action::Up})
        Input::Inject(TouchEvent{action, {}});
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}) {
        // Each frame shows one phase of the finger, so four events queued together need four
        // frames.
        RunFrames();
        EXPECT_THAT(Input::Touches(), ElementsAre(testing::Field(&Touch::phase, phase)));
    }
    RunFrames();
    EXPECT_THAT(Input::Touches(), IsEmpty());
}

TEST(Input, KeyEdgesLastOneFrameAndRepeatsAreOnlyStrokes) {
    const auto after = [](bool down) {
        Input::Inject(KeyEvent{KeyCode::F2, down});
        RunFrames();
        return std::tuple(Input::KeyPressed(KeyCode::F2), Input::KeyHeld(KeyCode::F2), Input::KeyReleased(KeyCode::F2),
                          Input::KeyStrokes().size());
    };
    EXPECT_THAT(after(true), FieldsAre(true, true, false, 1));
    // A second down without an up counts as a stroke but not as a new press.
    EXPECT_THAT(after(true), FieldsAre(false, true, false, 1));
    EXPECT_THAT(after(false), FieldsAre(false, false, true, 0));
    EXPECT_THAT(after(false), FieldsAre(false, false, false, 0));
    EXPECT_FALSE(Input::KeyHeld(static_cast<KeyCode>(-5)));
}

TEST(Input, TextKeepsItsOrderWithEditingKeys) {
    Input::Inject(CompositionEvent{"zhong"});
    RunFrames();
    EXPECT_EQ(Input::Composition(), "zhong");
    Input::Inject(TextEvent{"中"});
    Input::Inject(KeyEvent{KeyCode::Backspace, true});
    // The stroke waits for the next frame, so a reader inserts the text before it deletes.
    RunFrames();
    EXPECT_EQ(Input::TypedText() + Input::Composition(), "中");
    EXPECT_THAT(Input::KeyStrokes(), IsEmpty());
    RunFrames();
    EXPECT_EQ(Input::TypedText(), "");
    EXPECT_THAT(Input::KeyStrokes(), ElementsAre(KeyCode::Backspace));
}

TEST(Input, LosingTheFocusLetsGoOfEverything) {
    Input::Inject(KeyEvent{KeyCode::W, true});
    PressAt({1, 1});
    Input::Inject(FocusEvent{false});
    RunFrames();
    EXPECT_TRUE(Input::KeyReleased(KeyCode::W));
    EXPECT_FALSE(Input::KeyHeld(KeyCode::W));
    EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace vyr
