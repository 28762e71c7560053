// A label's layout and geometry. Its fonts are in "ui_label_fonts.cpp".

#include "ui/toolkit/text/ui_label.h"

#include <glm/common.hpp>

#include "assets/toolkit_hooks/res_common.h"
#include "platform/base/number.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/text/ui_font.h"

namespace vyr {
namespace {

constexpr char kObjectName[] = "Label";

/// The least whole size that holds `length`, forgiving rounding.
int WholeSize(float length) {
    // 20.005 gives 20, but 20.5 gives 21.
    return CeilToInt(length - 0.01f);
}

}  // namespace

VYR_DESCRIBE(UILabel) {
    type.Field("text", &UILabel::mText)
        .Field("fontName", &UILabel::mFontName)
        .Field("fontSize", &UILabel::mFontSize)
        .Field("fontStyle", &UILabel::mFontStyle)
        .Field("alignment", &UILabel::mAlignment)
        .Field("overflowMethod", &UILabel::mOverflow)
        .Field("maxLineCount", &UILabel::mMaxLineCount)
        .Field("spacingX", &UILabel::mSpacingX)
        .Field("spacingY", &UILabel::mSpacingY)
        .Field("supportEncoding", &UILabel::mEncoding)
        .Field("effectStyle", &UILabel::mEffectStyle)
        .Field("effectColor", &UILabel::mEffectColor)
        .Field("effectDistance", &UILabel::mEffectDistance)
        .Field("applyGradient", &UILabel::mApplyGradient)
        .Field("gradientTop", &UILabel::mGradientTop)
        .Field("gradientBottom", &UILabel::mGradientBottom)
        .Field("useShaderBold", &UILabel::mUseShaderBold);
}

UILabel::UILabel() {
    // An empty text still has one line, which CaretBox and OffsetAt rely on before any text is
    // laid out.
    mLayout.Build({}, mFormat);
}

UILabel::~UILabel() = default;

UILabel* UILabel::Create(SceneObject* go) {
    auto* label = CreateUiObject(kObjectName, go).AddComponent<UILabel>();
    label->mOverflow = Overflow::ResizeFreely;
    label->SetFontName(DefaultFontName);
    return label;
}

UILabel& UILabel::Obtain(SceneObject* go) {
    UILabel* label = ResCommon::instance().getLabelFromPool();
    if (!label) return *Create(go);
    PlaceUiObject(label->GetSceneObject(), go);
    // Of the label's own settings none is reset here, so a caller must set those that it depends
    // on.
    label->GetTransform().SetLocalScale(Vector3(1));
    label->GetSceneObject().SetName(kObjectName);
    label->ParentHasChanged();
    return *label;
}

UILabel* UILabel::Create(SceneObject* go, const std::string& text, int size) {
    // A pooled label keeps the font that it has; a new one has the default.
    return &Obtain(go).Show(go, text, size);
}

UILabel* UILabel::Create(SceneObject* go, const std::string& text, int size, const std::string& fontName) {
    UILabel& label = Obtain(go);
    // The font comes first, so that Show measures the text in it.
    label.SetFontName(fontName);
    return &label.Show(go, text, size);
}

UILabel& UILabel::Show(SceneObject* go, const std::string& text, int size) {
    // Both are written directly, so the text is laid out once rather than once for each setter.
    // The size skips the setter's clamp, but WantedFormat clamps it again.
    mFontSize = size;
    mText = text;
    ProcessText();
    SetDepth(NextDepthUnder(go));
    return *this;
}

UILabel* UILabel::CreateSilence(SceneObject* go, const std::string& text, int size, const std::string& fontName) {
    UILabel& label = Obtain(go);
    label.SetFontName(fontName);
    // This lays out the old text and clears the stale flag. Otherwise the next OnUpdate would lay
    // out the new text, which is meant to wait.
    if (label.mLayoutStale) label.ProcessText();
    label.mFontSize = size;
    label.mText = text;
    return &label;
}

void UILabel::SetMultiLine(bool multi_line) {
    // A label limited to 3 lines already counts as multi-line, and keeps its limit.
    if (multi_line != MultiLine()) SetMaxLineCount(multi_line ? 0 : 1);
}

// Gives the format that the settings ask for. The one in mFormat can have a smaller font size,
// after ProcessText has shrunk the text.
TextFormat UILabel::WantedFormat() const {
    const UIRoot* root = Root();
    TextFormat format{.dynamicFont = mDynamicFont.Get(),
                      .bitmapFont = mBitmapFont,
                      .fontSize = Clamp(mFontSize, 0, Font::kMaxSize),
                      .fontStyle = mFontStyle,
                      .pixelSize = root ? root->PixelSizeAdjustment() : 1,
                      .maxLines = mMaxLineCount,
                      .encoding = mEncoding};
    // Where the screen would need larger glyphs than a font draws, the largest are stretched.
    format.pixelSize = std::max(format.pixelSize, static_cast<float>(format.fontSize) / Font::kMaxSize);
    // Only the horizontal spacing is rounded to whole pixels, as it is added to the pen between
    // glyphs.
    format.spacing = {format.Snap({mSpacingX, 0}).x, mSpacingY};
    // What is not set here stays unlimited: both sides for ResizeFreely, the height for
    // ResizeHeight.
    if (mOverflow != Overflow::ResizeFreely) format.region.x = static_cast<float>(Width());
    if (mOverflow != Overflow::ResizeFreely && mOverflow != Overflow::ResizeHeight) {
        format.region.y = static_cast<float>(Height());
    }
    return format;
}

void UILabel::ProcessText() {
    mLayoutStale = false;
    mFormat = WantedFormat();
    mLayout.Build(mText, mFormat);
    // Goes down one size at a time with a full layout for each, so long texts in small boxes cost
    // the most. Spacing does not shrink. At size 1 the text is kept even if it does not fit.
    while (mOverflow == Overflow::ShrinkContent && !mLayout.Fits() && mFormat.fontSize > 1) {
        --mFormat.fontSize;
        mLayout.Build(mText, mFormat);
    }
    SetPixelGrid(mFormat.pixelSize);
    RequestCharacters();
    // The base version is called on purpose: the label's own would mark the layout stale again,
    // and each OnUpdate would repeat it.
    UIWidget::MarkAsChanged();

    int width = Width(), height = Height();
    ConstrainSize(width, height);
    // Without a font each advance is 0, and a freely resizing label would lose its width.
    if (mDynamicFont || mBitmapFont) Resize(width, height);
}

// Reads the current layout, so after a change of text it is right only once mLayout has been
// rebuilt. Labels that shrink or clamp keep the size that they were given.
void UILabel::ConstrainSize(int& width, int& height) const {
    if (mOverflow == Overflow::ResizeFreely) width = WholeSize(mLayout.Size().x);
    if (mOverflow == Overflow::ResizeFreely || mOverflow == Overflow::ResizeHeight)
        height = WholeSize(mLayout.Size().y);
}

void UILabel::OnResized() {
    // Text that resizes its label has been laid out for this size already.
    int width = Width(), height = Height();
    ConstrainSize(width, height);
    // Lays out again if the size is not the one that the text asks for, or if the room for the
    // text has changed, as when a label that wraps gets wider. Without the cap, a text larger than
    // kMaxSize would never match, and would be laid out at each call.
    if (std::min(width, kMaxSize) != Width() || std::min(height, kMaxSize) != Height() ||
        WantedFormat().region != mFormat.region) {
        ProcessText();
    }
}

void UILabel::MakePixelPerfect() {
    // A label that has not been initialised may have no font yet, and its text would measure no
    // width.
    if (!IsInitialized() && !mDynamicFont && !mBitmapFont) ChooseFont();
    UIWidget::MakePixelPerfect();
    if (mOverflow == Overflow::ShrinkContent || mOverflow == Overflow::ClampContent) {
        VelaText::format = WantedFormat();
        // The text is measured without limits, at its full font size. Within the present box it
        // would wrap or be cut, and the label could not grow to hold it.
        VelaText::format.region = Vector2(TextFormat::kUnlimited);
        const Vector2 size = VelaText::CalculatePrintedSize(mText);
        SetDimensions(WholeSize(size.x), WholeSize(size.y));
    }
    ProcessText();
}

void UILabel::MarkAsChanged() {
    // The layout waits for OnUpdate, so several calls in a row cost only one.
    mLayoutStale = true;
    UIWidget::MarkAsChanged();
}

// These settings of VelaText are shared by all labels, so each label must set them again right
// before it prints or requests characters. It passes mFormat, as the layout was built with that
// font size.
void UILabel::UpdateVelaText() const {
    VelaText::format = mFormat;
    VelaText::boldUseShader = mUseShaderBold;
}

void UILabel::RequestCharacters() {
    // Only a running label is told when its glyphs are dropped; the others ask when they are initialised.
    if (!IsRunning()) return;
    UpdateVelaText();
    VelaText::RequestCharacters(mLayout);
}

Material* UILabel::GetMaterial() const {
    // The bitmap font wins here as it does in TextFormat::Advance; the material and the measured
    // glyphs must come from the same font.
    if (mBitmapFont) return mBitmapFont->GetMaterial();
    return mDynamicFont ? &mDynamicFont->GetMaterial() : nullptr;
}

TextPlacement UILabel::Placement() const {
    const Box box = LocalBox();
    const Vector2 pivot = PivotOffset();
    // The pivot also places the text vertically. With a box 40 high and a text 20 high, the text
    // starts at the top for a pivot of 1, 10 lower for 0.5, and 20 lower, on the bottom edge, for
    // 0.
    TextPlacement placement{.origin = {box.min.x, box.max.y - (box.Size().y - mLayout.Size().y) * (1 - pivot.y)},
                            .width = box.Size().x,
                            .alignment = pivot.x,
                            .color = DrawingColor()};
    if (mAlignment != TextAlignment::Automatic) {
        placement.alignment = mAlignment == TextAlignment::Left ? 0 : mAlignment == TextAlignment::Right ? 1 : 0.5f;
    }
    if (mApplyGradient) placement.gradientTop = mGradientTop, placement.gradientBottom = mGradientBottom;
    return placement;
}

void UILabel::OnFill(UIGeometry& geometry) {
    UpdateVelaText();
    VelaText::Print(mLayout, Placement(), geometry);
    // The effect comes before the colours are multiplied, so that its copies are converted along
    // with the text.
    if (mEffectStyle != Effect::None) AddEffect(geometry);
    if (!Contains(GetShader()->Name(), "Premultiplied")) return;
    for (Color32& color : geometry.cols) {
        const Color straight = ToColor(color);
        // A colour of (200, 100, 50) with an alpha of 128 becomes (100, 50, 25); the alpha stays.
        color = ToColor32(straight * Color{straight.a, straight.a, straight.a, 1});
    }
}

void UILabel::AddEffect(UIGeometry& geometry) const {
    // The first is a shadow's. An outline has the sides as well as the corners, which leaves no gaps at thin strokes.
    static const Vector2 kDirections[] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const int copies = mEffectStyle == Effect::Shadow ? 1 : std::ssize(kDirections);
    // Each side is at least one screen pixel, or a small distance would be rounded away. With 0.5
    // units to a pixel, 0.2 becomes 0.5 and -0.2 becomes -0.5, while 0 stays 0.
    const Vector2 at_least = glm::sign(mEffectDistance) * glm::max(glm::abs(mEffectDistance), mFormat.pixelSize);
    const Vector2 distance = mFormat.Snap(at_least);

    // Everything that the geometry holds at this point is copied, so it must hold nothing but the
    // text.
    const int count = geometry.verts.size();
    geometry.verts.Extend(count * copies), geometry.uvs.Extend(count * copies), geometry.cols.Extend(count * copies);
    // The text itself goes last, on top; its old place is the last to be overwritten.
    for (int copy = copies; copy >= 0; --copy) {
        // With 4 vertices and a shadow, the text is first copied to 4 to 7, and then the shadow
        // overwrites 0 to 3. In that last round source and target are the same, so the colour is
        // read before it is written.
        for (int from = 0, to = copy * count; from < count; ++from, ++to) {
            const bool is_text = copy == copies;
            const Color32 color = geometry.cols[from];
            const float alpha = color.a / 255.0f;
            // For the text, copy is one past the last direction used, and for an outline past the
            // end of the array, so kDirections must not be read then.
            geometry.verts[to] = geometry.verts[from] + Vector3(is_text ? Vector2() : kDirections[copy] * distance, 0);
            geometry.uvs[to] = geometry.uvs[from];
            // Copies of an outline pile up, so they must fade faster than the text to vanish with it.
            const float fade = copies > 1 ? alpha * alpha * alpha : alpha;
            // Copies take only the alpha of the text, not its markup colours. At half alpha a
            // shadow keeps 0.5 of the effect's alpha, and each copy of an outline 0.125.
            geometry.cols[to] = is_text ? color : ToColor32(mEffectColor * Color{1, 1, 1, fade});
        }
    }
}

std::string UILabel::ProcessedText() const {
    std::u32string text;
    for (const TextLayout::Line& line : mLayout.Lines()) {
        if (&line != &mLayout.Lines().front()) text += U'\n';
        // Blanks dropped at a wrap and lines that were left out belong to no line, so they are
        // missing from the result.
        for (int i = line.begin; i < line.end; ++i) text += mLayout.Characters()[i].code;
    }
    return ToUtf8(text);
}

Box UILabel::CaretBox(int offset) const {
    const auto& characters = mLayout.Characters();
    const auto& lines = mLayout.Lines();
    // An offset inside a tag or a character of several bytes moves on to the next character; one
    // past the last gives the end.
    const auto index =
        std::ranges::lower_bound(characters, offset, {}, &TextLayout::Character::offset) - characters.begin();
    // The last line that starts at or before the character. The first line starts at 0, so there
    // is always one. In "ab\ncd", offset 2 is the line break, which is in no line, and the caret
    // stands after the b.
    const auto line = std::ranges::upper_bound(lines, index, {}, &TextLayout::Line::begin) - 1;
    const Vector2 top = Placement().LineOrigin(mLayout, mFormat, static_cast<int>(line - lines.begin())) +
                        Vector2(index < line->end ? characters[index].x : line->width, 0);
    return {top - Vector2(0, mFormat.fontSize), top};
}

int UILabel::OffsetAt(Vector2 point) const {
    const auto& characters = mLayout.Characters();
    const TextPlacement placement = Placement();
    const float row = (placement.origin.y - point.y) / std::max(mFormat.fontSize + mFormat.spacing.y, 1.0f);
    // Points above or below the text go to the first or the last line.
    const int number = Clamp(FloorToInt(row), 0, static_cast<int>(mLayout.Lines().size()) - 1);
    const TextLayout::Line& line = mLayout.Lines()[number];
    const float x = point.x - placement.LineOrigin(mLayout, mFormat, number).x;
    // The caret goes before the first character whose middle is not left of the point. With
    // characters 10 wide, 14 passes the first middle at 5 but not the second at 15, so it lands
    // between the two.
    int index = line.begin;
    while (index < line.end && characters[index].x + characters[index].advance * 0.5f < x) ++index;
    return index < std::ssize(characters) ? characters[index].offset : static_cast<int>(mText.size());
}

void UILabel::Initialize() {
    UIWidget::Initialize();
    ProcessText();
}

void UILabel::OnStart() {
    // After the widget's own start, which may still take the size of a label stored with its size in its scale.
    UIWidget::OnStart();
    ChooseFont();
    if (IsAlive()) ResCommon::instance().pushLabelIntoCreateContentList(*this);
}

void UILabel::OnUpdate() {
    // ProcessText clears the flag, so a label whose setter has just laid it out is not laid out
    // again here.
    if (mLayoutStale) ProcessText();
}

}  // namespace vyr
