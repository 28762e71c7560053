#pragma once

#include <string>

#include "ui/toolkit/text/text_layout.h"

namespace vyr {

struct UIGeometry;

/// Where a laid-out text is printed, and in which colours.
struct TextPlacement {
    /// The top left corner of the first line.
    Vector2 origin;
    /// Lines are aligned within this width.
    float width = 0;
    /// From 0 for the left to 1 for the right.
    float alignment = 0;
    Color color = kWhite;
    // Multiply the colour at the top and at the bottom of each line.
    Color gradientTop = kWhite;
    Color gradientBottom = kWhite;

    /// The top left corner of a line's first character.
    Vector2 LineOrigin(const TextLayout& layout, const TextFormat& format, int line) const;
};

/// Measures and prints text in the current `format`.
class VelaText {
public:
    /// Set it, or have a label do so with `UpdateVelaText`, before each use.
    static inline TextFormat format;
    /// A bitmap font's bold characters are drawn once and thickened by its shader, instead of four times.
    static inline bool boldUseShader = false;
    /// The character that a dynamic font's lines are centred on.
    static char32_t& standardChar;
    /// Requested from the font before that character is measured.
    static std::string& standardString;

    /// 0 when the bitmap font lacks the character. `previous` may be 0.
    static float GetGlyphWidth(char32_t character, char32_t previous = 0) {
        return format.Advance(character, previous);
    }
    static Vector2 CalculatePrintedSize(std::string_view text);
    /// The text without its markup.
    static std::string StripSymbols(std::string_view text);

    /// Puts what `Print` needs into the dynamic font's texture, which may be rebuilt for it.
    static void RequestCharacters(const TextLayout& layout);
    /// Adds the quads of a layout that was built in the current format.
    static void Print(const TextLayout& layout, const TextPlacement& placement, UIGeometry& geometry);
};

}  // namespace vyr
