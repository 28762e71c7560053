#pragma once

#include <functional>
#include <string>

namespace vyr {

/// A text with a caret and a selection. Positions count code points.
class TextEditor {
public:
    /// Whether `character` may go in at `position` of `text`.
    using Filter = std::function<bool(std::u32string_view text, size_t position, char32_t character)>;

    const std::u32string& Text() const { return mText; }
    size_t Caret() const { return mCaret; }
    size_t SelectionStart() const { return std::min(mCaret, mAnchor); }
    size_t SelectionEnd() const { return std::max(mCaret, mAnchor); }
    bool HasSelection() const { return mCaret != mAnchor; }
    std::u32string Selection() const { return mText.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }

    /// With `extend` the selection grows to there; without, it ends. `position` is clamped.
    void MoveTo(size_t position, bool extend);
    /// By one character. Without `extend` it only goes to that side of a selection.
    void Step(bool forward, bool extend);
    void SelectAll();

    /// Replaces the selection with the characters that pass the filter.
    void Insert(std::u32string_view characters, const Filter& filter);
    /// Removes the selection, or without one the character after or before the caret.
    void Erase(bool forward);

private:
    void EraseSelection();

    std::u32string mText;
    size_t mCaret = 0;
    /// The selection's other end.
    size_t mAnchor = 0;
};

}  // namespace vyr
