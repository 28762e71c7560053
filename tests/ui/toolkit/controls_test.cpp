/*
 * Drives buttons, sliders, templates, script glue and text fields with injected touches and keys,
 * then compares what they show with what they reported. Callbacks write to the Lua list `notes`,
 * and `TakeNotes()` empties it as it reads, so an expected string covers just the events since the
 * previous call. Touch points go through `At()`, which counts from the middle of the screen, so a
 * widget 200 wide at the origin spans -100 to 100. Layout, tweens and presses need frames to take
 * effect, which is why `RunFrames` or `RunFor` often stands between an action and its check.
 */
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/scene/camera.h"
#include "support/glue_abuse.h"
#include "support/recording_host.h"
#include "ui/toolkit/controls/ex_ui_button.h"
#include "ui/toolkit/controls/ui_input.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tweens/tweens.h"

namespace vyr {
namespace {

/// The script's `button` notes its callbacks. Its atlas arrives with `LoadAtlas`.
struct ExUIButtonTest : ControlsTest {
    // Registers the button glue and puts a hook in the shared `ResCommon` instance that plays the
    // part of the atlas loader.
    ExUIButtonTest() {
        Register({{UIButtonWrap}, {ExUIButtonWrap}});
        ResCommon::instance().getAtlas = [this](SceneObject*, const std::string&, voidDelegate on_loaded) {
            // There is one slot for the callback, so a second request before `LoadAtlas` replaces
            // the first. Once the atlas exists the callback is neither kept nor called, and the
            // caller has to use the returned pointer.
            if (!atlas) waiting = std::move(on_loaded);
            return atlas.Get();
        };
    }

    // The argument is pasted into the script as Lua source, so it must hold the remaining
    // arguments separated by commas, such as `120, 60, true`. The name `ok` given here is what the
    // click handler notes, hence `click ok` in the tests.
    void Create(const std::string& size_and_feedback) {
        Run("button = ExUIButton.Create('ok', root, 'common', 'up', 'down', 'off', 'OK', " + size_and_feedback + R"()
            button:BindClickEvent(function(object) note('click', object.name) end)
            button:BindPressEvent(function() note('press') end)
            button:BindReleaseEvent(function() note('release') end))");
        button = Eval<ExUIButton*>("button");
        RunFrames(2);
    }

    // Needs a `Create` first, because that is what fills `waiting`. The atlas is in place with its
    // sprites before the callback runs, so a handler that asks the hook again gets it.
    void LoadAtlas() {
        atlas = SceneObject::Create()->AddComponent<UIAtlas>();
        atlas->SetSpriteList({{.name = "up", .width = 80, .height = 40},
                              {.name = "down", .width = 80, .height = 40},
                              {.name = "off", .width = 80, .height = 40}});
        waiting();
        RunFrames();
    }

    // With feedback the button scales under a press and its click comes late. Without it the scale
    // stays at 1 and the click comes before the release note.
    void CreateLoaded(bool feedback) {
        Create(feedback ? "120, 60, true" : "120, 60, false");
        LoadAtlas();
    }

    float Scale() const { return button->GetTransform().LocalScale().x; }

    Handle<UIAtlas> atlas;
    voidDelegate waiting;
    Handle<ExUIButton> button;
};

TEST_F(ExUIButtonTest, WaitsForItsAtlasAndThenTakesItsSpritesSize) {
    Create("0, 50, true");
    // The disabled state is set before there are any sprites, and the button still shows `up` at
    // its width of 100 and ignores the tap.
    Run("button:SetState(UIButton.State.Disabled, true)");
    EXPECT_EQ(button->Sprite()->ShownSprite(), "up");
    EXPECT_EQ(button->Sprite()->Width(), 100);
    TapAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "");

    LoadAtlas();
    // `Create` was given a width of 0 and a height of 50, yet the collider ends up with the 80 by
    // 40 of the sprites, so the 50 is not used either.
    EXPECT_EQ(button->GetSceneObject().GetComponent<BoxCollider>()->Size(), Vector3(80, 40, 0));
    EXPECT_EQ(button->Label()->Text(), "OK");
    EXPECT_GT(button->Label()->Depth(), button->Sprite()->Depth());
    Run("button.color = Color(1, 0, 0, 1); button.isEnabled = false");
    EXPECT_EQ(button->Sprite()->ShownSprite(), "off");
    EXPECT_EQ(button->Sprite()->GetColor(), (Color{1, 0, 0, 1}));
    // The colour set by the script goes to the sprite and leaves the button's own `hover` tint
    // white.
    EXPECT_EQ(button->hover, kWhite);
    EXPECT_NE(ErrorOf("ExUIButton.Create('ok', root)"), "");
}

TEST_F(ExUIButtonTest, ClicksOnceAfterItHasSprungBack) {
    CreateLoaded(true);
    PressAt(At(0, 0));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_EQ(button->Sprite()->ShownSprite(), "down");
    ReleaseAt(At(0, 0));
    RunFrames(2);
    // The scale overshoots past 1 on its way back from 0.9. At this point the release has been
    // noted but the click is still owed, and it arrives within the next four frames.
    EXPECT_NEAR(Scale(), 1.0998, 0.001);
    EXPECT_EQ(button->Sprite()->ShownSprite(), "up");
    EXPECT_EQ(TakeNotes(), "press, release");
    RunFrames(4);
    EXPECT_EQ(TakeNotes(), "click ok");
    EXPECT_FLOAT_EQ(Scale(), 1);

    // A press that comes before the click is due brings it forward.
    TapAt(At(0, 0));
    TapAt(At(0, 0));
    RunFor(1);
    EXPECT_EQ(TakeNotes(), "press, release, click ok, press, release, click ok");
}

TEST_F(ExUIButtonTest, OnlyAQuickDragCancelsTheClick) {
    CreateLoaded(false);
    // Both drags take three steps. Steps of 10 end at 30 and keep the click, while steps of 11 end
    // at 33 and lose it. Press and release are noted either way, and the release happens at the
    // last drag point so that it adds no movement.
    for (const auto& [step, notes] : {std::pair{10, "press, click ok, release"}, {11, "press, release"}}) {
        PressAt(At(0, 0));
        for (int i = 1; i <= 3; ++i) DragTo(At(i * step, 0));
        EXPECT_EQ(Scale(), 1);
        ReleaseAt(At(3 * step, 0));
        EXPECT_EQ(TakeNotes(), notes);
    }
}

// Switching the object off in mid press drops the press: no release is noted and the scale is back
// at 1. The second press would bring forward a click that was still owed, so `press, press` shows
// that there was none.
TEST_F(ExUIButtonTest, APressThatIsCutShortOwesNoClick) {
    CreateLoaded(true);
    PressAt(At(0, 0));
    button->GetSceneObject().SetActive(false);
    ReleaseAt(At(0, 0));
    button->GetSceneObject().SetActive(true);
    EXPECT_EQ(Scale(), 1);
    PressAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "press, press");
}

TEST_F(ExUIButtonTest, WithoutATweenItClicksAtOnceAndTheClickMayDestroyIt) {
    CreateLoaded(true);
    // Feedback was asked for, but with its tween gone the button has no spring to wait for and
    // clicks during the tap.
    DestroyNow(button->GetTweenScale());
    // Assigning `ClickEvent` replaces the handler bound in `Create`, so the note is a bare
    // `click`. The handler destroys the button from inside its own click, after which no release
    // is noted and the handle tests false.
    Run("button.ClickEvent = function(object) note('click'); Engine.Object.DestroyNow(object) end");
    TapAt(At(0, 0));
    EXPECT_EQ(TakeNotes(), "press, click");
    EXPECT_FALSE(button);
}

TEST_F(ExUIButtonTest, APooledButtonMovesToItsNewPanel) {
    // The pooled button starts under a panel of its own, so the later check on `Panel()` can pass
    // only if `Create` moved it to the root's panel.
    ExUIButton* pooled = ExUIButton::Create(&VelaTools::AddPanel(root)->GetSceneObject());
    RunFrames();
    ResCommon::instance().getButtonFromPool = [&] { return pooled; };
    CreateLoaded(false);
    EXPECT_EQ(button, pooled);
    EXPECT_EQ(button->Sprite()->Panel(), root->GetComponent<UIPanel>());
    // At 55 the tap is inside the requested width of 120, which reaches 60, but outside the 80 of
    // the sprite, which reaches 40. A click here shows that the requested size holds.
    TapAt(At(55, 0));
    EXPECT_EQ(TakeNotes(), "press, click ok, release");
}

using UIControlsTest = ControlsTest;

TEST_F(UIControlsTest, AButtonTintsItsWidgetAndClicksOnlyWhileEnabled) {
    UIWidget& face = Area(root, "face");
    const Color own{0, 0, 1, 1};
    face.SetColor(own);
    UIButton& button = *face.GetSceneObject().AddComponent<UIButton>();
    button.onClick.Add([] { Note("click"); });
    // The colour is read after 0.3 seconds, when the tint has run its course. The comma operator
    // fixes that order.
    const auto settled = [&] { return RunFor(0.3), face.GetColor(); };
    RunFrames();

    PressAt(At(0, 0));
    EXPECT_EQ(settled(), button.pressed);
    // The face is 100 wide and ends at 50, so 90 is off it. The tint goes back to the widget's own
    // colour, and releasing there gives no click.
    DragTo(At(90, 0));
    EXPECT_EQ(settled(), own);
    ReleaseAt(At(90, 0));
    Input::Inject(MouseMoveEvent{At(0, 0)});
    EXPECT_EQ(settled(), button.hover);
    TapAt(At(0, 0));
    button.SetIsEnabled(false);
    TapAt(At(0, 0));
    EXPECT_EQ(settled(), button.disabledColor);
    EXPECT_EQ(TakeNotes(), "click");
}

TEST_F(UIControlsTest, ASliderFollowsTouchesInStepsAndCarriesItsThumb) {
    Register({{UIProgressBarWrap}, {UISliderWrap}});
    UISlider& slider = *VelaTools::AddChild<UISlider>(root);
    UIWidget& bar = Area(&slider.GetSceneObject(), "bar", {}, {200, 20});
    Transform& thumb = Area(&slider.GetSceneObject(), "thumb", {}, {40, 40}).GetTransform();
    slider.SetForegroundWidget(&bar);
    slider.SetThumb(&thumb);
    Lua().Globals().Set("slider", &slider);
    // Five steps allow the values 0, 0.25, 0.5, 0.75 and 1.
    Run("slider.numberOfSteps = 5; slider.onChange = function() note(slider.value) end");
    RunFrames();

    // The bar runs from -100 to 100, so -45 is 55 / 200 = 0.275, which snaps to 0.25. The thumb
    // then sits at -100 + 0.25 * 200 = -50.
    TapAt(At(-45, 0));
    EXPECT_EQ(bar.DrawRegion(), Vector4(0, 0, 0.25f, 1));
    EXPECT_TRUE(Near(thumb.LocalPosition(), {-50, 0, 0}, 0.01f));
    // The thumb now covers -70 to -30, so this press lands on it. The last drag point is beyond
    // the bar in both directions and still gives 1. `onChange` fires when the snapped value
    // changes, not for each movement, so the whole drag adds two notes.
    PressAt(At(-32, 0));
    DragTo(At(-10, 0));
    DragTo(At(20, 0));
    DragTo(At(190, 90));
    EXPECT_EQ(TakeNotes(), "0.25, 0.5, 1");

    Run("slider.fillDirection, slider.value = UIProgressBar.FillDirection.RightToLeft, 0.25");
    RunFrames();
    // Filling from the right, a value of 0.25 draws the last quarter, from 0.75 to 1.
    EXPECT_EQ(bar.DrawRegion(), Vector4(0.75f, 0, 1, 1));
}

TEST_F(UIControlsTest, ATemplateHoldsControlsThatWorkInEachCopy) {
    // The `$object` references name objects of the template, and each copy must resolve them to
    // its own children. Neither collider is given a size, since `autoResizeBoxCollider` takes it
    // from the widget. The tween starts disabled, so the button moves only once its click calls
    // `PlayForward`.
    const auto bundle = OpenBundle({{"window.object.json", R"({"children": [
        {"name": "bar", "position": [0, 80, 0], "components": [
            {"class": "UIWidget", "width": 200, "height": 20, "autoResizeBoxCollider": true}, {"class": "BoxCollider"},
            {"class": "UISlider", "value": 0.1, "foregroundWidget": {"$object": "bar", "component": "UIWidget"}}]},
        {"name": "button", "components": [
            {"class": "UIWidget", "autoResizeBoxCollider": true}, {"class": "BoxCollider"},
            {"class": "TweenPosition", "enabled": false, "to": [0, -120, 0], "duration": 0.1, "method": 0},
            {"class": "UIButton", "onClick": [
                {"target": {"$object": "button", "component": "TweenPosition"}, "methodName": "PlayForward"}]}]}]})"}});
    Transform& window = VelaTools::AddChild(root, &bundle->Load<ObjectTemplate>("window")->Root())->GetTransform();
    const UISlider& slider = *window.GetSceneObject().GetComponentInChildren<UISlider>();
    // Twice the tween's duration passes before the first check, so a tween that started by itself
    // would show.
    RunFor(0.2);
    EXPECT_EQ(slider.GetValue(), 0.1f);
    EXPECT_EQ(window.Find("button")->LocalPosition().y, 0);

    // The bar is at height 80, and 50 along it is 150 / 200 = 0.75. The second tap hits the button
    // at the origin.
    TapAt(At(50, 80));
    TapAt(At(0, 0));
    RunFor(0.2);
    EXPECT_NEAR(slider.GetValue(), 0.75, 0.001);
    EXPECT_EQ(window.Find("button")->LocalPosition().y, -120);
}

TEST_F(UIControlsTest, RootsFarApartEachTakeTouchesInTheirOwnUnits) {
    Screen::SetResolution(720, 360);
    root->GetTransform().SetPosition({-2000, -2000, 0});
    root->GetComponentInChildren<Camera>()->SetDepth(100);
    // The flat camera sees all layers, so layers do not keep the roots apart. They stand 3000
    // units from each other on both axes.
    root->GetComponentInChildren<Camera>()->SetCullingMask(Layers::kAll);
    SceneObject& root_3d = VelaTools::CreateUI(true, Layers::Find("UI_3D"))->GetSceneObject();
    root_3d.GetTransform().SetPosition({1000, 1000, 0});
    root_3d.GetComponentInChildren<Camera>()->SetDepth(90);

    const auto add_slider = [](SceneObject* parent) {
        UISlider* slider = VelaTools::AddChild<UISlider>(parent);
        slider->SetForegroundWidget(&Area(&slider->GetSceneObject(), "bar", {}, {200, 100}));
        return slider;
    };
    const UISlider* flat = add_slider(root);
    const UISlider* deep = add_slider(&root_3d);
    RunFrames(2);
    // The flat camera has the greater depth, 100 against 90, and takes the touch: 75 / 200 =
    // 0.375. The deep slider stays at its starting value of 1.
    TapAt(At(-25, 0));
    EXPECT_NEAR(flat->GetValue(), 0.375, 0.002);
    EXPECT_EQ(deep->GetValue(), 1);

    // In the 3D root a pixel is two units here.
    flat->GetSceneObject().SetActive(false);
    // With the flat slider off, the same touch reaches the deep one. There -25 pixels are -50
    // units, so the value is 50 / 200 = 0.25.
    TapAt(At(-25, 0));
    EXPECT_NEAR(deep->GetValue(), 0.25, 0.002);
}

TEST_F(UIControlsTest, NoArgumentsOfAScriptCrashIt) {
    // Must be taken before `Register`, because the loop skips the classes found in it and would
    // otherwise have none left to try.
    const auto known = lua::Catalogue(Lua());
    Register({{UICameraWrap},
              {UIEventListenerWrap},
              {UITweenerWrap},
              {TweenScaleWrap},
              {TweenColorWrap},
              {UIButtonWrap},
              {ExUIButtonWrap},
              {UIProgressBarWrap},
              {UIScrollBarWrap},
              {UIInputWrap},
              {UIGridWrap},
              {UIAnchorWrap},
              {UIScrollViewWrap},
              {SpringPanelWrap}});
    for (const lua::ClassEntry& entry : lua::Catalogue(Lua())) {
        if (std::ranges::count(known, entry.full_name, &lua::ClassEntry::full_name)) continue;
        // Entries without a `ClassInfo` cannot be made as components by name, and `UITweener` is
        // left out as well.
        if (!ClassInfo::Find(entry.full_name) || entry.full_name == "UITweener") continue;
        Run("made = VelaTools.AddChildComp('" + entry.full_name + "', root)");
        RunFrames();
        // A count above zero shows that the glue was really called, so an entry with nothing to
        // try fails instead of passing unnoticed.
        EXPECT_GT(AbuseGlue(Lua(), entry, "{VelaTools.AddChild(root), made}"), 0) << entry.full_name;
        TapAt(At(0, 0));
    }
    TakeReports();
}

struct UIInputTest : ControlsTest {
    // The label has its text before the `UIInput` is added, and the tests expect that `Name` back
    // whenever the field is empty and not selected. Text is 20 units per full-width character and
    // starts at the label's left edge, -100, which the touch points and pixel checks rely on.
    UIInputTest() {
        Register({{UIInputWrap}});
        SceneObject& field = Area(root, "field", {}, {200, 40}).GetSceneObject();
        label = UILabel::Create(&field, "Name", 20);
        label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
        label->SetDimensions(200, 24);
        label->SetAlignment(TextAlignment::Left);
        input = field.AddComponent<UIInput>();
        Lua().Globals().Set("input", input.Get());
        RunFrames(2);
    }

    static void Type(const std::string& text) {
        Input::Inject(TextEvent{text});
        RunFrames();
    }
    // The modifier stays down while the key is struck and is let go afterwards, so it does not
    // leak into the next key.
    static void Chord(KeyCode modifier, KeyCode key) {
        Input::Inject(KeyEvent{modifier, true});
        StrikeKey(key);
        Input::Inject(KeyEvent{modifier, false});
        RunFrames();
    }
    /// The caret or the selection.
    UITexture* Mark() const { return label->GetSceneObject().GetComponentInChildren<UITexture>(); }

    Handle<UILabel> label;
    Handle<UIInput> input;
};

TEST_F(UIInputTest, TakesTextFromATapUntilReturn) {
    Run("input.onChange:Add(function() note(input.value) end); input.onSubmit:Add(function() note('submit') end)");
    // Nothing is selected yet, so this text is dropped, as is the same word typed after Return.
    Type("lost");
    EXPECT_EQ(label->Text(), "Name");
    TapAt(At(0, 0));
    EXPECT_TRUE(Input::WantsText());
    EXPECT_EQ(label->Text(), "");

    // Brackets must come out as typed and not be taken as label markup.
    Type("[b]");
    Input::Inject(CompositionEvent{"ni"});
    RunFrames();
    // While a composition is open, Backspace leaves the field alone. The composed `ni` is shown
    // but is not part of the value, so it causes no note.
    StrikeKey(KeyCode::Backspace);
    EXPECT_EQ(label->ProcessedText(), "[b]ni");
    Input::Inject(CompositionEvent{""});
    Type("你好");
    // The caret moves between the two characters and Backspace removes the first, leaving it after
    // the three characters of `[b]`, hence `CaretBox(3)`.
    StrikeKey(KeyCode::Left);
    StrikeKey(KeyCode::Backspace);
    EXPECT_NEAR(Mark()->GetTransform().LocalPosition().x, label->CaretBox(3).min.x, 0.01);
    StrikeKey(KeyCode::Return);
    Type("lost");
    EXPECT_EQ(TakeNotes(), "[b], [b]你好, [b]好, submit");
    EXPECT_FALSE(Input::WantsText());
    EXPECT_EQ(Mark(), nullptr);

    input->SetValue("");
    EXPECT_EQ(label->Text(), "Name");
}

TEST_F(UIInputTest, ValidatesAndLimitsWhatGoesIn) {
    using enum UIInput::Validation;
    // A limit of 0 means no limit. The limit counts characters that were kept, not bytes: six of
    // them reach `汉`, with the line break already dropped. Integer keeps a leading minus and
    // digits, giving `-15`. Float also keeps the first point, giving `-1.5`. Alphanumeric skips
    // the minus and the point, so `1` and `a` use up its limit of 2.
    for (const auto& [validation, limit, value] : {std::tuple{None, 0, "-1.a-汉.5"},
                                                   {None, 6, "-1.a-汉"},
                                                   {Integer, 0, "-15"},
                                                   {Float, 0, "-1.5"},
                                                   {Alphanumeric, 2, "1a"}}) {
        input->validation = validation;
        input->characterLimit = limit;
        input->SetValue("-1.a\n-汉.5");
        EXPECT_EQ(input->GetValue(), value);
    }
}

TEST_F(UIInputTest, SelectsByTouchAndKeysAndKeepsPasswordsOffTheClipboard) {
    RecordingHost host;
    host.Answer("getTextFormClipBoard", std::string("!"));
    input->SetValue("一二三四五");
    // Character edges lie at -100, -80, -60 and -40. The touches at -79 and -41 snap to the edges
    // after one and after three characters, which selects two of them, 40 wide.
    PressAt(At(-79, 0));
    DragTo(At(-41, 0));
    ReleaseAt(At(-41, 0));
    EXPECT_EQ(Mark()->Width(), 40);
    // Shift extends the selection to `二三四`. Cutting leaves `一五`, and the host's `!` is pasted
    // between them.
    Chord(KeyCode::LeftShift, KeyCode::Right);
    Chord(KeyCode::LeftControl, KeyCode::X);
    Chord(KeyCode::LeftControl, KeyCode::V);
    EXPECT_EQ(input->GetValue(), "一!五");

    input->inputType = UIInput::InputType::Password;
    Chord(KeyCode::LeftControl, KeyCode::A);
    Chord(KeyCode::LeftControl, KeyCode::C);
    EXPECT_EQ(label->Text(), "***");
    // The list must match exactly, so a copy made in password mode would appear as a third line.
    EXPECT_THAT(host.Lines(), testing::ElementsAre("copyToClipBoard(\"二三四\")", "getTextFormClipBoard()"));

    input->GetSceneObject().SetActive(false);
    EXPECT_FALSE(Input::WantsText());
}

TEST_F(UIInputTest, DrawsABlinkingCaretAndTheSelection) {
    OpenTestDisplay(400, 400);
    input->caretColor = kRed;
    input->selectionColor = kGreen;
    Run("input.isSelected = true");
    Type("一二");
    // The label's left edge is at pixel 100, and two characters of 20 put the caret at 140.
    EXPECT_TRUE(PixelIs(DrawFrame(), 140, 200, kRed));
    // After 0.6 seconds the caret is in the dark part of its blink.
    Time::Simulate(0.6);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);
    Chord(KeyCode::LeftShift, KeyCode::Left);
    EXPECT_EQ(CountPixels(DrawFrame(), kGreen), 20 * 20);
}

TEST_F(UIInputTest, AFieldOfManyLinesBreaksThemWithShiftAndReturn) {
    input->multiLine = true;
    // The field needs room for a second line as well as `multiLine`, so the line limit is set to 0
    // and the label made taller.
    label->SetMaxLineCount(0);
    label->SetHeight(60);
    Run("input.isSelected = true");
    Type("一二三");
    Chord(KeyCode::LeftShift, KeyCode::Return);
    Type("四");
    // The caret is after one character on the second line, and Up keeps that column, so `|` goes
    // in after `一`.
    StrikeKey(KeyCode::Up);
    Type("|");
    EXPECT_EQ(input->GetValue(), "一|二三\n四");
    Chord(KeyCode::LeftControl, KeyCode::A);
    EXPECT_EQ(label->GetTransform().ChildCount(), 2);
}

TEST_F(UIInputTest, LongTextScrollsToKeepTheCaretInSight) {
    Run("input.isSelected = true");
    // Thirteen characters are typed and ten fit in 200 units, so the view shows the last ten.
    // After Backspace twelve remain and the view moves back by one to stay full. Home brings the
    // first ten into sight.
    Type("甲乙丙一二三四五六七八九十");
    EXPECT_EQ(label->ProcessedText(), "一二三四五六七八九十");
    StrikeKey(KeyCode::Backspace);
    EXPECT_EQ(label->ProcessedText(), "丙一二三四五六七八九");
    StrikeKey(KeyCode::Home);
    EXPECT_EQ(label->ProcessedText(), "甲乙丙一二三四五六七");
}

}  // namespace
}  // namespace vyr
