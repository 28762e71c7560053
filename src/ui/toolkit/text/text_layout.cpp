/*
 * Turns a text with markup into measured characters and cuts them into lines. Build first reads
 * the whole text, taking tags out and storing what they switched on with each character, and then
 * asks BreakLine for one line after another until the text or the room ends. Each advance is
 * worked out once, by TextFormat, before any line is cut. A character's x is set only while its
 * line is made, so it means something only for characters inside a line.
 */
#include "ui/toolkit/text/text_layout.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include <glm/common.hpp>

#include "platform/base/number.h"
#include "ui/toolkit/text/ui_font.h"

namespace vyr {
namespace {

/// Forgives the rounding of widths that were measured to fit exactly.
constexpr float kSlack = 0.02f;
constexpr std::u32string_view kNeverFirst = U",.!?:;)]}%，。、！？：；）】》」』”’…％";
constexpr std::u32string_view kNeverLast = U"([{（【《「『“‘";

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

/// Chinese and Japanese are written without blanks, and may be broken anywhere.
bool IsWide(char32_t code) {
    // The last range has no upper end, so emoji break like ideographs. Korean syllables lie
    // outside all three and wrap at blanks.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFFEF) || code >= 0x1F000;
}

// The order of the tests matters. No break comes before a blank, so a run of blanks stays whole
// and the break falls after its last one. The forbidden pairs are tested before the wide
// characters, which would otherwise let a line start with a full stop.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
    return IsWide(before) || IsWide(after) || before == U'-';
}

/// Follows the markup through a text.
class MarkupReader {
public:
    /// Takes a tag off the front of `text`. Anything else in brackets is ordinary text.
    bool Read(std::string_view& text) {
        constexpr size_t kLongestTag = sizeof("[rrggbbaa]") - 1;
        // The closing bracket is looked for in the first 10 bytes only, so a bracket that is never
        // closed stays ordinary text without a search through the rest.
        const size_t end = text.starts_with('[') ? text.substr(0, kLongestTag).find(']') : text.npos;
        if (end == text.npos || !Apply(text.substr(1, end - 1))) return false;
        text.remove_prefix(end + 1);
        return true;
    }

    TextMarks marks;

private:
    bool Apply(std::string_view tag) {
        // Colours nest: in "[ff0000]a[00ff00]b[-]c" the c is red again. A "[-]" with no colour
        // open does nothing, but is still taken out of the text.
        if (const auto color = TextMarks::ParseColor(tag); color || tag == "-") {
            if (color) mColors.push_back(*color);
            if (!color && !mColors.empty()) mColors.pop_back();
            marks.colored = !mColors.empty();
            if (marks.colored) marks.color = mColors.back();
            return true;
        }
        const bool opens = !tag.starts_with('/');
        const std::string_view name = tag.substr(opens ? 0 : 1);
        static constexpr std::pair<std::string_view, bool TextMarks::*> kSwitches[] = {{"b", &TextMarks::bold},
                                                                                       {"i", &TextMarks::italic},
                                                                                       {"u", &TextMarks::underline},
                                                                                       {"s", &TextMarks::strike}};
        for (const auto& [letter, mark] : kSwitches) {
            if (name != letter) continue;
            // Unlike colours, these do not nest: one "[/b]" ends any number of "[b]".
            marks.*mark = opens;
            return true;
        }
        return false;
    }

    std::vector<Color32> mColors;
};

}  // namespace

std::optional<Color32> TextMarks::ParseColor(std::string_view digits) {
    uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    // Comparing with the end rejects digits that are only partly hexadecimal, such as "12345g".
    // Eight digits just fill the 32 bits, so the value cannot overflow.
    if ((digits.size() != 6 && digits.size() != 8) || std::from_chars(digits.data(), end, value, 16).ptr != end)
        return {};
    // Six digits are opaque: "ff8000" becomes 0xff8000ff.
    if (digits.size() == 6) value = value << 8 | 0xFF;
    const auto byte = [&](int shift) { return static_cast<uint8_t>(value >> shift); };
    return Color32{byte(24), byte(16), byte(8), byte(0)};
}

int TextFormat::RasterSize() const {
    // A font size of 20 at 0.5 units to a pixel is drawn at 40. Advance multiplies by pixelSize to
    // get back to units.
    return Clamp(RoundToInt(fontSize / pixelSize), 1, Font::kMaxSize);
}

Vector2 TextFormat::Snap(Vector2 offset) const {
    return glm::round(offset / pixelSize) * pixelSize;
}

float TextFormat::Advance(char32_t character, char32_t previous) const {
    if (const UIFont* font = bitmapFont) {
        const BMGlyph* glyph = font->GetGlyph(character);
        if (!glyph) return 0;
        // An advance of 10 with a kerning of -1, at size 32 in a font of size 16, gives 18.
        return (static_cast<float>(glyph->advance) + glyph->GetKerning(previous)) * fontSize / font->DefaultSize();
    }
    if (character == U'\t') character = U' ';
    return dynamicFont && character >= U' ' ? dynamicFont->Advance(character, RasterSize(), fontStyle) * pixelSize : 0;
}

void TextLayout::Build(std::string_view text, const TextFormat& format) {
    ReadCharacters(text, format);
    mLines.clear();
    mSize = {};
    mFits = true;
    // The end itself counts as a start, so an empty text still gets one line, and "a\n" gets a
    // second, empty one. BreakLine ends the loop by giving a position beyond it.
    for (int begin = 0; begin <= std::ssize(mCharacters);) {
        // Spacing lies only between lines: three lines of 16 with a spacing of 4 are 56 high.
        const float height = (mLines.size() + 1.0f) * (format.fontSize + format.spacing.y) - format.spacing.y;
        const bool is_too_high = height > format.region.y + kSlack;
        if (is_too_high || (format.maxLines > 0 && std::ssize(mLines) == format.maxLines)) {
            mFits = false;
            if (!mLines.empty()) break;
        }
        begin = BreakLine(begin, format);
        mSize = {std::max(mSize.x, mLines.back().width), height};
    }
    // Width needs its own test, because a line takes at least one character even if that is wider
    // than the region.
    mFits &= mSize.x <= format.region.x + kSlack;
}

void TextLayout::ReadCharacters(std::string_view text, const TextFormat& format) {
    mCharacters.clear();
    MarkupReader markup;
    char32_t previous = 0;
    for (std::string_view rest = text; !rest.empty();) {
        if (format.encoding && markup.Read(rest)) continue;
        const int offset = static_cast<int>(text.size() - rest.size());
        const char32_t code = PopCharacter(rest);
        // Tags never become the previous character, so a pair is kerned across them.
        mCharacters.push_back({code, offset, 0, format.Advance(code, std::exchange(previous, code)), markup.marks});
    }
}

int TextLayout::BreakLine(int begin, const TextFormat& format) {
    const int count = static_cast<int>(mCharacters.size());
    const auto add_line = [&](int end) {
        const float width = end > begin ? mCharacters[end - 1].x + mCharacters[end - 1].advance : 0;
        mLines.push_back({begin, end, width});
    };
    // A last line is filled up: there is no next one for a whole word to go to.
    const bool is_last = std::ssize(mLines) + 1 == format.maxLines;

    float pen = 0;
    int last_break = begin;
    for (int i = begin; i < count; ++i) {
        Character& character = mCharacters[i];
        if (character.code == U'\n') return add_line(i), i + 1;
        if (i > begin && MayBreakBetween(mCharacters[i - 1].code, character.code)) last_break = i;
        // The first character of a line is exempt, so each call moves on even when the region has
        // no width.
        if (i > begin && pen + character.advance > format.region.x + kSlack) {
            // With room for 8 characters of equal width, "hello world" overflows at the r (8),
            // goes back to the w (6), drops the blank and ends its line at 5. If the overflowing
            // character is itself a blank, the word before it fits and stays.
            const bool at_word = last_break > begin && !is_last && !IsBlank(character.code);
            int end = at_word ? last_break : i, next = end;
            while (end > begin && IsBlank(mCharacters[end - 1].code)) --end;
            while (next < count && IsBlank(mCharacters[next].code)) ++next;
            add_line(end);
            // A line break right after the dropped blanks is used up here, or it would add an
            // empty line.
            return next == count || mCharacters[next].code == U'\n' ? next + 1 : next;
        }
        character.x = pen;
        // The spacing after the last character is not part of the line's width, which add_line
        // takes from x and advance.
        if (character.advance != 0) pen += character.advance + format.spacing.x;
    }
    add_line(count);
    return count + 1;
}

}  // namespace vyr
