/*
 * Checks, with injected input and simulated time, how pointer and key events, tweens and layout
 * helpers behave for C++ and for scripts. Handlers on both sides write short notes, and a test
 * compares what TakeNotes returns with the exact order it expects; taking the notes also empties
 * the record, so the next comparison starts afresh. Input and layout changes mostly need RunFrames
 * or RunFor before their effects are read, but some tests read at once to show that a call acts
 * without a frame. The tween tests add a fixed time step, while UILayoutTest is ControlsTest under
 * another name.
 */
#include "platform/engine/physics/box_collider.h"
#include "support/allocations.h"
#include "support/subscribed.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/layout/ui_anchor.h"
#include "ui/toolkit/layout/ui_grid.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {
namespace {

struct UIEventsTest : ControlsTest {
    // The scripts name UIEventListener and UICamera as globals, so their wraps are registered
    // before a test body runs.
    UIEventsTest() { Register({{UIEventListenerWrap}, {UICameraWrap}}); }

    /// An area whose script notes all fifteen events.
    UIWidget& Watched(const std::string& name, Vector2 center = {}) {
        UIWidget& area = Area(root, name, center);
        // The global is read just while the script below runs. The handlers use the object passed
        // to them, so a second call may overwrite it.
        Lua().Globals().Set("go", &area.GetSceneObject());
        // What is noted depends on the event: a drag gives the x of its movement, a drop the name
        // of the dropped object, and an event without a value just its own name. A movement of
        // (17, 0) on a thus reads "a drag 17".
        Run(R"(for event in ('submit click doubleClick hover press select scroll dragStart drag dragOver dragOut ' ..
                             'dragEnd drop key tooltip'):gmatch('%a+') do
                   UIEventListener.Get(go)['on_' .. event] = function(object, value)
                       if event == 'drag' then value = value.x elseif event == 'drop' then value = value.name end
                       if value == nil then note(object.name, event) else note(object.name, event, value) end
                   end
               end)");
        RunFrames();
        return area;
    }

    // Frames run first so that changed depths, clipping and alpha count in the raycast. An empty
    // string means that nothing was hit.
    static std::string NameAt(Vector2 point) {
        RunFrames();
        const auto hit = UICamera::Raycast(point);
        return hit ? hit->object->Name() : "";
    }
};

TEST_F(UIEventsTest, TapsClickAndTheDelegateRunsBeforeTheScript) {
    UIWidget& a = Watched("a");
    // Get finds the listener that Watched has already filled, so this delegate stands beside the
    // script's on_click and does not replace it.
    UIEventListener::Get(a.GetSceneObject())->onClick = [](SceneObject*) { Note("delegate"); };
    TapAt(At(10, 20));
    EXPECT_EQ(TakeNotes(), "a select true, a press true, a press false, delegate, a click");
    EXPECT_EQ(Eval<Vector2>("UICamera.currentTouch.pos"), At(10, 20));
    // The object is still selected, so no second select comes, and the quick repeat adds a
    // doubleClick after the ordinary click.
    TapAt(At(10, 20));
    EXPECT_EQ(TakeNotes(), "a press true, a press false, delegate, a click, a doubleClick");

    // Return reaches the selected object twice, as a key and then as a submit.
    StrikeKey(KeyCode::Return);
    // This point is outside the area, so the tap takes the selection away, and the A struck next
    // has no receiver and leaves no note.
    TapAt(At(150, 0));
    StrikeKey(KeyCode::A);
    EXPECT_EQ(TakeNotes(), "a key 13, a submit, a select false");
}

TEST_F(UIEventsTest, ADragStaysWithThePressedObjectAndDropsOnAnother) {
    Watched("a", {-100, 0});
    Watched("b", {100, 0});
    PressAt(At(-100, 0));
    // Three units are too few to start a drag, so nothing is noted for this move.
    DragTo(At(-97, 0));
    EXPECT_EQ(TakeNotes(), "a select true, a press true");
    // The first reported movement is 17, from -97 to -80, and not the 20 since the press: the
    // small move before it is not made up for. The next is 180, from -80 to 100.
    DragTo(At(-80, 0));
    DragTo(At(100, 0));
    EXPECT_EQ(TakeNotes(), "a dragStart, a dragOver, a drag 17, a dragOut, b dragOver, a drag 180");
    // The object below is left first, then the pressed one ends its drag and its press, and the
    // drop comes last, sent to b with a as its value. No click follows a drag.
    ReleaseAt(At(100, 0));
    EXPECT_EQ(TakeNotes(), "b dragOut, a dragEnd, a press false, b drop a");
}

TEST_F(UIEventsTest, OnlyTheDragItselfNeedsNoCollider) {
    UIWidget& a = Watched("a");
    PressAt(At(0, 0));
    TakeNotes();
    // With the collider off after the press, the drag still starts, moves and ends on the pressed
    // object. The dragOver, dragOut and release of the press are missing from the notes.
    a.GetSceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
    DragTo(At(12, 0));
    ReleaseAt(At(12, 0));
    EXPECT_EQ(TakeNotes(), "a dragStart, a drag 12, a dragEnd");
}

TEST_F(UIEventsTest, TheMouseHoversScrollsAndBringsUpTooltips) {
    Watched("a");
    Input::Inject(MouseMoveEvent{At(0, 0)});
    Input::Inject(ScrollEvent{{0, 2}});
    // Half a second is too short for the tooltip; the further second below brings it up. A scroll
    // reports its vertical part, here 2.
    RunFor(0.5);
    EXPECT_EQ(TakeNotes(), "a hover true, a scroll 2");
    RunFor(1);
    // Leaving hides the tooltip before the hover ends.
    Input::Inject(MouseMoveEvent{At(150, 0)});
    RunFrames();
    EXPECT_EQ(TakeNotes(), "a tooltip true, a tooltip false, a hover false");
}

TEST_F(UIEventsTest, FingersAreApartAndACancelledOneDoesNotClick) {
    Watched("a", {-100, 0});
    Watched("b", {100, 0});
    // Finger 0 stays down on a while finger 1 taps b. The selection is shared and moves to b, but
    // the press on a lasts until its own finger is cancelled, which ends it without a click.
    PressAt(At(-100, 0), 0);
    TapAt(At(100, 0), 1);
    Input::Inject(TouchEvent{TouchEvent::Action::Cancel, At(-100, 0), 0});
    RunFrames();
    EXPECT_EQ(TakeNotes(),
              "a select true, a press true, a select false, b select true, b press true, b press false, b click, a "
              "press false");
}

TEST_F(UIEventsTest, AHandlerMayDestroyItsObject) {
    UIWidget& a = Watched("a");
    // This copy of the script's function is held across the destruction, to show that it tests
    // false once the listener is gone.
    const lua::Function script = UIEventListener::Get(a.GetSceneObject())->on_click;
    // The delegate runs before the script's handler, so the object is gone before "a press true"
    // could be noted. The move and the release that follow must then find no receiver.
    UIEventListener::Get(a.GetSceneObject())->onPress = [](SceneObject* object, bool) { DestroyNow(object); };
    PressAt(At(0, 0));
    DragTo(At(30, 0));
    ReleaseAt(At(30, 0));
    EXPECT_EQ(TakeNotes(), "a select true");
    EXPECT_FALSE(script);
}

TEST_F(UIEventsTest, TouchesGoByPanelDepthThenWidgetDepthToWhatCanBeSeen) {
    Area(root, "low").SetDepth(5);
    Area(root, "high").SetDepth(50);
    Area(root, "middle").SetDepth(20);
    // These three share a panel, so the widget depths 5, 50 and 20 decide.
    EXPECT_EQ(NameAt(At(0, 0)), "high");

    UIPanel& front = *VelaTools::AddPanel(root);
    // The new panel lies in front of the root's, so even a widget depth of -9 beats 50 in the
    // panel behind.
    Area(&front.GetSceneObject(), "front").SetDepth(-9);
    EXPECT_EQ(NameAt(At(0, 0)), "front");

    front.SetClipping(UIPanel::Clipping::SoftClip);
    // The clip region reaches from -20 to 20 on both axes. The point at 10 is inside, while at 30
    // the touch passes through to the panel behind.
    front.SetRect(0, 0, 40, 40);
    EXPECT_EQ(NameAt(At(10, 0)), "front");
    EXPECT_EQ(NameAt(At(30, 0)), "high");
    // What cannot be seen is not hit, though its collider is still there.
    front.SetAlpha(0);
    EXPECT_EQ(NameAt(At(10, 0)), "high");
    EXPECT_EQ(NameAt(At(60, 0)), "");
}

struct UITweenTest : ControlsTest {
    UITweenTest() {
        Register({{UITweenerWrap}, {TweenPositionWrap}, {TweenAlphaWrap}});
        // One frame is a tenth of a second, which makes the expected positions below simple sums.
        Time::Simulate(0.1);
        RunFrames();
    }

    /// From x = 0 to x = 100 in a second; disabled.
    TweenPosition& Slide() {
        TweenPosition& tween = *VelaTools::AddChild<TweenPosition>(root);
        tween.to = {100, 0, 0};
        tween.SetEnabled(false);
        return tween;
    }
};

TEST_F(UITweenTest, TheMethodWinsOverTheCurve) {
    TweenPosition& tween = Slide();
    // The comma operator samples first and then reads the value that the sample wrote.
    const auto x_at = [&](float factor) { return tween.Sample(factor), tween.GetValue().x; };
    // The curve may go beyond 1: at 0.75 it gives 1.5, hence x = 150.
    tween.animationCurve = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(x_at(0.75f), 150, 0.01);
    // The curve is still set and would give 100 at 0.5; the method squares the factor instead, 0.5
    // * 0.5 = 0.25. A factor of 7 is first held to 1.
    tween.method = TweenType::Quad_EaseIn;
    EXPECT_NEAR(x_at(0.5f), 25, 0.01);
    EXPECT_NEAR(x_at(7), 100, 0.01);
    tween.method = TweenType::None;
    // With neither a method nor keys in the curve, a smooth default applies: (1 - cos(45 degrees))
    // / 2 = 0.14645 at a quarter of the way.
    tween.animationCurve = {};
    EXPECT_NEAR(x_at(0.25f), 14.645, 0.01);
}

TEST_F(UITweenTest, StylesAndDelayShapeTheFactor) {
    using Style = UITweener::Style;
    // PlayForward takes a step itself, so twelve frames make 1.3 seconds. Once stops at 100, Loop
    // wraps to 30, and PingPong turns at 100 and comes back to 70. The delay of 0.55 leaves 0.75
    // seconds of movement.
    for (const auto& [style, delay, x] : {std::tuple{Style::Once, 0.0f, 100},
                                          {Style::Loop, 0.0f, 30},
                                          {Style::PingPong, 0.0f, 70},
                                          {Style::Once, 0.55f, 75}}) {
        TweenPosition& tween = Slide();
        tween.style = style;
        tween.delay = delay;
        tween.PlayForward();
        RunFrames(12);
        EXPECT_NEAR(tween.GetValue().x, x, 0.01);
        // Reaching the end disables a tween that plays once; the others are still under way.
        EXPECT_EQ(tween.Enabled(), x != 100);
        EXPECT_EQ(tween.IsForward(), style != Style::PingPong);
    }
}

TEST_F(UITweenTest, ReportsItsEndInOrderAndToScriptsOncePerPlay) {
    UIHelper::callLuaFunction = [](const lua::Function& function, const auto& args) { return *function.Apply(args); };
    // Names that differ by one capital are different members: onfinishedCallBack is the C++
    // callback told the direction, onFinishedCallBack the script's function.
    TweenPosition& tween = Slide();
    Lua().Globals().Set("tween", &tween);
    tween.onfinishedDelegate = [] { Note("plain"); };
    tween.onfinishedCallBack = [](bool forward) { Note(forward ? "forward" : "back"); };
    Run(R"(tween.style, tween.method = UITweener.Style.Once, TweenType.Linear
           tween.onFinishedCallBack = function() note('script') end
           tween.onFinished:Add(EventDelegate.FromLuaFunction(function() note('list', UITweener.current == tween) end))
           tween.onFinished:Add(function() note('once') end, true)
           tween:PlayForward())");
    RunFor(2);
    EXPECT_EQ(TakeNotes(), "script, plain, list true, once, forward");
    // Enabling a finished tween ends it again without a new play. The script's function and the
    // plain delegate stay quiet, as they are told once per play, and the entry added with true has
    // left the list.
    tween.SetEnabled(true);
    RunFrames();
    EXPECT_EQ(TakeNotes(), "list true, forward");
    // With no duration, the play ends inside the call, before a frame runs.
    Run("tween.duration = 0; tween:PlayReverse()");
    EXPECT_EQ(TakeNotes(), "script, plain, list true, back");
    EXPECT_EQ(tween.GetValue().x, 0);

    TweenPosition& outer = Slide();
    outer.duration = 0;
    // The inner tween ends while the outer one is running its list. Its script function and plain
    // delegate still run, but its own list and direction callback are passed over.
    outer.onFinished.Add([&] { tween.PlayForward(); });
    outer.PlayForward();
    EXPECT_EQ(TakeNotes(), "script, plain");

    // The script keeps the list longer than the tween lives; using it then must raise a script
    // error.
    Run("list = tween.onFinished");
    DestroyNow(&tween);
    EXPECT_NE(ErrorOf("list:Clear()"), "");
}

TEST_F(UITweenTest, TurnsRoundRewindsAndSendsItsMessage) {
    TweenPosition& tween = Slide();
    UIGrid& receiver = *VelaTools::AddChild<UIGrid>(root);
    tween.eventReceiver = &receiver.GetSceneObject();
    tween.callWhenFinished = "Reposition";
    tween.Toggle();
    RunFrames(3);
    // The first toggle and three frames have reached 0.4, and turning round takes a step back at
    // once, to 0.3.
    tween.Toggle();
    EXPECT_NEAR(tween.GetValue().x, 30, 0.01);
    // The beginning of a reversed run is its far end, so x jumps to 100.
    tween.ResetToBeginning();
    EXPECT_EQ(tween.GetValue().x, 100);

    // Set after the frames above, so that a layout made by the grid as it starts is not noted as
    // the tween's message.
    receiver.onReposition = [] { Note("told"); };
    RunFor(2);
    EXPECT_EQ(tween.GetValue().x, 0);
    EXPECT_EQ(TakeNotes(), "told");
}

TEST_F(UITweenTest, BeginGoesOnFromThePresentValue) {
    UIWidget& widget = Area(root, "a");
    SceneObject& object = widget.GetSceneObject();
    TweenColor::Begin(object, 1, kBlack);
    // Halfway is 135 degrees: the angle runs through the numbers from 0 to 270 and does not take
    // the shorter way round.
    TweenRotation::Begin(object, 1, {0, 0, 270});
    TweenScale::Begin(object, 1, Vector3(3));
    RunFrames(5);
    EXPECT_NEAR(widget.GetColor().r, 0.5, 0.001);
    EXPECT_NEAR(object.GetTransform().LocalEulerAngles().z, 135, 0.1);
    EXPECT_NEAR(object.GetTransform().LocalScale().y, 2, 0.001);

    // No duration sets the value at once. The root has a panel, and its alpha is what changes.
    Run("TweenAlpha.Begin(root, 0, 0.25)");
    EXPECT_EQ(root->GetComponent<UIPanel>()->Alpha(), 0.25f);
}

TEST_F(UITweenTest, ACloneKeepsItsMessagesAndLeavesTheFunctions) {
    TweenPosition& tween = Slide();
    tween.duration = 0;
    // An entry made of a target and a method name can be pointed at the clone's own grid, so the
    // clone never calls the original's. A function cannot, and stays behind.
    tween.onFinished.Add(
        EventDelegate{.target = tween.GetSceneObject().AddComponent<UIGrid>(), .methodName = "Reposition"});
    tween.onFinished.Add([] { Note("original"); });

    SceneObject* clone = VelaTools::AddChild(root, &tween.GetSceneObject());
    clone->GetComponent<UIGrid>()->onReposition = [] { Note("clone's grid"); };
    clone->GetComponent<TweenPosition>()->PlayForward();
    EXPECT_EQ(TakeNotes(), "clone's grid");
    EXPECT_EQ(clone->GetTransform().LocalPosition().x, 100);
    tween.GetSceneObject().GetComponent<UIGrid>()->onReposition = [] { Note("original's grid"); };
    tween.PlayForward();
    EXPECT_EQ(TakeNotes(), "original's grid, original");
}

TEST_F(UITweenTest, TenThousandDelegatesThatEachRemoveTheNextAllRunInTheCallThatBeganWithThem) {
    TweenPosition& tween = Slide();
    Lua().Globals().Set("tween", &tween);
    // An entry removed during a run is still called in that run, so calls reaches 10000 although
    // just the first entry survives. In the second play the survivor, the one that clears the list
    // and the one after it all run, making 10003.
    Run(R"(tween.duration = 0
           calls, ids = 0, {}
           for i = 1, 10000 do
               ids[i] = tween.onFinished:Add(function()
                   calls = calls + 1
                   if ids[i + 1] then tween.onFinished:Remove(ids[i + 1]) end
               end)
           end
           tween:PlayForward()
           assert(calls == 10000 and tween.onFinished.Count == 1, calls)
           tween.onFinished:Add(function() calls = calls + 1; tween.onFinished:Clear() end, true)
           tween.onFinished:Add(function() calls = calls + 1 end)
           tween:PlayForward()
           assert(calls == 10003 and tween.onFinished.Count == 0, calls))");

    int calls = 0;
    for (int i = 0; i < 100; ++i) tween.onFinished.Add([&calls] { ++calls; });
    // Counts what running the list allocates; the hundred additions lie outside the measured call.
    EXPECT_EQ(CountAllocations([&] { tween.onFinished.Execute(); }), 0u);
    EXPECT_EQ(calls, 100);
}

using UILayoutTest = ControlsTest;

TEST_F(UILayoutTest, ScriptsMakeChildrenByClassName) {
    Area(root, "a").SetDepth(6);
    RunFrames();
    const auto* widget = Eval<UIWidget*>("VelaTools.AddChildComp('UIWidget', root)");
    EXPECT_EQ(VelaTools::GetHierarchy(&widget->GetSceneObject()), "UI Root/UIWidget");
    EXPECT_EQ(widget->GetSceneObject().Layer(), root->Layer());
    // An unknown class gives nil, but the child object named after it has been made and stays
    // under the root.
    EXPECT_TRUE(Eval<bool>("VelaTools.AddChildComp('Nothing', root, true) == nil"));
    EXPECT_NE(root->GetTransform().Find("Nothing"), nullptr);
    EXPECT_EQ(Eval<Component*>("VelaTools.AddChildComp('UIGrid', false)")->GetTransform().Parent(), nullptr);
    // The third argument is an object to copy: the new grid sits on a copy of a, collider
    // included.
    EXPECT_NE(Eval<Component*>("VelaTools.AddChildComp('UIGrid', root, root.transform:Find('a').sceneObject)")
                  ->GetSceneObject()
                  .GetComponent<BoxCollider>(),
              nullptr);

    // The next depth is one above the highest below the root, which is 6.
    EXPECT_EQ(Eval<UIWidget*>("VelaTools.AddWidget(root)")->Depth(), 7);
    EXPECT_EQ(Eval<UIPanel*>("VelaTools.AddPanel(root)")->Depth(), root->GetComponent<UIPanel>()->Depth() + 1);
    EXPECT_TRUE(Eval<bool>("VelaTools.AddPanel(nil) == nil and VelaTools.CalculateNextDepth(nil) == 0"));
}

TEST_F(UILayoutTest, ACollidersBoxFollowsItsWidgetOrHoldsThoseBelow) {
    SceneObject* group = VelaTools::AddChild(root);
    UIWidget& left = Area(group, "left", {-50, 0}, {20, 20});
    Area(group, "right", {100, 10}, {40, 40});
    const BoxCollider& box = *VelaTools::AddWidgetCollider(group);
    // The children cover x from -60 to 120 and y from -10 to 30, so the box is 180 by 40 around
    // (30, 10).
    EXPECT_TRUE(Near(box.Center(), Vector3(30, 10, 0), 0.01f));
    EXPECT_TRUE(Near(box.Size(), Vector3(180, 40, 0), 0.01f));
    left.SetWidth(60);
    EXPECT_EQ(left.GetSceneObject().GetComponent<BoxCollider>()->Size().x, 60);
}

TEST_F(UILayoutTest, AGridFillsItsLinesWithTheActiveChildren) {
    Register({{UIGridWrap}});
    UIGrid& grid = *VelaTools::AddChild<UIGrid>(root);
    for (const char* name : {"d", "b", "hidden", "a"}) Area(&grid.GetSceneObject(), name);
    grid.GetTransform().Find("hidden")->GetSceneObject().SetActive(false);
    Lua().Globals().Set("grid", &grid);
    Run("grid.maxPerLine, grid.cellWidth, grid.cellHeight = 2, 30, 20");
    RunFrames();
    const auto place = [&](const char* name) { return Vector2(grid.GetTransform().Find(name)->LocalPosition()); };
    // The inactive child takes no cell. In lines of two, d and b fill the first and a starts the
    // second, 20 lower.
    EXPECT_EQ(place("b"), Vector2(30, 0));
    EXPECT_EQ(place("a"), Vector2(0, -20));
    Run("grid.arrangement, grid.sorting = UIGrid.Arrangement.Vertical, UIGrid.Sorting.Alphabetic; grid:Reposition()");
    // Sorted as a, b, d and filled downwards, the first column holds a and b, and d begins the
    // next one 30 to the right.
    EXPECT_EQ(place("b"), Vector2(0, -20));
    EXPECT_EQ(place("d"), Vector2(30, 0));
}

TEST_F(UILayoutTest, AnAnchorFollowsTheScreenOrAContainer) {
    UIAnchor& anchor = *VelaTools::AddChild<UIAnchor>(root);
    anchor.side = UIAnchor::Side::TopRight;
    anchor.pixelOffset = {-10, 0};
    RunFrames();
    // The screen's corner is at (200, 200), less the offset of 10. At 800 by 600 the corner
    // becomes (400, 300).
    EXPECT_EQ(anchor.GetTransform().LocalPosition(), Vector3(190, 200, 0));
    const Subscribed resized(UICamera::OnScreenResize(), [] { Note("resized"); });
    Screen::SetResolution(800, 600);
    RunFrames(2);
    EXPECT_EQ(anchor.GetTransform().LocalPosition(), Vector3(390, 300, 0));
    EXPECT_EQ(TakeNotes(), "resized");

    anchor.container = &Area(root, "box", {20, 0}).GetSceneObject();
    anchor.Reposition();
    // The box is 100 wide around x = 20, so its right edge is 70 and the offset leaves 60.
    EXPECT_EQ(anchor.GetTransform().LocalPosition(), Vector3(60, 50, 0));
}

}  // namespace
}  // namespace vyr
