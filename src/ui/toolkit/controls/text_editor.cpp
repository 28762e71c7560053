/*
 * Holds the text between two ends, caret and anchor, which are equal when nothing is selected.
 * Edits erase the selection first and leave both ends together.
 */
#include "ui/toolkit/controls/text_editor.h"

namespace vyr {

void TextEditor::MoveTo(size_t position, bool extend) {
    mCaret = std::min(position, mText.size());
    if (!extend) mAnchor = mCaret;
}

void TextEditor::Step(bool forward, bool extend) {
    if (HasSelection() && !extend) return MoveTo(forward ? SelectionEnd() : SelectionStart(), false);
    // At 0 a step back stays put; past the end `MoveTo` clamps.
    MoveTo(forward ? mCaret + 1 : mCaret - (mCaret > 0), extend);
}

void TextEditor::SelectAll() {
    mAnchor = 0;
    mCaret = mText.size();
}

void TextEditor::Insert(std::u32string_view characters, const Filter& filter) {
    EraseSelection();
    for (const char32_t character : characters) {
        // The filter sees the text as grown so far, so limits hold within one paste.
        if (filter(mText, mCaret, character)) mText.insert(mCaret++, 1, character);
    }
    mAnchor = mCaret;
}

void TextEditor::Erase(bool forward) {
    if (!HasSelection()) Step(forward, true);
    EraseSelection();
}

void TextEditor::EraseSelection() {
    mText.erase(SelectionStart(), SelectionEnd() - SelectionStart());
    mCaret = mAnchor = SelectionStart();
}

}  // namespace vyr
