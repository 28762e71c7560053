/*
 * Draws sprites and textures and checks the image by counting pixels of one colour or sampling
 * points around the centre; other tests build the same widgets from Lua and read their properties.
 * Atlases and icons reach the widgets through hooks in `ResCommon`. `LoadSlowly` replaces these
 * hooks so that requests queue up, and `Arrive` answers them, which lets a test change or destroy
 * a widget in between. After `Arrive` the same hooks answer at once.
 */
#include "platform/lua/glue/glue.h"
#include "support/ui_fixture.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/panels/ui_draw_call.h"

namespace vyr {

// Outside the unnamed namespace and not inlined, so that the call chain can name them.
[[gnu::noipa]] std::string Write() {
    // Appending a dot after the call keeps it from being a tail call, so the frames of all three
    // functions are still on the stack when the trace is taken. The three dots end up behind the
    // trace in the result.
    return UIHelper::GetStackTraceModelName() + ".";
}
[[gnu::noipa]] std::string OpenShop() {
    return Write() + ".";
}
[[gnu::noipa]] std::string TalkToSmith() {
    return OpenShop() + ".";
}

namespace {

using testing::ElementsAre;
using Type = UIBasicSprite::Type;
using Direction = UIBasicSprite::FillDirection;

// Pure red turns into its luma weight, 0.299, in all three channels.
constexpr Color kGrayOfRed{0.299f, 0.299f, 0.299f};

struct SpriteTest : UiTest {
    SpriteTest() {
        Register({{ObjectWrap, "Engine"},
                  {ComponentWrap, "Engine"},
                  {SceneObjectWrap, "Engine"},
                  {TransformWrap, "Engine"},
                  {Matrix4x4Wrap, "Engine"},
                  {UIRectWrap},
                  {UIWidgetWrap},
                  {UILabelWrap},
                  {UIBasicSpriteWrap},
                  {UISpriteWrap},
                  {UIRootWrap},
                  {UIFontWrap},
                  {UIPanelWrap},
                  {UITextureWrap},
                  {UIDrawCallWrap},
                  {VelaTextWrap},
                  {UIExFrameASpriteWrap},
                  {UIHelperWrap},
                  {UIAtlasWrap},
                  {UIRect_AnchorPointWrap, "UIRect"}});
        Lua().Globals().Set("root", RootObject());
    }

    /// Icons and atlases wait in `pending` until `Arrive`. Every icon is `icon`.
    void LoadSlowly() {
        // While nothing is loaded, the null result leaves the widget waiting for `done`. Later the
        // atlas is returned directly and `done` is not called.
        ResCommon::instance().getAtlas = [this](SceneObject*, const std::string& name, voidDelegate done) {
            if (!loaded) pending.push_back(done);
            return loaded ? Atlas(name) : nullptr;
        };
        // `icon` is read when a request is served, so a test may assign another picture and later
        // requests receive that one.
        ResCommon::instance().getIcon = [this](UITexture& widget, auto&, auto&, voidDelegate done) {
            loaded ? widget.SetMainTexture(icon) : pending.push_back(done);
        };
    }
    void Arrive() {
        // `loaded` is set first because a callback may ask for another atlas. Emptying `pending`
        // before the loop keeps a new request from changing the vector being walked.
        loaded = true;
        for (const voidDelegate& done : std::exchange(pending, {})) done();
    }

    bool loaded = false;
    std::vector<voidDelegate> pending;
    Ref<Texture2D> icon = MakeAsset<Texture2D>(SolidImage(kRed, 255, 128));
};

TEST_F(SpriteTest, SlicesTilesAndFlips) {
    UISprite& sprite = AddSprite(*root, "frame", {}, {100, 60});
    // Point filtering keeps border and centre from blending, so exact counts hold. The border is 4
    // wide on all sides, which leaves 92 * 52 for the centre.
    Atlas()->GetTexture()->SetFilter(FilterMode::Point);
    sprite.SetType(Type::Sliced);
    Image screen = Draw();
    EXPECT_EQ(CountPixels(screen, kGreen), 92 * 52);
    EXPECT_EQ(CountPixels(screen, kRed), 100 * 60 - 92 * 52);
    sprite.SetFillCenter(false);
    EXPECT_EQ(CountPixels(Draw(), kGreen), 0);

    sprite.ShowSprite("halves");
    sprite.SetType(Type::Tiled);
    // A tile is 8 wide and its left half is red. 100 / 8 = 12.5 gives twelve whole tiles and half
    // of another, which shows just its red part: 13 strips, 4 wide and 60 high.
    EXPECT_EQ(CountPixels(Draw(), kRed), 13 * 4 * 60);
    sprite.SetType(Type::Simple);
    sprite.SetFlip(UIBasicSprite::Flip::Horizontally);
    EXPECT_TRUE(Shows(Draw(), -40, 0, kBlue));
}

TEST_F(SpriteTest, AStretchedPictureShowsNothingOfItsNeighbours) {
    AddSprite(*root, "green", {}, {160, 160});
    // The count is exact, so a single edge pixel blended with an adjoining picture of the atlas
    // would fail it.
    EXPECT_EQ(CountPixels(Draw(), kGreen), 160 * 160);
}

TEST_F(SpriteTest, APremultipliedShaderGetsItsColoursPremultiplied) {
    Shader* plain = Shader::Find("Unlit/Transparent Colored");
    Shader* premultiplied = Shader::Find("Unlit/Premultiplied Colored");
    ASSERT_TRUE(plain && premultiplied);
    UISprite& sprite = AddSprite(*root, "frame");
    UITexture& texture = AddChildWith<UITexture>(*root);
    texture.SetMainTexture(icon);
    const Color half_white{1, 1, 1, 0.5f};
    for (UIWidget* widget : std::initializer_list<UIWidget*>{&sprite, &texture}) widget->SetColor(half_white);

    // The shader may change under a widget that stays; its colours follow it.
    for (Shader* shader : {premultiplied, plain, premultiplied}) {
        // The sprite takes its shader from the material shared through the atlas, the texture from
        // its own property, so both routes are covered. Returning to the first shader checks the
        // change in both directions.
        Atlas()->SpriteMaterial()->SetShader(shader);
        texture.SetShader(shader);
        sprite.MarkAsChanged(), texture.MarkAsChanged();
        Draw();
        // Premultiplying scales the colour channels by alpha: 1 * 0.5 gives 0.5, and alpha stays
        // at 0.5.
        const Color32 expected = ToColor32(shader == premultiplied ? Color{0.5f, 0.5f, 0.5f, 0.5f} : half_white);
        for (const UIWidget* widget : std::initializer_list<const UIWidget*>{&sprite, &texture}) {
            ASSERT_TRUE(widget->HasVertices());
            EXPECT_EQ(widget->Geometry().cols[0], expected) << widget->Name() << " with " << shader->Name();
        }
    }
}

TEST_F(SpriteTest, FillsAShareFromEitherEnd) {
    UISprite& sprite = AddSprite(*root, "red", {}, {100, 100});
    sprite.SetType(Type::Filled);
    struct Case {
        Direction direction;
        float amount;
        int area, x, y;
    };
    // Areas are shares of 100 * 100 pixels. For `Radial360`, 0.375 of a turn is 135 degrees, or
    // three of the eight triangles around the centre: 3 * 1250 = 3750. The tolerance of 60 allows
    // for pixels along slanted edges.
    for (const Case& c : {Case{Direction::Horizontal, 0.3f, 3000, -45, 0},
                          {Direction::Vertical, 0.3f, 3000, 0, -45},
                          {Direction::Radial90, 0.5f, 5000, -30, 30},
                          {Direction::Radial180, 0.25f, 2500, -45, -40},
                          {Direction::Radial360, 0.375f, 3750, 20, 40}}) {
        sprite.SetFillDirection(c.direction);
        sprite.SetFillAmount(c.amount);
        for (const bool invert : {false, true}) {
            // Inverting keeps the area but fills from the other end, so the sampled point turns
            // from red to black.
            sprite.SetInvert(invert);
            const Image screen = Draw();
            EXPECT_NEAR(CountPixels(screen, kRed), c.area, 60) << static_cast<int>(c.direction);
            EXPECT_TRUE(Shows(screen, c.x, c.y, invert ? kBlack : kRed)) << static_cast<int>(c.direction);
        }
    }
}

TEST_F(SpriteTest, SpritesFollowTheirAtlasWhenItIsFilledOrReplaced) {
    UIAtlas& own = *SceneObject::Create()->AddComponent<UIAtlas>();
    UISprite& sprite = AddSprite(*root, "red");
    sprite.SetAtlas(&own);
    EXPECT_EQ(CountPixels(Draw(), kRed), 0);
    own.SetReplacement(Atlas());
    // This link closes a ring between the two atlases. Looking up a sprite must still end at the
    // filled one instead of going round.
    Atlas()->SetReplacement(&own);
    EXPECT_EQ(CountPixels(Draw(), kRed), 400);

    UISpriteData padded = *Atlas()->GetSprite("blue");
    padded.name = "red", padded.paddingLeft = 3;
    own.SetSpriteList({padded});
    sprite.MakePixelPerfect();
    // The picture is 8 wide and the padding adds 3; 11 is rounded up to the even 12. The padding
    // belongs to the box but stays empty, hence black at -5.
    EXPECT_EQ(sprite.LocalBox().Size(), Vector2(12, 8));
    const Image screen = Draw();
    EXPECT_TRUE(Shows(screen, -5, 0, kBlack) && Shows(screen, 4, 0, kBlue));
}

TEST_F(SpriteTest, BadAtlasSettingsStopThePacker) {
    // The settings name a picture that is not in the folder, give a border of two numbers, and use
    // a list where an object belongs. Installing must throw for each.
    for (const char* settings : {R"({"borders": {"missing": 1}})", R"({"borders": {"a": [1, 2]}})", "[]"}) {
        const TestContent bad{{"x.atlas/a.png", SolidImage(kRed).EncodePng()}, {"x.atlas/atlas.json", settings}};
        EXPECT_THROW(bad.Install(package.Path()), Error) << settings;
    }
}

TEST_F(SpriteTest, AFrameSpriteTakesItsAtlasWhenThatArrives) {
    LoadSlowly();
    std::vector<std::string> released;
    UIExFrameASprite::ReduceAtlasCountHandler = [&](auto*, const std::string& name) { released.push_back(name); };
    // The first callback switches the atlas while the arrival of the old one is still being
    // handled. The second belongs to a sprite that is destroyed while waiting and must not run.
    Run(R"(sprite = UIExFrameASprite.Create("a", root, "test", "frame")
           sprite.resLoadCallback = function() size = sprite.width; sprite.AtlasName = "other" end
           doomed = UIExFrameASprite.Create("b", root, "test", "red")
           doomed.resLoadCallback = function() assert(false) end
           gray = UIExFrameASprite.Create("c", root, "test", "red")
           gray.Gray = true)");
    RunFrames();
    DestroyNow(Eval<UIWidget*>("doomed"));
    Arrive();
    // The sprite already had its size of 12 when the callback ran. The callback is dropped after
    // its one use, and changing the atlas emptied the frame list.
    Run("assert(size == 12 and sprite.spriteCount == 0 and sprite.resLoadCallback == nil)");
    EXPECT_TRUE(Shows(Draw(), 0, 0, kGrayOfRed));
    Run("gray.Gray = false");
    EXPECT_TRUE(Shows(Draw(), 0, 0, kRed));
    DestroyNow(Eval<UIWidget*>("gray"));
    // Three sprites asked for "test" but two releases are expected: one sprite moved to another
    // atlas, one was destroyed while waiting, one after it had been shown.
    EXPECT_THAT(released, ElementsAre("test", "test"));
}

TEST_F(SpriteTest, FramesPlayOnceOrInALoop) {
    UIExFrameASprite& sprite = *UIExFrameASprite::Create("a", RootObject(), "test", "white");
    // `SetSpriteName` replaces the first frame, "white", so the sequence is red, green, blue.
    sprite.AddSprite("green"), sprite.AddSprite("blue"), sprite.SetSpriteName("red");
    sprite.SetIntervalSec(kTestFrameTime * 1.5);
    const auto watch = [&](int frames) {
        std::string initials;
        while (frames--) RunFrames(), initials += sprite.SpriteName()[0];
        return initials;
    };
    // With an interval of 1.5 frames the picture changes on every second frame. The surplus half
    // is dropped; carried over, it would make some changes come a frame sooner.
    EXPECT_EQ(watch(8), "rggbbrrg");
    sprite.SetPlayStyle(UIExFrameASprite::PlayStyle::Once);
    EXPECT_EQ(watch(6), "gbbbbb");
    sprite.Play();
    // `Play` alone does not rewind a sequence that has reached its last frame.
    EXPECT_EQ(watch(4), "bbbb");
    sprite.ResetToBegin(), sprite.Play();
    // Rewinding does not redraw: blue stays until the next step, which goes from the first frame
    // to green.
    EXPECT_EQ(watch(4), "bggb");
}

TEST_F(SpriteTest, AFrameWithoutIntervalStepsOnceAFrameAlsoWhenAScriptRefreshesItsPanel) {
    Lua().Globals().Set("panel", panel.Get());
    Run(R"(sprite = UIExFrameASprite.Create("a", root, "test", "red")
           sprite:AddSprite("green")
           sprite:AddSprite("blue")
           sprite:SetIntervalSec(0)
           function update() if refreshing then panel:Refresh() end end)");
    // The refresh runs inside the frame, in addition to the panel's usual update, and must not
    // advance the animation a second time.
    steps.Add(FramePhase::Animate, [] { Run("update()"); });
    const auto watch = [](bool refreshing) {
        Lua().Globals().Set("refreshing", refreshing);
        std::string initials;
        for (int i = 0; i < 6; ++i) RunFrames(), initials += Eval<std::string>("sprite.SpriteName")[0];
        return initials;
    };
    // Six steps are two full rounds of three pictures, so the second watch starts from red as
    // well.
    EXPECT_EQ(watch(false), "gbrgbr");
    EXPECT_EQ(watch(true), "gbrgbr");
}

TEST_F(SpriteTest, ATextureAsksOnceForEachNameAndReportsLateArrivals) {
    LoadSlowly();
    Run(R"(arrivals = 0
           icon = UITexture.Create("sword", root, "items", 40, 40)
           icon.ResLoadCallback = function() arrivals = arrivals + 1 end
           icon.Gray = true)");
    UITexture* doomed = UITexture::Create("axe", RootObject(), "items");
    RunFrames();
    Run("icon.TextureName = 'sword'");
    RunFrames();
    // One request for each of the two widgets; setting the name it already has must not add a
    // third.
    EXPECT_EQ(pending.size(), 2u);
    DestroyNow(doomed);
    Arrive();
    EXPECT_EQ(CountPixels(Draw(), kGrayOfRed), 1600);

    icon = MakeAsset<Texture2D>(SolidImage(kBlue, 20, 10));
    Run("icon.Gray = false; icon.fixedAspect = true; icon:ChangeSprite('shield', 'items'); icon.ShaderName = 'none'");
    // The picture is twice as wide as high, so with its aspect kept it fills 40 * 20 of the 40 *
    // 40 box.
    EXPECT_EQ(CountPixels(Draw(), kBlue), 800);
    // The second icon was served at once, without a callback, so the count stays at the one late
    // arrival.
    EXPECT_EQ(Eval<int>("arrivals"), 1);
}

TEST_F(SpriteTest, ASplitIconKeepsItsAlphaWhenGray) {
    const auto material = MakeAsset<Material>(Shader::Find("S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel"));
    material->SetMainTexture(icon);
    // This shader reads alpha from the red channel of a second texture. Red at alpha 0.5 over
    // black shows as 0.5, and its gray as 0.299 * 0.5 = 0.15.
    material->SetTexture("_AlphaTex2", MakeAsset<Texture2D>(SolidImage({0.5f, 0, 0})));
    auto& widget = AddChildWith<UITexture>(*root);
    widget.SetMaterial(material);
    widget.MakePixelPerfect();
    // The icon is 255 wide, and a pixel-perfect width is rounded up to an even number.
    EXPECT_EQ(widget.Width(), 256);
    EXPECT_TRUE(Shows(Draw(), 0, 0, {0.5f, 0, 0}));
    widget.SetGray(true);
    EXPECT_TRUE(Shows(Draw(), 0, 0, {0.15f, 0.15f, 0.15f}));
    widget.Clear();
    // `Clear` destroys the material it was given, which empties this reference too, but leaves the
    // texture alive.
    EXPECT_TRUE(!material && icon);
    EXPECT_TRUE(Shows(Draw(), 0, 0, kBlack));
}

TEST_F(SpriteTest, BlurShowsASmallSoftCopyUntilItIsSwitchedOff) {
    Image halves = SolidImage(kBlue, 256, 128);
    halves.Paste(SolidImage(kRed, 128, 128), 0, 0);
    icon = MakeAsset<Texture2D>(halves);
    // With no request waiting, `Arrive` merely switches the hooks to answering at once.
    LoadSlowly(), Arrive();
    UITexture& widget = *UITexture::Create("view", RootObject(), "shots", 200, 100);
    widget.radius = 30;
    EXPECT_TRUE(Shows(Draw(), -4, 0, kRed));
    widget.SetBlur(true);
    const Image screen = Draw();
    // The blurred copy has a quarter of the picture's 256 * 128 in each direction.
    EXPECT_EQ(widget.MainTexture()->Width(), 64);
    EXPECT_EQ(widget.MainTexture()->Height(), 32);
    // A point 4 left of the seam mixes in some blue, with a wide tolerance for the exact share; a
    // point 90 away is out of the blur's reach.
    EXPECT_TRUE(Shows(screen, -4, 0, {0.7f, 0, 0.3f}, 45));
    EXPECT_TRUE(Shows(screen, -90, 0, kRed));
    widget.SetGray(true);
    EXPECT_TRUE(Shows(Draw(), -90, 0, kGrayOfRed));
    widget.SetGray(false), widget.SetBlur(false);
    EXPECT_TRUE(Shows(Draw(), -4, 0, kRed));

    // Extreme powers are clamped: a large one ends at a width of one pixel, a negative one keeps
    // the full 256. The original is set again first so that a copy is not shrunk further.
    for (const auto& [power, width] : {std::pair{40, 1}, {-1, 256}}) {
        widget.SetMainTexture(icon);
        widget.power = power;
        widget.SetBlur(true);
        EXPECT_EQ(widget.MainTexture()->Width(), width);
    }
}

TEST_F(SpriteTest, AStoredLayoutShowsItsWidgets) {
    const auto bundle = OpenBundle({{"window.object.json", R"({"components": [{"class": "UIPanel"}], "children": [
        {"name": "frame", "components": [{"class": "UIExFrameASprite", "atlasName": "test", "spriteName": "frame",
                                          "type": 1, "width": 100, "height": 80}]},
        {"name": "title", "components": [{"class": "UILabel", "text": "[0000ff]■", "fontSize": 24, "depth": 1,
                                          "overflowMethod": 2, "topAnchor": {"absolute": -6,
                                          "target": {"$object": "frame", "component": "Transform"}}}]}]})"}});
    // The instance takes the layer of the root so that it is drawn with the rest of the UI.
    bundle->Load<ObjectTemplate>("window")->Instantiate(&root->GetTransform())->SetLayer(RootObject()->Layer());
    const Image screen = Draw();
    EXPECT_TRUE(Shows(screen, -48, 0, kRed) && Shows(screen, 0, 0, kGreen));
    // The frame's top is at 40 and the anchor lowers the label's top to 34. With a height of 24
    // its middle lies at 22.
    EXPECT_TRUE(Shows(screen, 0, 22, kBlue));
}

TEST_F(SpriteTest, ScriptsBuildAndReadWidgets) {
    // The handler returns a list of pairs, which a script receives as a table keyed by the object.
    UIAtlas::DelGetSpriteAtlasMap = [this] {
        return std::vector{std::pair(Handle(RootObject()), std::string("test"))};
    };
    Run(R"(sprite = UIExFrameASprite.Create("bar", root, "test", "red")
           sprite.PerfectAfterLoad = false
           sprite:SetAnchor(root, 10, 10, -10, -10)
           sprite.leftAnchor.absolute = 50
           sprite.mSprites:Add("green")
           label = UILabel.Create(root, "一二", 20)
           label.pivot = UIWidget.Pivot.Left
           label.effectStyle = UILabel.Effect.Outline
           UIHelper.Log("{0} and {1}", 1, "two")
           UIHelper.Log("{0}", {"listed"})
           UIHelper.ErrorShowWindow("{braces}"))");
    RunFrames();
    // The root is 200 wide, so the anchors leave 200 - 50 - 10 = 140 for the sprite. Two
    // characters of size 20 make the label 40 wide, and its left pivot puts its left edge at 0.
    Run(R"(assert(sprite.width == 140 and sprite.spriteCount == 2 and sprite:GetAtlasSprite().width == 8)
           assert(label.width == 40 and label.localCorners[1].x == 0 and label.depth > sprite.depth)
           assert(label:PrintTransformPath() == "UI Root->Label")
           assert(#label.panel.drawCalls == 2 and label.root.activeHeight == 200)
           assert(UIAtlas.DelGetSpriteAtlasMap()[root] == "test")
           assert(UIHelper.version == 38074 and not UIHelper.debugCamera)
           UIHelper.log = function(line) heard = line end)");
    // Once a script has set `UIHelper.log`, lines go to that function, so this one is absent from
    // `ui_log` below.
    UIHelper::Log("from {0}", "here");
    EXPECT_EQ(Eval<std::string>("heard"), "from here");
    EXPECT_THAT(ui_log, ElementsAre("1 and two", "listed", "{braces}"));
}

TEST(UIHelper, TheCallChainReadsFromTheOutsideIn) {
    // The callers outside depend on the test runner, so just the end is compared. `Write`, which
    // asks for the trace, is not listed.
    EXPECT_THAT(TalkToSmith(), testing::EndsWith("->TalkToSmith()->OpenShop()..."));
}

}  // namespace
}  // namespace vyr
