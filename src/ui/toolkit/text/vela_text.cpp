/*
 * Turns laid-out text into quads, taking the glyphs from a bitmap font or a dynamic font. A caller
 * builds a layout, has the dynamic font's texture filled by RequestCharacters, and then calls
 * Print, which passes the layout line by line to a Printer. Each visible character becomes one
 * quad, or four when bold without the shader's help, and underlines and strike-throughs are added
 * as stretched dashes. The format is static and shared, so it must stay the same from building the
 * layout to printing it. Measuring and stripping markup use the same layout builder but draw
 * nothing.
 */
#include "ui/toolkit/text/vela_text.h"

#include "client/core/config/service_config.h"
#include "platform/engine/render/material/material.h"
#include "ui/toolkit/core/ui_geometry.h"
#include "ui/toolkit/text/ui_font.h"

namespace vyr {
namespace {

/// Underlines and strike-throughs are drawn with the middle of this character.
constexpr char32_t kDash = U'-';
constexpr float kItalicSlant = 0.2f;
// Times the steps in Stamp this gives shifts of -0.375, -0.125, 0.125 and 0.375, so a bold glyph
// grows 0.75 wider.
constexpr float kBoldOffset = 0.25f;
// How a bitmap font's shader is told a glyph's channel, and that it is bold: added to the horizontal coordinate.
constexpr float kChannelStep = 10;
constexpr float kBoldStep = 5;
// Shares of the font size, from the top of the line.
constexpr float kBitmapBaseline = 0.8f;
// At size 20 the middle of the underline lies 18.8 below the top of the line.
constexpr float kUnderlineDepth = 0.94f;
constexpr float kStrikeDepth = 0.5f;

/// A character's picture, placed from the pen at the top of the line.
struct Shape {
    // Y grows upwards, so what lies below the top of the line is negative.
    Box box;
    Box uv;
    int channel = 0;

    // Also true of a default Shape, which is how ShapeOf reports a character without a picture.
    bool IsEmpty() const { return box.min.x == box.max.x; }
};

class Printer {
public:
    Printer(const TextFormat& format, const TextPlacement& placement, UIGeometry& geometry)
        : mFormat(format), mPlacement(placement), mGeometry(geometry), mBitmap(format.bitmapFont) {
        // Stays in use for a dynamic font too when its standard character is not found.
        mBaseline = format.fontSize * kBitmapBaseline;
        if (mBitmap) {
            const Material* material = mBitmap->GetMaterial();
            // Without a texture nothing is drawn: ShapeOf skips the bitmap glyphs, and mFont stays
            // null as well.
            mBitmapTexture = material ? material->MainTexture() : nullptr;
        } else if ((mFont = format.dynamicFont)) {
            if (const Glyph* standard = FindGlyph(VelaText::standardChar)) {
                // Puts the middle of the standard character half a font size below the top. At
                // size 20 and pixel size 0.5, a middle 14 pixels above the baseline gives 10 + 7 =
                // 17, and 17 - 7 is 10 again.
                mBaseline = format.fontSize * 0.5f + (standard->box.y + standard->box.height * 0.5f) * format.pixelSize;
            }
            mBaseline = format.Snap({0, mBaseline}).y;
        }
    }

    void PrintLine(std::span<const TextLayout::Character> line, Vector2 origin) {
        mLineTop = origin.y;
        for (size_t i = 0; i < line.size(); ++i) {
            const TextLayout::Character& character = line[i];
            const TextMarks marks = MarksOf(character);
            const Vector2 pen{origin.x + character.x, origin.y};
            if (Shape shape = ShapeOf(character.code); !shape.IsEmpty()) {
                shape.box = {shape.box.min + pen, shape.box.max + pen};
                Stamp(shape, marks, marks.italic ? kItalicSlant : 0);
            }
            // Reaching to the next character closes gaps from spacing: with characters at 0 and 12
            // the first rule is 12 wide, even if the advance is 11.
            const float width = i + 1 < line.size() ? line[i + 1].x - character.x : character.advance;
            // Outside the shape test, so that spaces are underlined and struck through as well.
            if (marks.underline) Rule(pen, width, kUnderlineDepth, marks);
            if (marks.strike) Rule(pen, width, kStrikeDepth, marks);
        }
    }

private:
    const Glyph* FindGlyph(char32_t code) const {
        return mFont->FindGlyph(code, mFormat.RasterSize(), mFormat.fontStyle);
    }

    /// A bitmap font has no styles of its own, so the format's are drawn like markup.
    TextMarks MarksOf(const TextLayout::Character& character) const {
        TextMarks marks = character.marks;
        // A dynamic font has the style in its glyphs already, through FindGlyph, so adding it here
        // would apply it twice.
        const FontStyle style = mBitmap ? mFormat.fontStyle : FontStyle::Normal;
        marks.bold |= style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
        marks.italic |= style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
        return marks;
    }

    Shape ShapeOf(char32_t code) const {
        const auto to_box = [](Rect rect) { return Box{{rect.x, rect.y}, {rect.XMax(), rect.YMax()}}; };
        if (const BMGlyph* glyph = mBitmapTexture ? mBitmap->GetGlyph(code) : nullptr) {
            const float scale = static_cast<float>(mFormat.fontSize) / mBitmap->DefaultSize();
            const Vector2 place(glyph->x, glyph->y), size(glyph->width, glyph->height);
            // The glyph's offset counts down from the top of the line: offset 4 and height 20 span
            // -24 to -4 before scaling.
            const Vector2 corner(glyph->offsetX, -size.y - glyph->offsetY);
            const Rect uv = VelaMath::ConvertToTexCoords({place.x, place.y, size.x, size.y}, mBitmapTexture->Width(),
                                                         mBitmapTexture->Height());
            return {{corner * scale, (corner + size) * scale}, to_box(uv), glyph->fontChannel};
        }
        // Spaces and control characters are left without a picture.
        if (const Glyph* glyph = mFont && code > U' ' ? FindGlyph(code) : nullptr) {
            const Box pixels = to_box(glyph->box);
            // Glyph boxes are measured from the baseline, and this moves them to the pen at the
            // top of the line.
            const Vector2 baseline{0, -mBaseline};
            return {{pixels.min * mFormat.pixelSize + baseline, pixels.max * mFormat.pixelSize + baseline},
                    to_box(glyph->uv)};
        }
        return {};
    }

    /// A line through or under one character.
    void Rule(Vector2 pen, float width, float depth, const TextMarks& marks) {
        Shape shape = ShapeOf(kDash);
        // A font without a dash draws no rules.
        if (shape.IsEmpty()) return;
        const float thickness = shape.box.Size().y;
        // Depth is that of the rule's middle. At size 20, depth 0.5 and thickness 2 the bottom is
        // at -11 before snapping, so the rule covers 9 to 11 below the top.
        const float bottom = pen.y + mFormat.Snap({0, -mFormat.fontSize * depth - thickness * 0.5f}).y;
        shape.box = {{pen.x, bottom}, {pen.x + width, bottom + thickness}};
        // One column of the dash is stretched over the whole width, so its ends do not show at
        // every character.
        shape.uv.min.x = shape.uv.max.x = shape.uv.Center().x;
        Stamp(shape, marks, 0);
    }

    void Stamp(Shape shape, const TextMarks& marks, float slant) {
        const bool shader_bold = marks.bold && mBitmap && VelaText::boldUseShader;
        // Channel 2 with shader bold adds 25, turning a coordinate of 0.3 into 25.3. Dynamic
        // glyphs have channel 0 and no shader bold, so theirs are unchanged.
        const float code = shape.channel * kChannelStep + (shader_bold ? kBoldStep : 0);
        shape.uv.min.x += code, shape.uv.max.x += code;
        if (!marks.bold || shader_bold) return AddQuad(shape, {}, marks, slant);
        // Only sideways: level strokes stay sharp, and those of dense Chinese characters stay apart.
        for (const float step : {-1.5f, -0.5f, 0.5f, 1.5f}) AddQuad(shape, {step * kBoldOffset, 0}, marks, slant);
    }

    void AddQuad(const Shape& shape, Vector2 offset, const TextMarks& marks, float slant) {
        Color color = mPlacement.color;
        // Markup replaces the hue but keeps the text's fade: its alpha is multiplied by the
        // placement's.
        if (marks.colored) color = ToColor(marks.color) * Color{1, 1, 1, color.a};
        mGeometry.AddQuad({shape.box.min + offset, shape.box.max + offset}, shape.uv, ToColor32(color));
        // Upright text without a gradient needs no work on single corners.
        if (slant == 0 && mPlacement.gradientTop == kWhite && mPlacement.gradientBottom == kWhite) return;

        // These are the four corners that were just appended.
        for (int i = mGeometry.verts.size() - 4; i < mGeometry.verts.size(); ++i) {
            const float depth = mLineTop - mGeometry.verts[i].y;
            // Leans around the baseline: with a baseline of 16 and a slant of 0.2, a corner at
            // depth 6 moves 2 right and one at depth 18 moves 0.4 left.
            mGeometry.verts[i].x += (mBaseline - depth) * slant;
            // The gradient runs over the font size from the top of the line, not over each glyph's
            // own height.
            const Color shade = Lerp(mPlacement.gradientTop, mPlacement.gradientBottom, depth / mFormat.fontSize);
            mGeometry.cols[i] = ToColor32(color * shade);
        }
    }

    // References to the arguments of Print, so a Printer must not outlive that call.
    const TextFormat& mFormat;
    const TextPlacement& mPlacement;
    UIGeometry& mGeometry;
    const UIFont* mBitmap;
    const Texture* mBitmapTexture = nullptr;
    const Font* mFont = nullptr;
    float mBaseline = 0;  ///< Below the top of a line.
    float mLineTop = 0;
};

}  // namespace

// Bound to the config's own fields: a change on either side is seen on both.
char32_t& VelaText::standardChar = VelaTextConfig::standardChar;
std::string& VelaText::standardString = VelaTextConfig::standardString;

Vector2 TextPlacement::LineOrigin(const TextLayout& layout, const TextFormat& format, int line) const {
    // A line of 140 in a width of 200 is indented by 30 when centred. A line wider than the width
    // gets a negative indent and sticks out on the left too.
    const float indent = (width - layout.Lines()[line].width) * alignment;
    return format.Snap(origin + Vector2(indent, -line * (format.fontSize + format.spacing.y)));
}

Vector2 VelaText::CalculatePrintedSize(std::string_view text) {
    TextLayout layout;
    layout.Build(text, format);
    return layout.Size();
}

std::string VelaText::StripSymbols(std::string_view text) {
    TextLayout layout;
    // Just the character codes are read, so a default format will do and the current one plays no
    // part.
    layout.Build(text, {});
    std::u32string plain;
    for (const TextLayout::Character& character : layout.Characters()) plain += character.code;
    return ToUtf8(plain);
}

void VelaText::RequestCharacters(const TextLayout& layout) {
    if (format.bitmapFont || !format.dynamicFont || layout.Characters().empty()) return;
    // Borrowed for its memory: a request that rebuilds the texture leads back here.
    static std::string spare;
    // Moved out before use, so a nested call works on its own string and cannot change this one.
    std::string wanted = std::move(spare);
    const auto add = [&](char32_t code) { wanted += ToUtf8(std::u32string_view(&code, 1)); };
    wanted = standardString;
    // Printer looks these up even when the text does not contain them: one for the baseline, the
    // other for rules.
    add(standardChar), add(kDash);
    for (const TextLayout::Character& character : layout.Characters()) {
        if (character.code > U' ') add(character.code);
    }
    // Size and style must match those in FindGlyph, or Print will not find the glyphs.
    format.dynamicFont->RequestCharacters(wanted, format.RasterSize(), format.fontStyle);
    spare = std::move(wanted);
}

void VelaText::Print(const TextLayout& layout, const TextPlacement& placement, UIGeometry& geometry) {
    // The gradient divides by the font size.
    if (format.fontSize <= 0) return;
    Printer printer(format, placement, geometry);
    for (int i = 0; i < std::ssize(layout.Lines()); ++i) {
        const TextLayout::Line& line = layout.Lines()[i];
        printer.PrintLine(std::span(layout.Characters()).subspan(line.begin, line.end - line.begin),
                          placement.LineOrigin(layout, format, i));
    }
}

}  // namespace vyr
