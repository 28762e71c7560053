/*
 * Gives the label only the part of the text that starts at `mFirst`, and converts between
 * positions in the whole text and places in the label. `ShowText` chooses `mFirst` and fills the
 * label; carets, selections and hit tests are all measured against that result, so they must come
 * after it. Code points are counted outside and UTF-8 bytes in the label's calls, with the
 * conversion done here. Caret and selection share one set of mark widgets, so showing one replaces
 * the other.
 */
#include "ui/toolkit/controls/input_display.h"

#include <algorithm>
#include <ranges>

#include "platform/base/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

constexpr float kCaretWidth = 2;
constexpr float kBlinkSeconds = 1;

}  // namespace

UILabel* InputDisplay::Label() const {
    return mLabel;
}

void InputDisplay::Bind(UILabel& label, bool multi_line) {
    // Comes first because the marks are children of the label that is being left.
    HideMarks();
    mLabel = &label;
    // Read before any text is shown, since `ShowText` recolours the label.
    mPlaceholderColor = label.GetColor();
    label.SetSupportEncoding(false);
    if (!multi_line) label.SetMaxLineCount(1);
    // `EarliestStart` scrolls only a clamped label, so a shrinking one is switched over.
    if (label.OverflowMethod() == UILabel::Overflow::ShrinkContent)
        label.SetOverflowMethod(UILabel::Overflow::ClampContent);
}

void InputDisplay::ShowPlaceholder(const std::string& text) {
    ShowText(ToUtf32(text), 0, mPlaceholderColor);
}

void InputDisplay::ShowText(std::u32string text, size_t caret, Color color) {
    // Stored before the start is chosen, because `EarliestStart` measures `mText`.
    mText = std::move(text);
    // It scrolls no further than the caret needs, and leaves no room at the end that earlier text could fill.
    mFirst = std::min({mFirst, caret, EarliestStart(mText.size())});
    // With equal characters of which four fit, ten in the text and the caret moving from 0 to 8,
    // the line above keeps 0 and this one raises it to 4. Going back to 2 then gives 2, so the
    // view moves only as far as it must.
    mFirst = std::max(mFirst, EarliestStart(caret));
    mLabel->SetText(ToUtf8(mText.substr(mFirst)));
    mLabel->SetColor(color);
}

// Measures by putting trial texts into the label, so its caller has to set the real text
// afterwards.
size_t InputDisplay::EarliestStart(size_t end) const {
    if (mLabel->OverflowMethod() != UILabel::Overflow::ClampContent) return 0;
    const auto overflows = [&](size_t start) {
        mLabel->SetText(ToUtf8(mText.substr(start, end - start)));
        // Not `Fits`: a label that is lower than its font shows its first line all the same.
        const auto& lines = mLabel->Layout().Lines();
        return !lines.empty() && lines.back().end < std::ssize(mLabel->Layout().Characters());
    };
    if (!overflows(0)) return 0;
    // A binary search, which works because dropping characters from the front can only help the
    // rest to fit. If not even the last character fits, the result is `end`.
    return *std::ranges::partition_point(std::views::iota(size_t{0}, end), overflows);
}

// A position before `mFirst` gets the box of the first character shown.
Box InputDisplay::CaretBox(size_t position) const {
    const size_t shown = std::max(position, mFirst) - mFirst;
    return mLabel->CaretBox(static_cast<int>(ToUtf8(mText.substr(mFirst, shown)).size()));
}

size_t InputDisplay::PositionAtLocal(Vector2 point) const {
    return mFirst + ToUtf32(mLabel->Text().substr(0, mLabel->OffsetAt(point))).size();
}

size_t InputDisplay::PositionAt(Vector2 screen_point) const {
    const auto point = UICamera::ScreenToLocal(screen_point, mLabel->GetTransform());
    // Without a point on the label's plane the end of the text is taken.
    if (!point) return mText.size();
    const size_t position = PositionAtLocal(*point);
    if (mLabel->MultiLine()) return position;
    const Box box = mLabel->LocalBox();
    // May be one past the end of the text; `TextEditor::MoveTo` clamps it.
    return position + (point->x > box.max.x) - (point->x < box.min.x && position > 0);
}

size_t InputDisplay::PositionBelow(size_t position, int lines) const {
    const Box caret = CaretBox(position);
    // Local y points up, so a positive `lines` subtracts.
    return PositionAtLocal(caret.Center() - Vector2(0, lines * (caret.Size().y + mLabel->SpacingY())));
}

void InputDisplay::ShowCaret(size_t position, Color color) {
    const Box caret = CaretBox(position);
    Mark({Box::Around(caret.Center(), {kCaretWidth, caret.Size().y})}, color);
    // Set after `Mark`, which resets it. Each call restarts the blink, so a caret that has just
    // moved is lit.
    mCaretSince = Time::UnscaledTime();
    mCaretColor = color;
}

void InputDisplay::ShowSelection(size_t start, size_t end, Color color) {
    std::vector<Box> lines;
    const TextLayout& layout = mLabel->Layout();
    for (const TextLayout::Line& line : layout.Lines()) {
        // Line ranges count from `mFirst`. If that is 4, a line of 0 to 5 holds positions 4 to 9,
        // and a selection of 6 to 20 covers 6 to 9 of it.
        const size_t first = std::max(start, mFirst + line.begin);
        const size_t last = std::min(end, mFirst + line.end);
        if (first >= last) continue;
        const TextLayout::Character& final = layout.Characters()[last - mFirst - 1];
        Box box = CaretBox(first);
        // The caret's box supplies height and left edge; the right edge moves by the distance from
        // the first character's start to the last one's end.
        box.max.x += final.x + final.advance - layout.Characters()[first - mFirst].x;
        lines.push_back(box);
    }
    Mark(lines, color);
}

void InputDisplay::HideMarks() {
    Mark({}, {});
}

void InputDisplay::Mark(const std::vector<Box>& boxes, Color color) {
    mCaretSince = -1;
    for (; mMarks.size() > boxes.size(); mMarks.pop_back()) {
        if (mMarks.back()) Destroy(&mMarks.back()->GetSceneObject());
    }
    mMarks.resize(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        Handle<UITexture>& mark = mMarks[i];
        // Empty for a new entry, and also when the widget was destroyed along with its parent.
        if (!mark) {
            mark = CreateUiObject("Input Mark", &mLabel->GetSceneObject()).AddComponent<UITexture>();
            mark->SetMainTexture(&Texture2D::White());
        }
        mark->SetDepth(mLabel->Depth() + 1);
        mark->SetColor(color);
        mark->SetDimensions(std::lround(boxes[i].Size().x), std::lround(boxes[i].Size().y));
        mark->GetTransform().SetLocalPosition({boxes[i].Center(), 0});
    }
}

void InputDisplay::Blink() {
    // A caret time of 0 or more means that `ShowCaret` made a mark, so `front` is valid once the
    // first test has passed.
    if (mCaretSince < 0 || !mMarks.front()) return;
    // Lit in the first half of each period: 1.7 seconds after the caret was shown the remainder is
    // 0.7, so it is dark.
    const bool lit = Repeat(Time::UnscaledTime() - mCaretSince, kBlinkSeconds) < kBlinkSeconds / 2;
    mMarks.front()->SetAlpha(lit ? mCaretColor.a : 0);
}

}  // namespace vyr
