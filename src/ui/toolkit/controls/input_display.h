#pragma once

#include <string>
#include <vector>

#include "platform/engine/object/handle.h"
#include "ui/toolkit/core/vela_math.h"

namespace vyr {

class UILabel;
class UITexture;

/// Shows the text of an input field in its label: the part around the caret that fits, with the caret and the
/// selection as widgets below the label. Positions count code points.
class InputDisplay {
public:
    UILabel* Label() const;
    /// Takes over `label`, whose present colour is that of the placeholder.
    void Bind(UILabel& label, bool multi_line);

    void ShowPlaceholder(const std::string& text);
    void ShowText(std::u32string text, size_t caret, Color color);

    // Both follow `ShowText`.
    void ShowCaret(size_t position, Color color);
    void ShowSelection(size_t start, size_t end, Color color);
    void HideMarks();
    /// To be called in each frame.
    void Blink();

    /// The position nearest to a point of the screen. Beyond the label's sides it is one further, so that a drag
    /// scrolls.
    size_t PositionAt(Vector2 screen_point) const;
    /// The position that many lines below another, or above it.
    size_t PositionBelow(size_t position, int lines) const;

private:
    /// The lowest position from which the text up to `end` fits the label.
    size_t EarliestStart(size_t end) const;
    Box CaretBox(size_t position) const;
    size_t PositionAtLocal(Vector2 point) const;
    /// Covers each box with a plain widget.
    void Mark(const std::vector<Box>& boxes, Color color);

    Handle<UILabel> mLabel;
    Color mPlaceholderColor;
    std::u32string mText;
    /// The first character that the label has.
    size_t mFirst = 0;
    std::vector<Handle<UITexture>> mMarks;
    /// Negative while no caret is shown.
    float mCaretSince = -1;
    Color mCaretColor;
};

}  // namespace vyr
