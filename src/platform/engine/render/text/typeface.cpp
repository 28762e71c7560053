/*
 * Opens a font file with FreeType and turns its outlines into metrics and 8-bit coverage.
 * `Advance` and `Draw` both start with `Load`, which sets the size, then loads, checks and styles
 * one outline in the face's glyph slot. They read the slot at once, since the next load overwrites
 * it.
 */
#include "platform/engine/render/text/typeface.h"

#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/number.h"

namespace vyr {
namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

/// Outlines are measured in 64ths of a pixel.
constexpr int kPixel = 64;
/// Bold thickens the strokes by this share of the size; italic leans by about 12 degrees.
constexpr int kBoldDivisor = 28;
// In 16.16 fixed point: x shifts by 0x3666 / 0x10000, about 0.21, of y, so points on the baseline
// stay put.
constexpr FT_Matrix kItalicShear{0x10000, 0x3666, 0, 0x10000};
/// No honest glyph reaches further from its origin than this many ems.
constexpr int kMaxReach = 4;

FT_Library Library() {
    static const FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made)) throw Error("cannot start FreeType");
        return made;
    }();
    return library;
}

int AdvanceOf(const FT_GlyphSlotRec& slot) {
    return RoundToInt(static_cast<double>(slot.advance.x) / kPixel);
}

bool IsPlausible(const FT_Outline& outline, int size) {
    FT_BBox box;
    // The control box encloses all control points, so it is never smaller than the outline itself.
    FT_Outline_Get_CBox(&outline, &box);
    const FT_Pos limit = kMaxReach * size * kPixel;
    return box.xMin >= -limit && box.yMin >= -limit && box.xMax <= limit && box.yMax <= limit;
}

}  // namespace

Typeface::Typeface(Bytes file) : mFile(std::move(file)) {
    const auto* start = reinterpret_cast<const FT_Byte*>(mFile.data());
    // FreeType reads from this memory without copying it, so `mFile` must stay unchanged for as
    // long as the face lives.
    if (const FT_Error code = FT_New_Memory_Face(Library(), start, mFile.size(), 0, &mFace)) {
        throw Error("bad font file (FreeType error {0})", code);
    }
    // A destructor does not run for a constructor that throws, hence the release by hand.
    if (!FT_IS_SCALABLE(mFace) || mFace->units_per_EM == 0) {
        FT_Done_Face(mFace);
        throw Error("bad font file: it has no outlines");
    }
}

Typeface::~Typeface() {
    FT_Done_Face(mFace);
}

const std::shared_ptr<Typeface>& Typeface::Default() {
    // Never destroyed, so it can be used during shutdown. A null is kept as well: a missing file
    // is not looked for again.
    static const auto& face = *new std::shared_ptr<Typeface>([] {
        std::optional<Bytes> file = ReadFile(kDefaultFontPath);
        return file ? std::make_shared<Typeface>(std::move(*file)) : nullptr;
    }());
    return face;
}

bool Typeface::Has(char32_t character) const {
    return FT_Get_Char_Index(mFace, character) != 0;
}

bool Typeface::Load(char32_t character, int size, FontStyle style) {
    if (character < U' ') return false;
    // `mSize` starts at 0, which is no valid size, so the first load sets one. It changes only
    // after success.
    if (mSize != size && FT_Set_Pixel_Sizes(mFace, 0, size)) return false;
    mSize = size;
    // Unhinted, since text is scaled with the screen and seldom lands on whole pixels.
    if (FT_Load_Char(mFace, character, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return false;
    FT_GlyphSlotRec& slot = *mFace->glyph;
    // Checked before rendering, so that a damaged outline cannot demand a huge bitmap.
    if (slot.format != FT_GLYPH_FORMAT_OUTLINE || !IsPlausible(slot.outline, size)) return false;

    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) {
        // At size 28 this is 64 units, one pixel: strokes widen by one pixel across and half a
        // pixel upwards, and the advance grows by one.
        const FT_Pos strength = size * kPixel / kBoldDivisor;
        FT_Outline_EmboldenXY(&slot.outline, strength, strength / 2);
        slot.advance.x += strength;
    }
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) {
        FT_Outline_Transform(&slot.outline, &kItalicShear);
    }
    return true;
}

int Typeface::Advance(char32_t character, int size, FontStyle style) {
    return Load(character, size, style) ? AdvanceOf(*mFace->glyph) : 0;
}

Typeface::Drawn Typeface::Draw(char32_t character, int size, FontStyle style) {
    Drawn drawn;
    if (!Load(character, size, style)) return drawn;
    FT_GlyphSlotRec& slot = *mFace->glyph;
    drawn.glyph.advance = AdvanceOf(slot);
    // The advance is already set, so a space keeps its width though it has no coverage.
    if (FT_Render_Glyph(&slot, FT_RENDER_MODE_NORMAL) || slot.bitmap.width == 0 || slot.bitmap.rows == 0) return drawn;

    const int width = slot.bitmap.width, height = slot.bitmap.rows;
    // `bitmap_top` counts from the baseline up to the top row: with 10 and 13 rows the box starts
    // at -3.
    drawn.glyph.box = {static_cast<float>(slot.bitmap_left), static_cast<float>(slot.bitmap_top - height),
                       static_cast<float>(width), static_cast<float>(height)};
    drawn.coverage = Image(width, height, TextureFormat::Alpha8);
    for (int row = 0; row < height; ++row) {
        // FreeType's bitmap has its top row first, an `Image` its bottom row. The pitch may exceed
        // the width, so rows go one by one.
        std::memcpy(drawn.coverage.Row(height - 1 - row), slot.bitmap.buffer + row * slot.bitmap.pitch, width);
    }
    return drawn;
}

int Typeface::Ascent(int size) const {
    // From font units to pixels: 1900 of 2048 units at size 16 give 14.8, rounded to 15.
    return RoundToInt(static_cast<double>(mFace->ascender) * size / mFace->units_per_EM);
}

int Typeface::LineHeight(int size) const {
    return RoundToInt(static_cast<double>(mFace->height) * size / mFace->units_per_EM);
}

}  // namespace vyr
