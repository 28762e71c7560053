#pragma once

#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"
#include "platform/engine/render/text/font.h"

namespace vyr {

class UIFont;

enum class TextAlignment {
    Automatic,  ///< A label goes by its pivot.
    Left,
    Center,
    Right,
};

/// How text is set. Lengths are UI units.
struct TextFormat {
    static constexpr float kUnlimited = 1e9f;

    // The bitmap font wins when both are set.
    Handle<Font> dynamicFont;
    Handle<UIFont> bitmapFont;
    /// Also the height of a line.
    int fontSize = 16;
    FontStyle fontStyle = FontStyle::Normal;
    /// Units to a screen pixel. A dynamic font is drawn at the size that the screen shows, on whole pixels.
    float pixelSize = 1;
    Vector2 spacing;
    /// Lines wrap at the width; those that would pass the height are left out, but never the first.
    Vector2 region{kUnlimited};
    /// 0 is any number.
    int maxLines = 0;
    /// Whether markup is read.
    bool encoding = true;

    /// The size at which a dynamic font's glyphs are drawn.
    int RasterSize() const;
    /// The nearest offset of whole screen pixels.
    Vector2 Snap(Vector2 offset) const;
    /// How far the pen moves for a character; 0 for one that a bitmap font lacks. `previous` may be 0.
    float Advance(char32_t character, char32_t previous = 0) const;
};

/// What markup has switched on at a character.
struct TextMarks {
    /// "rrggbb" or "rrggbbaa".
    static std::optional<Color32> ParseColor(std::string_view digits);

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool colored = false;
    Color32 color{255, 255, 255, 255};
};

/// A text broken into lines. Markup is `[b] [i] [u] [s]`, each ended as in `[/b]`, and `[rrggbb]` or `[rrggbbaa]`,
/// ended by `[-]`. Lines break at blanks and between Chinese characters, and inside a word only when it fills one.
class TextLayout {
public:
    struct Character {
        char32_t code = 0;
        /// Its first byte in the text.
        int offset = 0;
        /// From the start of its line.
        float x = 0;
        float advance = 0;
        TextMarks marks;
    };
    /// A range of `Characters`. The line break, or the blanks at which it was wrapped, lie between two lines.
    struct Line {
        int begin = 0;
        int end = 0;
        float width = 0;
    };

    /// Reuses its memory.
    void Build(std::string_view text, const TextFormat& format);

    const std::vector<Character>& Characters() const { return mCharacters; }
    /// At least one after `Build`.
    const std::vector<Line>& Lines() const { return mLines; }
    /// The widest line, and the height of all.
    Vector2 Size() const { return mSize; }
    /// Whether nothing was left out and nothing juts out of the region.
    bool Fits() const { return mFits; }

private:
    void ReadCharacters(std::string_view text, const TextFormat& format);
    /// Adds the line that starts at `begin`, and gives the start of the next; past the end when there is none.
    int BreakLine(int begin, const TextFormat& format);

    std::vector<Character> mCharacters;
    std::vector<Line> mLines;
    Vector2 mSize;
    bool mFits = true;
};

}  // namespace vyr
