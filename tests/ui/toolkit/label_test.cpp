/*
 * Checks labels by what they report, such as size, wrapped text and font, and by the pixels they
 * draw. LabelTest adds labels under the fixture's root, Draw renders the screen, and InkOf and
 * SumOfRed reduce the picture to a box or a number that can be compared. Fonts come from bundles
 * that InstallFonts writes, read through a hook that counts the reads. Because found fonts outlast
 * a test, those that install their own return early unless they have a process to themselves.
 */
#include "foundation/files/file_helper_ex.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/lua/glue/glue.h"
#include "support/content.h"
#include "support/lua_host.h"
#include "support/own_process.h"
#include "support/subscribed.h"
#include "support/ui_fixture.h"
#include "ui/toolkit/glue/glue.h"
#include "ui/toolkit/panels/ui_draw_call.h"
#include "ui/toolkit/text/ui_font.h"

namespace vyr {
namespace {

using Overflow = UILabel::Overflow;

struct LabelTest : UiTest {
    UILabel& AddLabel(const std::string& text, int size = 20, Vector2 position = {}) {
        UILabel& label = *UILabel::Create(RootObject(), text, size);
        label.GetTransform().SetLocalPosition({position, 0});
        return label;
    }

    /// "digits" has "1", red and 8 wide, and "-"; "title" is a dynamic font.
    void InstallFonts() {
        // The glyph images are 8 by 16 and 6 by 2, and the spacing is 2. The widths expected of
        // the bitmap font below follow from these.
        content.Add({{"1.png", SolidImage(kRed, 8, 16).EncodePng()},
                     {"dash.png", SolidImage(kWhite, 6, 2).EncodePng()},
                     {"font.json", R"({"characters": {"dash": "-"}, "spacing": 2})"}},
                    "assetbundle/android/gui/Font/digits.font/");
        // The dynamic font is made from the manifest of the resources bundle with the name
        // changed, so that manifest must exist in the content folder when this runs.
        content.Add(
            {{"bundle.json", ReplaceAll(*ReadFile(content.Path() + "/resources.abnd/bundle.json"), "facs", "title")}},
            "assetbundle/android/gui/Font/title.abnd/");
        Install();
        // The hook captures the fixture to count in its field, and still returns the real bytes.
        ResCommon::instance().readtesInStreamingAsset = [this](const std::string& path) {
            ++reads;
            return FileHelperEx::ReadAllBytes(path);
        };
    }

    int reads = 0;
};

/// The box around the pixels that are not black, from the screen's centre.
Box InkOf(const Image& screen) {
    // The box starts inside out, so the first pixel found sets both corners. A black screen
    // returns it in that state, with min above max.
    Box ink{Vector2(1e9f), Vector2(-1e9f)};
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            // Channels adding up to less than 60 count as black, which keeps the faintest edge
            // pixels out of the box.
            if (const Color32 pixel = screen.Pixel(x, y); pixel.r + pixel.g + pixel.b < 60) continue;
            const Vector2 at(x - screen.Width() / 2, y - screen.Height() / 2);
            // A pixel covers one unit, so the far side is its position plus one, and a single lit
            // pixel gives a box of size 1.
            ink = {{std::min(ink.min.x, at.x), std::min(ink.min.y, at.y)},
                   {std::max(ink.max.x, at.x + 1), std::max(ink.max.y, at.y + 1)}};
        }
    }
    return ink;
}

// With a power above 1 the sum falls as edges blur. One full pixel gives 1, but the same light
// over two half-bright pixels gives 2 * 0.5^4 = 0.125 at power 4.
int SumOfRed(const Image& screen, int power) {
    double sum = 0;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) sum += std::pow(screen.Pixel(x, y).r / 255.0, power);
    }
    return static_cast<int>(sum);
}

TEST_F(LabelTest, ChineseTextFillsItsLabel) {
    UILabel& label = AddLabel("国家圆图", 24);
    // Four characters of 24 make 96. The ink is a little smaller, because the strokes do not fill
    // their cells.
    EXPECT_EQ(label.Width(), 96);
    EXPECT_EQ(label.Height(), 24);
    const Box ink = InkOf(Draw());
    EXPECT_NEAR(ink.Size().x, 94, 3);
    EXPECT_NEAR(ink.Size().y, 23, 2);
    EXPECT_NEAR(ink.Center().x, 0, 1);
    EXPECT_NEAR(ink.Center().y, 0, 1.5);
}

TEST_F(LabelTest, TextIsEquallySharpWhereverItStands) {
    // As in the game: a root that is scaled unevenly to the pixels, and parked far from the origin.
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualHeight = 177;
    root->GetTransform().SetPosition({-2000, -2000, 0});
    auto& inner = AddChildWith<UIPanel>(*root);
    UILabel& label = *UILabel::Create(&inner.GetSceneObject(), "Hill 山田", 18);
    const int sharpness = SumOfRed(Draw(), 4);
    // Without this floor, a blank screen would agree with itself in the comparisons below.
    EXPECT_GT(sharpness, 100);
    // The shifts have fractions, and label and panel move by different amounts, so the glyphs
    // would fall between pixels if nothing aligned them. The sharpness may vary by 4 percent.
    for (const float shift : {0.3f, 0.45f, 7.6f}) {
        label.GetTransform().SetLocalPosition({shift, -shift, 0});
        inner.GetTransform().SetLocalPosition({shift * 3, shift, 0});
        EXPECT_NEAR(SumOfRed(Draw(), 4), sharpness, sharpness / 25) << shift;
    }
}

TEST_F(LabelTest, WrapsAtBlanksAndBetweenChineseCharacters) {
    UILabel& label = AddLabel("");
    // The width stays as set and the height follows the number of lines.
    label.SetOverflowMethod(Overflow::ResizeHeight);
    label.SetWidth(80);
    // A line holds four characters of 20. A comma may not begin a line, so it takes the character
    // before it along, and an opening bracket may not end one. A word wider than the line is cut,
    // known tags vanish from the text without taking width, and unknown ones stay as written.
    const std::pair<const char*, const char*> cases[] = {
        {"one two three", "one two\nthree"},
        {"一二三四五六", "一二三四\n五六"},
        {"一二三四，五", "一二三\n四，五"},
        {"一二三（四）", "一二三\n（四）"},
        {"mmmmmm", "mmmm\nmm"},
        {"a\n\nb", "a\n\nb"},
        {"[ff0000]一二[-][b]三四[/b]五", "一二三四\n五"},
        {"[x] [/]", "[x] [/]"},
    };
    for (const auto& [text, wrapped] : cases) {
        label.SetText(text);
        EXPECT_EQ(label.ProcessedText(), wrapped);
        // Empty lines count too: "a\n\nb" is three lines and so 60 high.
        EXPECT_EQ(label.Height(), 20 * std::ssize(Split(wrapped, '\n'))) << text;
        EXPECT_EQ(label.Width(), 80);
    }
}

TEST_F(LabelTest, TextThatDoesNotFitIsShrunkOrLeftOut) {
    UILabel& label = AddLabel("一二三四五六");
    label.SetOverflowMethod(Overflow::ClampContent);
    // There is room for three characters of 20 on one line, and clamping drops the rest.
    label.SetDimensions(60, 20);
    EXPECT_EQ(label.ProcessedText(), "一二三");
    label.SetMultiLine(false);
    label.SetOverflowMethod(Overflow::ShrinkContent);
    EXPECT_EQ(label.ProcessedText(), "一二三四五六");
    // Six characters must share a width of 60, so the size shrinks from 20 to 10 and the whole
    // text stays.
    EXPECT_EQ(label.PrintedSize(), Vector2(60, 10));
}

TEST_F(LabelTest, AnUnstartedLabelGivesItsTrueSize) {
    auto& plain = AddChildWith<UILabel>(*root);
    plain.SetText("一二三");
    // No frame has run since the label was made, so it must measure its text here by itself: three
    // characters at the size of 16.
    plain.MakePixelPerfect();
    EXPECT_EQ(plain.LocalBox().Size(), Vector2(48, 16));

    UILabel& silent = *UILabel::CreateSilence(RootObject(), "一二", 30, "facs");
    // A label made this way does not measure its text until it is asked to; then two characters of
    // 30 give 60.
    EXPECT_EQ(silent.Width(), 0);
    silent.MakePixelPerfect();
    EXPECT_EQ(silent.LocalBox().Size(), Vector2(60, 30));
}

TEST_F(LabelTest, AFreeLabelAnchoredOnAllSidesKeepsItsSizeAndSettles) {
    UISprite& face = AddSprite(*root, "blue", {30, 10}, {120, 40});
    UILabel& caption = AddLabel("一二");
    // Anchors on all four sides would stretch a widget to the sprite's 120 by 40. This label's
    // size follows its text, so it keeps 40 and takes just the centre.
    caption.SetAnchor(&face.GetTransform(), 0, 0, 0, 0);
    RunFrames(2);
    // Set once the label has settled. A later change would mean that anchors and text size keep
    // correcting each other.
    caption.onChange = [] { ADD_FAILURE(); };
    RunFrames(2);
    EXPECT_EQ(caption.Width(), 40);
    EXPECT_EQ(caption.GetTransform().LocalPosition(), Vector3(30, 10, 0));
}

TEST_F(LabelTest, MarkupAndEffectsShow) {
    UILabel& label = AddLabel("[ff0000]■[-]■", 40);
    label.SetColor(kGreen);
    label.SetEffectColor(kBlue);
    label.SetEffectDistance({3, 3});
    Image screen = Draw();
    // The two squares are equally wide, so their centres lie a quarter of the width to either
    // side. The second has left the tag and shows the label's own colour.
    EXPECT_TRUE(Shows(screen, -label.Width() / 4, 0, kRed));
    EXPECT_TRUE(Shows(screen, label.Width() / 4, 0, kGreen));
    const Box plain = InkOf(screen);

    label.SetEffectStyle(UILabel::Effect::Shadow);
    // The shadow falls to the right and downwards, so just the right and lower edges of the ink
    // move, by 3.
    EXPECT_EQ(InkOf(Draw()), (Box{plain.min - Vector2(0, 3), plain.max + Vector2(3, 0)}));
    label.SetEffectStyle(UILabel::Effect::Outline);
    screen = Draw();
    EXPECT_EQ(InkOf(screen), (Box{plain.min - 3.0f, plain.max + 3.0f}));
    // The outline lies behind the text and must not cover its fill.
    EXPECT_TRUE(Shows(screen, label.Width() / 4, 0, kGreen));

    label.SetEffectStyle(UILabel::Effect::None);
    // Blanks draw nothing themselves, so the ink is the underline alone: as wide as the label and
    // near its lower edge.
    label.SetText("[u]    [/u]");
    const Box underline = InkOf(Draw());
    EXPECT_EQ(underline.Size().x, label.Width());
    EXPECT_LT(underline.max.y, -12);
    // A tag that is never closed holds to the end of the text; the strike runs through the middle.
    label.SetText("[s]    ");
    EXPECT_NEAR(InkOf(Draw()).Center().y, 0, 1);
}

TEST_F(LabelTest, AFontShadowReachesLabelsThatAreShowing) {
    // The default font is the process's, so its material gets its shader back for the next test.
    struct ShaderBack {
        // The reference and the old shader are taken before SetFontShadow is called, and the
        // destructor puts the shader back however the test ends.
        Material& material;
        Shader* shader;
        ~ShaderBack() { material.SetShader(shader); }
    } shader_back{UILabel::DefaultFont()->GetMaterial(), UILabel::DefaultFont()->GetMaterial().GetShader()};
    // On a white background, black pixels can come from the shadow alone.
    camera->SetBackgroundColor(kWhite);
    AddLabel("■", 40);
    EXPECT_EQ(CountPixels(Draw(), kBlack), 0);
    UILabel::SetFontShadow("facs", 3);
    EXPECT_GT(CountPixels(Draw(), kBlack, 128), 60);
}

TEST_F(LabelTest, TextStaysIntactInTheFrameThatRebuildsTheFontTexture) {
    AddLabel("Stay 不变");
    const Image before = Draw();

    // The later panel's label asks for its characters after the first panel has been dealt with.
    auto& later = AddChildWith<UIPanel>(*root, {0, 5000});
    // The greater depth puts this panel after the first in the pass, and its distance keeps its
    // text off the screen, so the pictures can be compared whole.
    later.SetDepth(1);
    UILabel& greedy = *UILabel::Create(&later.GetSceneObject(), "", 90);
    RunFrames();
    std::u32string many;
    // Consecutive codes give 150 different characters. At size 90 they need more room than the
    // font texture has.
    for (char32_t code = U'一'; many.size() < 150; ++code) many += code;
    greedy.SilenceSetText(ToUtf8(many));
    greedy.MarkAsChanged();
    int rebuilds = 0;
    const Subscribed counting(Font::OnTextureRebuilt(), [&](Font&) { ++rebuilds; });
    EXPECT_TRUE(Draw().Pixels() == before.Pixels());
    // Shows that the texture was in fact rebuilt; otherwise the equal pictures would prove
    // nothing.
    EXPECT_GT(rebuilds, 0);
}

// Labels keep the fonts that they found for the rest of the process.
TEST_F(LabelTest, FontsAreFoundByNameAndKept) {
    if (!InOwnProcess()) return;
    InstallFonts();
    Font* title = UILabel::GetDynamicFont("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(UILabel::GetDynamicFont("title"), title);
    EXPECT_EQ(UILabel::GetDynamicFont("digits"), nullptr);
    EXPECT_EQ(UILabel::GetDynamicFont("digits"), nullptr);
    // Four calls for two names have cost two reads, so a repeated question need not go back to the
    // files. The three calls after this bring the total to five.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(UILabel::GetBitmapFont("title"), nullptr);
    EXPECT_EQ(UILabel::GetDynamicFont("nowhere"), nullptr);
    EXPECT_EQ(UILabel::GetDynamicFont("nowhere"), nullptr);
    EXPECT_EQ(reads, 5);

    UILabel& label = *UILabel::Create(RootObject(), "x", 20, "nowhere");
    EXPECT_EQ(label.TrueTypeFont(), nullptr);
    // The label's font name decides in the end: the name cannot be found, so after a frame the
    // default font stands in place of the one set here.
    label.SetTrueTypeFont(title);
    RunFrames();
    EXPECT_EQ(label.TrueTypeFont(), UILabel::DefaultFont());
    // An empty name, unlike an unknown one, gets no default, and nothing is drawn.
    label.SetFontName("");
    RunFrames();
    EXPECT_FALSE(label.HasVertices());
}

// Labels keep the fonts that they found for the rest of the process.
TEST_F(LabelTest, APooledLabelKeepsItsFontNameUnlessItIsGivenOne) {
    if (!InOwnProcess()) return;
    InstallFonts();
    Register({{ObjectWrap, "Engine"}, {ComponentWrap, "Engine"}, {UIRectWrap}, {UIWidgetWrap}, {UILabelWrap}});
    Lua().Globals().Set("root", RootObject());
    std::vector<Handle<UILabel>> pool;
    // Gives the pooled label out once and empties the pool with it. An empty pool returns null,
    // and Create then makes a new label.
    ResCommon::instance().getLabelFromPool = [&]() -> UILabel* {
        return pool.empty() ? nullptr : std::exchange(pool, {}).front().Get();
    };
    Run(R"(pooled = UILabel.Create(root, "a", 20, "title"))");
    RunFrames();
    // The cases build on each other, since the same label goes round: the first finds "title" from
    // its creation and keeps it, and the next two replace it, the last with no font at all.
    for (const auto& [create, font_name] : {std::pair{R"(UILabel.Create(root, "b", 30))", "title"},
                                            {R"(UILabel.Create(root, "c", 30, "digits"))", "digits"},
                                            {R"(UILabel.Create(root, "d", 30, ""))", ""}}) {
        pool.push_back(Eval<UILabel*>("pooled"));
        Run(std::string("label = ") + create);
        RunFrames();
        EXPECT_TRUE(Eval<bool>("label == pooled")) << create;
        EXPECT_EQ(Eval<std::string>("label.FontName"), font_name) << create;
    }
    EXPECT_TRUE(Eval<bool>("pooled.trueTypeFont == nil and pooled.bitmapFont == nil"));
    // The pool was emptied by the last case, so this label is new and starts with the default
    // name.
    EXPECT_EQ(Eval<std::string>(R"(UILabel.Create(root, "e", 30).FontName)"), UILabel::DefaultFontName);
}

TEST_F(LabelTest, ALabelStoredInTheOldSizeByScaleTakesItsSizeBeforeItsFont) {
    // From before widgets had sizes: the default size, and a scale in its place.
    const auto bundle = OpenBundle({{"old.object.json", R"({"scale": [24, 24, 1], "components": [
        {"class": "UILabel", "text": "ab", "fontSize": 24, "overflowMethod": 2}]})"}});
    SceneObject& object = *bundle->Load<ObjectTemplate>("old")->Instantiate(&root->GetTransform());
    RunFrames();
    const auto& label = *object.GetComponent<UILabel>();
    // The scale of 24 has become the size, leaving a scale of 1; had both stayed, the text would
    // be 24 times too large.
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(1));
    EXPECT_EQ(label.TrueTypeFont(), UILabel::DefaultFont());
    EXPECT_EQ(label.Height(), 24);
    EXPECT_GT(label.Width(), 0);
}

// Labels keep the fonts that they found for the rest of the process.
TEST_F(LabelTest, ABitmapFontPassesChannelAndBoldnessToItsShader) {
    if (!InOwnProcess()) return;
    InstallFonts();
    UILabel& label = *UILabel::Create(RootObject(), "1?1", 32, "digits");
    // At size 32 the glyphs are doubled: 16 wide and 4 of spacing, so 20 for one "1". The unknown
    // "?" takes no room, which leaves 40.
    EXPECT_EQ(label.Width(), 40);
    Image screen = Draw();
    // The first glyph reaches from -20 to -4, with its centre at -12; the point at -2 is in the
    // gap before the second.
    EXPECT_TRUE(Shows(screen, -12, 0, kRed));
    EXPECT_TRUE(Shows(screen, -2, 0, kBlack));

    label.SetText("[b]1");
    RunFrames();
    // Without help from the shader, one bold glyph is drawn as four quads.
    EXPECT_EQ(label.Geometry().verts.size(), 16);

    // The shape in the red channel, drawn in the label's colour.
    std::vector<BMGlyph> glyphs = label.BitmapFont()->Glyphs();
    for (BMGlyph& glyph : glyphs) glyph.fontChannel = 1;
    // The glyphs were changed in a copy, so they must be set again to reach the font.
    label.BitmapFont()->SetGlyphs(glyphs);
    label.SetUseShaderBold(true);
    screen = Draw();
    // The shader now does the thickening, and one quad is enough.
    ASSERT_EQ(label.Geometry().verts.size(), 4);
    // A plain texture coordinate stays between 0 and 1, so the whole part of u is free to carry
    // the settings to the shader.
    EXPECT_EQ(std::floor(label.Geometry().uvs[0].x), 15);
    // The single glyph reaches from -10 to 6. Its image is solid red, so as a shape it is full and
    // shows the label's white.
    EXPECT_TRUE(Shows(screen, -2, 0, kWhite));
}

TEST_F(LabelTest, CaretPositionsAndPointsAgree) {
    UILabel& label = AddLabel("一二\n三");
    label.SetPivot(UIWidget::Pivot::TopLeft);
    // Offsets count bytes of UTF-8: three for each of these characters and one for the line break.
    // Offset 6 is thus the end of the first line and 7 the start of the second.
    for (const auto& [offset, place] :
         {std::pair{0, Vector2(0, -10)}, {6, {40, -10}}, {7, {0, -30}}, {10, {20, -30}}}) {
        EXPECT_EQ(label.CaretBox(offset).Center(), place);
        // Four units to the right is less than half a character, so the point still belongs to the
        // caret before it.
        EXPECT_EQ(label.OffsetAt(place + Vector2(4, 4)), offset);
    }
}

TEST_F(LabelTest, AWindowOfMixedTextTakesTwoDrawCalls) {
    Screen::SetResolution(640, 360);
    root->scalingStyle = UIRoot::Scaling::Constrained;
    root->manualHeight = 320;
    root->GetTransform().SetPosition({-2000, -2000, 0});
    AddSprite(*root, "white", {}, {540, 300}).SetColor({0.16f, 0.2f, 0.3f, 1});
    AddLabel("勇者之路 Hero's Road", 32, {0, 120}).SetApplyGradient(true);
    AddLabel("[b]Bold 粗体[/b] [i]Italic 斜体[/i] [u]Under 下划线[/u] [s]Gone[/s] [ffd060]Gold[-]", 20, {0, 76});
    AddLabel("Outline 描边", 22, {-120, 40}).SetEffectStyle(UILabel::Effect::Outline);
    AddLabel("Shadow 阴影", 22, {120, 40}).SetEffectStyle(UILabel::Effect::Shadow);
    UILabel& story = AddLabel(
        "很久以前，在遥远的山谷里住着一位铁匠。The quick brown fox jumps over the lazy dog, 1234567890 times. "
        "他每天打造兵器（刀、剑、枪），直到夜深。",
        16, {-240, 10});
    // With the pivot at the top left, the later changes of width and height grow the text
    // rightwards and down from its position.
    story.SetPivot(UIWidget::Pivot::TopLeft);
    story.SetOverflowMethod(Overflow::ResizeHeight);
    story.SetSpacingY(4);
    story.SetWidth(480);
    AddLabel("小字 small print 12", 12, {0, -110});
    SaveScreenshot(Draw(), "labels");
    // The sprite takes one draw call, and the labels, whatever their style, effect or size, share
    // the other.
    EXPECT_EQ(panel->DrawCalls().size(), 2u);
    EXPECT_THAT(ui_log, testing::IsEmpty());
}

}  // namespace
}  // namespace vyr
