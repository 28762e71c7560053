/*
 * Tests how markup is split into tagged segments, and how a rich label turns such text into placed
 * labels and sprites. The markup tests call the parser directly. The others put text into a label
 * made by script, run frames and read what its layout callback noted: width, height and number of
 * lines. Layout happens in the frames after a text is set, so results must be read only after
 * frames have run. Taking the notes also empties them, so an empty string means that no layout has
 * finished since the last reading.
 */
#include <random>

#include "foundation/files/file_helper_ex.h"
#include "foundation/scene/object_common.h"
#include "platform/base/number.h"
#include "support/glue_abuse.h"
#include "ui/toolkit/controls_fixture.h"
#include "ui/toolkit/rich_text/rich_node_builder.h"
#include "ui/toolkit/rich_text/ui_richlabel.h"

namespace vyr {
namespace {

using testing::ElementsAre;

// A count of zero or less gives an empty string.
std::string Repeated(std::string_view text, int count) {
    std::string result;
    while (count-- > 0) result += text;
    return result;
}

/// Each segment as "{tag key=value}{tag}text", joined by "|".
std::string Segments(std::string_view markup) {
    MiniHtmlParser parser;
    std::vector<std::string> segments;
    for (const MiniHtmlParser::Data& segment : parser.Parse(markup)) {
        std::string& text = segments.emplace_back();
        for (const MiniHtmlParser::Atom* tag : parser.AtomList(segment)) {
            text += "{" + std::string(tag->atom_name);
            for (const auto& [key, value] : tag->attr_list) text += Format(" {0}={1}", key, value);
            text += "}";
        }
        text += segment.data;
    }
    return Join(segments, "|");
}

TEST(MarkupTest, CompleteTagsEncloseSegments) {
    // A closing tag ends the innermost open one whatever name it bears: in the fourth case </b>
    // ends i, </i> ends b, and </u> finds nothing open and stays as text. A tag that is malformed
    // or never closed stays as text too. A backslash keeps the next character from being read as
    // markup and remains in the result. An empty pair such as <b></b> gives no segment, but a tag
    // that closes itself does.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {R"(<font color="#f00">abc<b>def</b>ghi</font>)",
         "{font color=#f00}abc|{font color=#f00}{b}def|{font color=#f00}ghi"},
        {"abc<sprite a = '' a=\"<b>\"\t/>def", "abc|{sprite a= a=<b>}|def"},
        {"<b><i>x</b>y</i>z</u>", "{b}{i}x|{b}y|z</u>"},
        {"<b></b><b>x</ >", "{b}x"},
        {R"(<b>a\</b>b</b>)", R"({b}a\</b>b)"},
        {R"(<a k='x\'y'>z</a>)", R"({a k=x\'y}z)"},
        {"<b>a<i>b</i>", "<b>a|{i}b"},
        {"<b>a<i x>b</i>c</b>", "{b}a<i x>b|c</b>"},
        {"<a k='<b>x</b>", "<a k='|{b}x"},
    };
    for (const auto& [markup, segments] : cases) EXPECT_EQ(Segments(markup), segments);
    // Nothing here makes a complete tag, so each text comes back whole as one untagged segment. A
    // closing tag may hold a space instead of a name, as above, but not a space before the name.
    for (const char* text : {"<b>abc", "a <3 b < c", "abc<font color=\"#f00\"", "<b>x</ b>y", "<h1>x</h1>", "<br/ >",
                             "<font color=x>y</font>", "<", "<a k=", "<b>x</b"}) {
        EXPECT_EQ(Segments(text), text);
    }
}

// Reading on again from each failed or open tag would take quadratic time, some five thousand
// million steps for 100000 tags. No limit is checked, so such a regression shows as a run that
// hardly ends.
TEST(MarkupTest, NeitherFailedNorNestedTagsAreReadAgain) {
    constexpr int kCount = 100000;
    for (const std::string& text : {Repeated("<b>", kCount), Repeated("<a k='", kCount),
                                    Repeated("<b>", kCount) + "</" + Repeated("x", kCount)}) {
        // EXPECT_EQ would print both texts on failure, and they have up to 600000 characters.
        EXPECT_TRUE(Segments(text) == text);
    }
    const std::string nested = Repeated("<b>x", kCount) + Repeated("</b>", kCount);
    MiniHtmlParser parser;
    // Segments is no use here: the k-th x lies inside k tags, so writing them all out would take
    // about 15 GB.
    const auto& segments = parser.Parse(nested);
    // ASSERT and not EXPECT, because back() must not be called on an empty vector.
    ASSERT_EQ(segments.size(), kCount);
    EXPECT_EQ(parser.AtomList(segments.back()).size(), kCount);
}

/// `label` is 100 wide and left-aligned, with its top left corner at the screen's centre. A Chinese character is as
/// wide as it is high: 18, unless the text says otherwise.
class RichTextTest : public ControlsTest {
protected:
    RichTextTest() {
        Register({{UIRectWrap}, {UIWidgetWrap}, {UIRichlabelWrap}});
        ServeAtlases();
        // The callback drops self and notes the rest, so that a layout reads as "width height
        // lines", for example "90 60 3".
        Run(R"(label = UIRichlabel.Create(root, '', 100, 60)
               label.align = UIHAlign.UIAlign_AtLeft
               label.layoutCallback = function(self, ...) assert(self == label) note(...) end)");
        label = Eval<UIRichlabel*>("label");
        label->SetPivot(UIWidget::Pivot::TopLeft);
        RunFrames();
    }

    /// Gives what the layout callback was told.
    std::string Show(const std::string& markup) {
        label->SetText(markup);
        RunFrames(2);
        return TakeNotes();
    }
    // Labels from earlier texts stay as children with an empty text until they are used again, so
    // they are left out here.
    std::vector<UILabel*> Runs() const {
        auto runs = label->GetSceneObject().GetComponentsInChildren<UILabel>();
        std::erase_if(runs, [](const UILabel* run) { return run->Text().empty(); });
        return runs;
    }
    /// Each as "text left,top".
    std::vector<std::string> PlacedRuns() const {
        std::vector<std::string> placed;
        for (const UILabel* run : Runs()) {
            // Adding the corner of the run's own box makes the result independent of the run's
            // pivot. The y axis points up, so lower lines have smaller values.
            const Vector2 corner = Vector2(run->GetTransform().LocalPosition()) + run->LocalBox().At({0, 1});
            placed.push_back(Format("{0} {1},{2}", run->Text(), ToInt(corner.x), ToInt(corner.y)));
        }
        return placed;
    }
    // The child must exist, as the result is dereferenced at once. Images are found as "img" and
    // backgrounds as "bg".
    UIExFrameASprite& Sprite(const std::string& name = "img") const {
        return *ObjectCommon::GetChildComponent<UIExFrameASprite>(&label->GetSceneObject(), name);
    }

    // Tests destroy the label or put its clone here, so this is a handle and not a plain pointer.
    Handle<UIRichlabel> label;
};

TEST_F(RichTextTest, InnerTagsWinAndMalformedValuesAreSkipped) {
    // The inner colour replaces the outer one, but "big" is no size and "../x" no usable font
    // name, so the outer 24 and the default font remain. The styles come out in the order s, u, b,
    // i however they are nested, and the doubled i counts once.
    Show(R"(<font color="#ff0000" size="24"><font color="#00ff00ff" size="big" name="../x"><s><u><i><b><i>a)"
         R"(</i></b></i></u></s></font><depth value="3" value="5"><stroke color="#00f" size="1">b</></></font>)");
    const std::vector<UILabel*> runs = Runs();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0]->Text(), "[s][u][b][i]a[/i][/b][/u][/s]");
    EXPECT_EQ(runs[0]->GetColor(), kGreen);
    EXPECT_EQ(runs[0]->FontSize(), 24);
    EXPECT_EQ(runs[0]->FontName(), UILabel::DefaultFontName);
    EXPECT_EQ(runs[1]->GetColor(), kRed);
    EXPECT_EQ(runs[1]->EffectStyle(), UILabel::Effect::Outline);
    // The short colour #00f is skipped, which leaves the grey default, while the size beside it
    // still counts.
    EXPECT_EQ(runs[1]->EffectColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(runs[1]->EffectDistance(), Vector2(1));
    // The first of two equal attributes wins: 3, plus the 2 by which text lies above its base
    // depth, gives 5.
    EXPECT_EQ(runs[1]->Depth(), 5);
}

TEST_F(RichTextTest, LinesBreakBetweenCharactersAndAtBreaks) {
    // The first line takes 2 x 24 + 2 x 18 = 84, and one more character would make 102 of 100. The
    // height is 24 + 18 + 18 = 60 without the interval of 2 between lines, which the positions do
    // include: -26 is 24 + 2 down, and -46 another 18 + 2.
    EXPECT_EQ(Show("<font size='24'>一二</font>三四五六七八九十"), "90 60 3");
    EXPECT_THAT(PlacedRuns(), ElementsAre("一二 0,0", "三四 48,0", "五六七八九 0,-26", "十 0,-46"));

    // The tag, a backslash followed by n, and a real line feed each break the line, which makes
    // four lines. The blank second line pushes 二 down to -(18 + 2 + 18 + 2) = -40, yet the
    // reported height of 36 is that of the two characters alone.
    EXPECT_EQ(Show("一<br>\\n二\n"), "18 36 4");
    EXPECT_THAT(PlacedRuns(), ElementsAre("一 0,0", "二 0,-40"));

    // Too wide: an image is skipped, and a character ends the layout.
    EXPECT_EQ(Show("一<sprite sprite='red' width='101' height='9'/>二<font size='101'>三</font>四"), "18 36 3");
    EXPECT_THAT(PlacedRuns(), ElementsAre("一 0,0", "二 0,-20"));

    EXPECT_EQ(Show(""), "");
    EXPECT_THAT(Runs(), testing::IsEmpty());
    // The four labels that the first text needed remain as a pool.
    EXPECT_EQ(label->GetSceneObject().GetComponentsInChildren<UILabel>().size(), 4);
}

TEST_F(RichTextTest, ARunIsMeasuredAtItsFirstLayoutBeforeItsGlyphsAreInTheFontTexture) {
    const Font& font = *UILabel::DefaultFont();
    // Guards the premise: with these glyphs already in the texture the test would prove nothing.
    // The expected width is 18 + 18 + 24 = 60.
    ASSERT_FALSE(font.FindGlyph(U'龘', 18) || font.FindGlyph(U'靐', 18));
    EXPECT_EQ(Show("龘靐<font size='24'>龘</font>"), "60 24 1");
    EXPECT_THAT(PlacedRuns(), ElementsAre("龘靐 0,0", "龘 36,0"));
}

TEST_F(RichTextTest, AlignmentPivotAndPositionPlaceTheRuns) {
    Show("<font size='30'>一</font><font align='center'>二</font><font align='bottom'>三</font><br>四");
    label->SetPivot(UIWidget::Pivot::Center);
    // A nil text leaves the old one in place. The changes are gathered into one layout, as the
    // single note shows.
    Run("label.align = UIHAlign.UIAlign_AtRight label.lineInterval = 10 label.text = nil");
    RunFrames(3);
    EXPECT_EQ(TakeNotes(), "66 48 2");
    // The box now runs from -50 to 50 and from 30 down to -30. The first line is 30 + 18 + 18 = 66
    // wide, so it starts at 50 - 66 = -16. Within its height of 30, 二 is lowered by (30 - 18) / 2
    // = 6 and 三 by 12. The second line starts at 30 - 30 - 10 = -10.
    EXPECT_THAT(PlacedRuns(), ElementsAre("一 -16,30", "二 14,24", "三 32,18", "四 32,-10"));

    Show("<position x='10' y='-20'>一</position>");
    // The position is the run's centre: 10 - 9 = 1 is its left edge and -20 + 9 = -11 its top.
    EXPECT_THAT(PlacedRuns(), ElementsAre("一 1,-11"));
    EXPECT_EQ(Show("一二三四五六七八九十"), "180 18 1");
}

TEST_F(RichTextTest, WhatABitmapFontLacksComesFromTheDynamicOne) {
    content.Add({{"1.png", SolidImage(kRed, 8, 16).EncodePng()}}, "assetbundle/android/gui/Font/digits.font/");
    Install();
    ResCommon::instance().readtesInStreamingAsset = FileHelperEx::ReadAllBytes;
    Show("<depth value='4'><font bitmap='digits' size='16'>万11千百1</font></depth><font bitmap='none'>1</font>");
    std::vector<std::string> runs;
    for (const UILabel* run : Runs()) runs.push_back(Format("{0} {1} {2}", run->Text(), run->FontName(), run->Depth()));
    // Each change of font starts a new run. Dynamic text stands 2 above the depth of 4, and bitmap
    // text 3 above it. The 1 under the font "none", for which nothing was added, gives no run.
    EXPECT_THAT(runs, ElementsAre("万 facs 6", "11 digits 7", "千百 facs 6", "1 digits 7"));
}

TEST_F(RichTextTest, ImagesAndBackgroundsAreDrawnAndReusedWithoutOldFrames) {
    OpenTestDisplay(400, 400);
    // The red image is 8 wide and the background as wide as its space character, 18. The sprite
    // tag that names no sprite adds nothing.
    EXPECT_EQ(Show("<sprite atlas='test' sprite='red' sprite='green' interval='0.5'/><sprite atlas='test'/>"
                   "<bg atlas='test' sprite='blue' width='0'>　</bg>"),
              "26 18 1");
    const Image screen = DrawFrame();
    // The label starts at (200, 200) and y counts from the bottom, so this is the middle of the
    // image and of the line, which is 18 high.
    EXPECT_TRUE(PixelIs(screen, 204, 191, kRed));
    EXPECT_EQ(CountPixels(screen, kRed), 8 * 8);
    EXPECT_EQ(CountPixels(screen, kBlue), 18 * 18);
    RunFor(0.6);
    EXPECT_TRUE(PixelIs(DrawFrame(), 204, 191, kGreen));

    Run("label.depth = 10");
    // Backgrounds lie at the label's depth, images one above and text two above, so a background
    // stays behind its text.
    EXPECT_THAT((std::array{Sprite("bg").Depth(), Sprite().Depth(), Runs()[0]->Depth()}), ElementsAre(10, 11, 12));

    Show("<sprite atlas='test' sprite='red' width='20' height='10'/>");
    EXPECT_THAT(Sprite().mSprites, ElementsAre("red"));
    // Longer than the old interval of 0.5, so a second frame left over from the first text would
    // show as missing red.
    RunFor(0.6);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 20 * 10);
    EXPECT_EQ(CountPixels(DrawFrame(), kBlue), 0);
}

TEST_F(RichTextTest, ATextWaitsOnlyForItsOwnAtlasesAndNotForEver) {
    std::vector<voidDelegate> waiting;
    // Holds back each request that names an atlas, so that the test decides when it is answered. A
    // request without names is answered at once.
    ResCommon::instance().getAtlases = [&](const std::vector<std::string>& names, voidDelegate done) {
        names.empty() ? done() : waiting.push_back(done);
    };
    EXPECT_EQ(Show("一<sprite atlas='broken' sprite='x'/>"), "");
    EXPECT_EQ(Show("一二<sprite sprite='x'/>"), "36 18 1");

    EXPECT_EQ(Show("<sprite atlas='test' sprite='frame'/>"), "");
    // Answers the request of the first text, which has been replaced since, so no layout may
    // follow.
    waiting.at(0)();
    RunFrames();
    EXPECT_EQ(TakeNotes(), "");
    waiting.at(1)();
    RunFrames();
    EXPECT_EQ(TakeNotes(), "12 12 1");

    Show("三<sprite atlas='broken' sprite='x'/>");
    // When the patience runs out, the text appears without its image: 18 is the character alone.
    RunFor(UIRichlabel::kAtlasPatience);
    EXPECT_EQ(TakeNotes(), "18 18 1");
    DestroyNow(&label->GetSceneObject());
    RunFrames();
    // The answer comes after the label is gone and must not reach it.
    waiting.at(2)();
}

TEST_F(RichTextTest, LinksCallTheirCallbackUntilTheTextChanges) {
    Run("label:AddCallback(5, function(object, param) note(object.name, param) end)");
    Show(
        "<event id='5' param='p'>一<sprite atlas='test' sprite='red' width='18' height='18'/></event>"
        "<event id='6'>二</event>三");
    // The taps hit the middles of four items, each 18 wide. Callback 5 gets the clicked object, be
    // it run or image, and the tag's param. Link 6 has no callback, and 三 is no link.
    for (const float x : {9, 27, 45, 63}) TapAt(At(x, -9));
    EXPECT_EQ(TakeNotes(), "Label p, img p");

    // A run that served as a link is used again for plain text and must lose its click.
    Show("一");
    TapAt(At(9, -9));
    EXPECT_EQ(TakeNotes(), "");

    Show("<event id='5' param='q'>一</event>");
    TapAt(At(9, -9));
    Run("label:RemoveCallback(5)");
    TapAt(At(9, -9));
    EXPECT_EQ(TakeNotes(), "Label q");

    // This destroys the clicked run itself, so the next layout must manage with a pooled child
    // gone.
    Run("label:AddCallback(5, function(object) Engine.Object.Destroy(object) end)");
    TapAt(At(9, -9));
    EXPECT_EQ(Show("一二"), "36 18 1");
}

TEST_F(RichTextTest, AScalingLinkClicksOnceItHasSprungBack) {
    Run("label:AddCallback(5, function() note('click') end)");
    Show("<event id='5' scale='TRUE'>一二三四</event>");
    const Transform& link = Runs()[0]->GetTransform();
    PressAt(At(20, -9));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(link.LocalScale().x, 0.9f);
    // The link is held at 0.9, springs past 1.05 on release and settles at 1. The click waits for
    // that end, so two frames after the release there is no note yet.
    ReleaseAt(At(20, -9));
    RunFrames(2);
    EXPECT_GT(link.LocalScale().x, 1.05f);
    EXPECT_EQ(TakeNotes(), "");
    RunFor(0.5);
    EXPECT_EQ(TakeNotes(), "click");
    EXPECT_FLOAT_EQ(link.LocalScale().x, 1);

    PressAt(At(20, -9));
    // Moving by 20 turns the press into a drag, which gives no click although it ends on the same
    // link.
    DragTo(At(40, -9));
    ReleaseAt(At(40, -9));
    RunFor(0.5);
    EXPECT_EQ(TakeNotes(), "");
}

TEST_F(RichTextTest, ACloneTakesOverItsChildren) {
    Show("一<b>二</b>");
    // From here the handle means the clone. If it did not take the copied children into its pool,
    // 一 and 二 would still be found beside 三.
    label = label->GetSceneObject().Clone(&root->GetTransform())->GetComponent<UIRichlabel>();
    Show("三");
    EXPECT_THAT(PlacedRuns(), ElementsAre("三 0,0"));
}

TEST_F(RichTextTest, ALayoutCallbackThatChangesTheLabelRunsOnceAFrame) {
    // Each call changes the text and so asks for another layout. Show runs two frames, hence the
    // count of 2; starting again within the same frame would never end.
    Run(R"(count = 0
           label.layoutCallback = function() count = count + 1 label.depth = count label.text = count end)");
    Show("x");
    EXPECT_EQ(Eval<int>("count"), 2);
}

TEST_F(RichTextTest, AnyTextGivesALayoutOfBoundedSize) {
    // Joined at random, these form whole, broken and nested tags, with the largest 32-bit integer
    // and invalid UTF-8 among them. The zero byte needs the constructor with a length, since a
    // literal would end at it.
    const std::string pieces[] = {"<b>",
                                  "</b>",
                                  "<font size='",
                                  "<event id='1' scale='true'>",
                                  "<depth value='",
                                  "'>",
                                  "'/>",
                                  "2147483647",
                                  "-9",
                                  "\xff",
                                  "\xe4\xb8",
                                  "中",
                                  std::string(1, '\0'),
                                  "\\",
                                  "\n",
                                  "[b]",
                                  "<font name='?'>",
                                  "<sprite atlas='test' sprite='red' width='"};
    std::vector<std::string> texts{Repeated("中", 300000), Repeated("\n", 300000),
                                   Repeated("<b>x", 50000) + Repeated("</b>", 50000),
                                   Repeated("<sprite sprite='x'/>", 20000)};
    // The fixed seed gives the same texts on each run, so a failure can be repeated. Each text
    // begins with its own number, from 4 to 199, so it has something to lay out and its note
    // cannot be empty for lack of content.
    for (std::mt19937 random(1); texts.size() < 200;) {
        std::string& text = texts.emplace_back(Format("{0}", texts.size()));
        for (int i = 0; i < 40; ++i) text += pieces[random() % std::size(pieces)];
    }
    for (const std::string& text : texts) {
        label->SetText(text);
        RunFrames(2);
        EXPECT_NE(TakeNotes(), "") << text.substr(0, 200);
        EXPECT_LE(Runs().size(), RichNodeBuilder::kMaxNodes);
        // Each starts afresh, or the pool of the largest would slow all the others.
        VelaTools::DestroyChildren(&label->GetSceneObject());
    }
}

TEST_F(RichTextTest, TheGlueSurvivesAnyArguments) {
    Run("label.layoutCallback = nil");
    const auto classes = lua::Catalogue(Lua());
    const auto entry = std::ranges::find(classes, "UIRichlabel", &lua::ClassEntry::full_name);
    EXPECT_GT(AbuseGlue(Lua(), *entry, "{label, root}"), 0);
    // What the calls changed takes effect only at the next layout, so frames must follow them.
    RunFrames(2);
}

}  // namespace
}  // namespace vyr
