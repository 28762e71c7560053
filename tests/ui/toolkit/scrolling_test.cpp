/*
 * Drives a clipped scroll view with injected presses, drags, wheel turns and springs, then
 * compares where the content comes to rest. The view moves its own transform over the following
 * frames, and the panel's clip offset moves the opposite way. Lua callbacks append words to a
 * shared log that `TakeNotes` returns and empties, so the notes of one phase must be taken before
 * the next is checked. `Pull` leaves the finger down; the caller ends the gesture with
 * `ReleaseAt(finger)`.
 */
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/scrolling/spring_panel.h"
#include "ui/toolkit/scrolling/ui_drag_scroll_view.h"
#include "ui/toolkit/scrolling/ui_scroll_view.h"

namespace vyr {
namespace {

/// A vertical window 200 high over ten cells of 100, so it can scroll by 800.
struct UIScrollViewTest : ControlsTest {
    UIScrollViewTest() {
        Register({{UIScrollViewWrap}, {SpringPanelWrap}});
        view = VelaTools::AddChild<UIScrollView>(root);
        view->movement = UIScrollView::Movement::Vertical;
        view->Panel()->SetClipping(UIPanel::Clipping::SoftClip);
        view->Panel()->SetRect(0, 0, 100, 200);
        view->Panel()->SetClipSoftness({});
        for (int i = 0; i < 10; ++i) {
            // Cell 0 covers y 0 to 100 and cell 9 covers -900 to -800. The window spans -100 to
            // 100, so the top edges meet at scroll 0 and the bottom edges at 800.
            Area(&view->GetSceneObject(), std::to_string(i), {0, 50 - 100 * i})
                .GetSceneObject()
                .AddComponent<UIDragScrollView>();
        }
        Lua().Globals().Set("view", view.Get());
        Run("view.onStoppedMoving = function() note('stopped') end");
        RunFrames();
    }

    float Scrolled() const { return view->GetTransform().LocalPosition().y; }

    /// Presses in the middle and moves by `step` in each of some frames.
    void Pull(Vector2 step, int frames) {
        finger = At(0, 10);
        PressAt(finger);
        for (int i = 0; i < frames; ++i) DragTo(finger += step);
    }

    Handle<UIScrollView> view;
    Vector2 finger;
};

TEST_F(UIScrollViewTest, TheContentFollowsTheFingerAndTheWindowStays) {
    Run(R"(view.onPressCallback = function(pressed) note('press', pressed) end
           view.onDragCallback = function(delta) note('drag', delta.y, view.transform.localPosition.y > 1) end
           view.onDragFinished = function() note('finished') end)");
    Pull({5, 30}, 2);
    EXPECT_TRUE(Near(view->GetTransform().LocalPosition(), Vector3(0, 60, 0), 0.01f));
    EXPECT_NEAR(view->Panel()->ClipOffset().y, -60, 0.01);

    // A finger that has come to rest throws nothing.
    RunFor(0.4);
    ReleaseAt(finger);
    // The first drag note says false because the callback runs before its step is applied; the
    // second sees the 30 already scrolled.
    EXPECT_EQ(TakeNotes(), "press true, drag 30 false, drag 30 true, finished, stopped, press false");
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 60, 0.01);
}

TEST_F(UIScrollViewTest, AFlickGlidesOnByItsMomentumUntilAPress) {
    const auto glide = [&](float momentum) {
        view->ResetPosition();
        view->momentumAmount = momentum;
        Pull({0, 20}, 5);
        ReleaseAt(finger);
        EXPECT_EQ(TakeNotes(), "");
        RunFor(4);
        EXPECT_EQ(TakeNotes(), "stopped");
        // The pull itself covers 5 * 20 = 100, so the rest is the distance glided.
        return Scrolled() - 100;
    };
    const float usual = glide(35);
    EXPECT_GT(usual, 100);
    EXPECT_NEAR(glide(70), 2 * usual, 5);

    Pull({0, -20}, 5);
    ReleaseAt(finger);
    PressAt(At(0, 0));
    const float caught = Scrolled();
    RunFor(1);
    EXPECT_EQ(Scrolled(), caught);
}

TEST_F(UIScrollViewTest, PastItsEndItResistsAndSpringsBack) {
    // This offset must not leak into the view's own return: the content has to settle at 0, not at
    // 50.
    view->GetSceneObject().AddComponent<SpringPanel>()->offset = {0, 50, 0};
    Pull({0, -20}, 4);
    // The first 20 count in full; past the end the three further steps count half, so 20 + 3 * 10
    // = 50.
    EXPECT_NEAR(Scrolled(), -50, 0.01);
    EXPECT_NEAR(view->boundsMin.y, -900, 0.01);
    ReleaseAt(finger);
    RunFor(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01);
    EXPECT_NEAR(view->Panel()->ClipOffset().y, 0, 0.01);
    EXPECT_EQ(TakeNotes(), "stopped");
}

TEST_F(UIScrollViewTest, WithoutTheSpringItStopsDeadAtItsEnds) {
    Run("view.dragEffect = UIScrollView.DragEffect.Momentum; view:SetDragAmount(0, 0.8)");
    EXPECT_NEAR(Scrolled(), 640, 0.01);
    // The pull ends at 640 + 120 = 760, so the last 40 must come from momentum, without
    // overshooting in a frame on the way.
    Pull({0, 30}, 4);
    ReleaseAt(finger);
    for (int i = 0; i < 30; ++i, RunFrames()) ASSERT_LE(Scrolled(), 800.1);
    EXPECT_NEAR(Scrolled(), 800, 0.1);

    view->dragEffect = UIScrollView::DragEffect::None;
    Pull({0, 30}, 2);
    EXPECT_NEAR(Scrolled(), 800, 0.1);
}

TEST_F(UIScrollViewTest, ItMovesOnlyAlongItsAxes) {
    using enum UIScrollView::Movement;
    view->dragEffect = UIScrollView::DragEffect::None;
    // Shifting cell 9 by 50 widens the content to the right and gives 50 of horizontal travel; the
    // 90 pulled to the left stops there.
    view->GetTransform().Find("9")->SetLocalPosition({50, -850, 0});
    for (const auto& [movement, end] : {std::pair{Horizontal, Vector3(-50, 0, 0)}, {Unrestricted, {-50, 90, 0}}}) {
        view->movement = movement;
        view->ResetPosition();
        Pull({-30, 30}, 3);
        ReleaseAt(finger);
        EXPECT_TRUE(Near(view->GetTransform().LocalPosition(), end, 0.1f));
    }
}

TEST_F(UIScrollViewTest, SuppliedBoundsStandInForTheWidgets) {
    view->simpleBounds = [](Vector3& min, Vector3& max) { min = {0, -300, 0}, max = {0, 100, 0}; };
    view->SetDragAmount(0, 1);
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    EXPECT_EQ(view->boundsMin, Vector3(0, -300, 0));

    // Short content rests at the top, and may refuse to be dragged.
    view->simpleBounds = [](Vector3& min, Vector3& max) { min = {0, 0, 0}, max = {0, 60, 0}; };
    EXPECT_TRUE(view->RestrictWithinBounds(true));
    // The content's top at 60 is raised to the window's top at 100.
    EXPECT_NEAR(Scrolled(), 40, 0.01);
    view->disableDragIfFits = true;
    Pull({0, 20}, 2);
    EXPECT_NEAR(Scrolled(), 40, 0.01);

    // Nothing holds content without an extent.
    view->simpleBounds = [](Vector3&, Vector3&) {};
    EXPECT_FALSE(view->RestrictWithinBounds(true));
}

TEST_F(UIScrollViewTest, ADragOutlivesThePressedCellAndIgnoresOtherFingers) {
    Run("view.onPressCallback = function(pressed) note(pressed) end; view.dragEffect = 0");
    Pull({0, 20}, 2);
    PressAt(At(0, -50), 1);
    DragTo(At(0, -20), 1);
    ReleaseAt(At(0, -20), 1);
    view->GetTransform().Find("0")->GetSceneObject().SetActive(false);
    view->restrictWithinPanel = false;
    DragTo(finger += Vector2(0, 25));
    ReleaseAt(finger);
    // Two steps of 20 and one of 25 give 65; the 30 moved by finger 1 count for nothing.
    EXPECT_NEAR(Scrolled(), 65, 0.01);
    EXPECT_EQ(TakeNotes(), "true, stopped, false");
}

TEST_F(UIScrollViewTest, TheWheelAndAScrollBarMoveItAndTheBarFollows) {
    UIScrollBar& bar = *VelaTools::AddChild<UIScrollBar>(root);
    bar.SetForegroundWidget(&Area(&bar.GetSceneObject(), "handle", {100, 0}, {20, 200}));
    bar.SetFillDirection(UIProgressBar::FillDirection::TopToBottom);
    view->verticalScrollBar = &bar;
    Input::Inject(MouseMoveEvent{At(0, 10)});
    Input::Inject(ScrollEvent{{0, -4}});
    RunFrames(2);
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    // The content stands at a quarter of its 800. The handle takes 200 / 1000 = 0.2 of the bar and
    // starts 0.25 * 0.8 = 0.2 below its top, so it spans 0.6 to 0.8.
    EXPECT_NEAR(bar.ForegroundWidget()->DrawRegion().y, 0.6, 0.001);
    EXPECT_NEAR(bar.ForegroundWidget()->DrawRegion().w, 0.8, 0.001);

    // Taken hold of near its edge, the handle does not jump.
    PressAt(At(100, 55));
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    // The handle has 200 * 0.8 = 160 to travel, so 40 down adds a quarter of the range, 200.
    DragTo(At(100, 15));
    EXPECT_NEAR(Scrolled(), 400, 0.1);
}

TEST_F(UIScrollViewTest, ASpringAddsItsOffsetAndReportsItsArrival) {
    // The second `Begin` keeps the offset set on the spring from the first, so the content ends at
    // 100 + 50.
    Run(R"(spring = SpringPanel.Begin(view.sceneObject, Vector3(0, 0, 0), 13)
           spring.offset = Vector3(0, 50, 0)
           SpringPanel.Begin(view.sceneObject, Vector3(0, 100, 0), 13).onFinished = function() note('arrived') end)");
    RunFrames(2);
    EXPECT_THAT(Scrolled(), testing::AllOf(testing::Gt(30), testing::Lt(140)));
    RunFor(1);
    EXPECT_EQ(Scrolled(), 150);
    EXPECT_NEAR(view->Panel()->ClipOffset().y, -150, 0.01);
    EXPECT_EQ(TakeNotes(), "arrived");

    // An arrived spring starts again through `enabled`. At this strength one frame reaches 500 +
    // 50, and the callback is still attached.
    Run("spring.strength, spring.target, spring.enabled = 10000, Vector3(0, 500, 0), true");
    RunFrames();
    EXPECT_EQ(Scrolled(), 550);
    EXPECT_EQ(TakeNotes(), "arrived");
}

}  // namespace
}  // namespace vyr
