/*
 * Joins a `TextEditor`, which holds the value, to an `InputDisplay`, which draws it. Typed text,
 * keys, touches, the clipboard and `SetValue` all change the editor inside `Edit`, which redraws
 * and then reports a changed text once. `UICamera` decides which object is selected, and its
 * `OnSelect` message starts and ends editing. While editing, `OnLateUpdate` polls for typed text
 * and for the input method's composition, which is drawn at the caret but is not part of the
 * value.
 */
#include "ui/toolkit/controls/ui_input.h"

#include "platform/base/text.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/host/engine3d_helper.h"
#include "ui/toolkit/events/keys.h"
#include "ui/toolkit/events/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

constexpr char32_t kPasswordMask = U'*';

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool KeepsNumber(std::u32string_view text, size_t position, char32_t character, bool with_fraction) {
    // Nothing may go before a leading minus: in "-12" a 5 is refused at 0 but accepted at 1,
    // giving "-512".
    if (position == 0 && text.starts_with(U'-')) return false;
    if (character == U'-') return position == 0;
    if (character == U'.') return with_fraction && text.find(U'.') == std::u32string_view::npos;
    return IsDigit(character);
}

}  // namespace

VYR_DESCRIBE(UIInput) {
    type.Field("label", &UIInput::label)
        .Field("inputType", &UIInput::inputType)
        .Field("validation", &UIInput::validation)
        .Field("characterLimit", &UIInput::characterLimit)
        .Field("multiLine", &UIInput::multiLine)
        .Field("activeTextColor", &UIInput::activeTextColor)
        .Field("caretColor", &UIInput::caretColor)
        .Field("selectionColor", &UIInput::selectionColor)
        .Field("defaultText", &UIInput::mDefaultText)
        .Property("value", &UIInput::GetValue, &UIInput::SetValue)
        .Field("onSubmit", &UIInput::onSubmit)
        .Field("onChange", &UIInput::onChange)
        .Message("OnSelect", &UIInput::OnSelect)
        .Message("OnPress", &UIInput::OnPress)
        .Message("OnDrag", &UIInput::OnDrag)
        .Message("OnKey", &UIInput::OnKey)
        .Message("OnSubmit", &UIInput::OnSubmit);
}

std::string UIInput::GetValue() const {
    return ToUtf8(mEditor.Text());
}

void UIInput::SetValue(const std::string& value) {
    // Setting the present value again neither moves the caret nor calls `onChange`.
    if (value == GetValue()) return;
    Edit([&] {
        mEditor.SelectAll();
        // Goes through the same filter as typing, so an integer field given "1a2" holds "12".
        Insert(value);
    });
}

void UIInput::SetDefaultText(std::string text) {
    mDefaultText = std::move(text);
    Show();
}

void UIInput::SetIsSelected(bool selected) {
    if (selected) {
        UICamera::SetSelectedObject(&GetSceneObject());
    } else if (UICamera::SelectedObject() == &GetSceneObject()) {
        UICamera::SetSelectedObject(nullptr);
    }
}

void UIInput::SetCursorPosition(int position) {
    // The clamp comes before the conversion to an unsigned position, where -1 would turn into a
    // huge number and land at the end.
    Edit([&] { mEditor.MoveTo(std::max(position, 0), false); });
}

void UIInput::Submit() {
    onSubmit.Execute();
}

bool UIInput::Accepts(std::u32string_view text, size_t position, char32_t character) const {
    // A limit of 0 or less means none.
    if (characterLimit > 0 && std::ssize(text) >= characterLimit) return false;
    switch (validation) {
        case Validation::Integer:
        case Validation::Float: return KeepsNumber(text, position, character, validation == Validation::Float);
        case Validation::Alphanumeric: return IsDigit(character) || IsLetter(character);
        // Without a special validation, control characters are dropped, and a line break passes
        // only in a multi-line field.
        default: return character == U'\n' ? multiLine : character >= U' ' && character != U'\x7f';
    }
}

void UIInput::Insert(std::string_view text) {
    mEditor.Insert(ToUtf32(text), std::bind_front(&UIInput::Accepts, this));
}

void UIInput::Edit(const std::function<void()>& change) {
    const std::u32string before = mEditor.Text();
    change();
    Show();
    // Comparing whole texts makes a replacement one change and a caret move none. It runs last, so
    // handlers find the display up to date.
    if (HasStarted() && mEditor.Text() != before) onChange.Execute();
}

void UIInput::Show() {
    if (!HasStarted() || !label) return;
    // A label gets its font when it starts.
    mShowAgain = !label->HasStarted();
    std::u32string text = mEditor.Text();
    const std::u32string composition = ToUtf32(mComposition);
    text.insert(mEditor.Caret(), composition);
    // Masks one for one after the composition is in, so the editor's positions still fit the
    // masked text.
    if (inputType == InputType::Password) text.assign(text.size(), kPasswordMask);

    // The label's own text serves as the placeholder if none was given, so it must be read before
    // the display overwrites it.
    if (mDisplay.Label() != label) {
        // The label of a cloned field shows the value already.
        if (mDefaultText.empty() && label->Text() != ToUtf8(text)) mDefaultText = label->Text();
        mDisplay.Bind(*label, multiLine);
    }
    // A field that is not being edited shows its beginning, hence the caret of 0.
    if (!mEditing) {
        mDisplay.HideMarks();
        return text.empty() ? mDisplay.ShowPlaceholder(mDefaultText) : mDisplay.ShowText(text, 0, activeTextColor);
    }
    // The caret is drawn behind the composition: with the editor's caret at 3 and two characters
    // composed it stands at 5, and 3 to 5 is marked.
    const size_t caret = mEditor.Caret() + composition.size();
    mDisplay.ShowText(std::move(text), caret, activeTextColor);
    if (!composition.empty()) {
        mDisplay.ShowSelection(mEditor.Caret(), caret, selectionColor);
    } else if (mEditor.HasSelection()) {
        mDisplay.ShowSelection(mEditor.SelectionStart(), mEditor.SelectionEnd(), selectionColor);
    } else {
        mDisplay.ShowCaret(caret, caretColor);
    }
}

void UIInput::OnStart() {
    if (!label) label = GetSceneObject().GetComponentInChildren<UILabel>();
    Show();
}

void UIInput::OnLateUpdate() {
    // Catches up when the label had not started at the last `Show`, when `label` was replaced, and
    // after the field was disabled.
    if (label && (mShowAgain || mDisplay.Label() != label)) Show();
    if (!mEditing) return;
    if (!Input::TypedText().empty() || Input::Composition() != mComposition) {
        // Stored before `Edit`, because `Show` reads it. Comparing with the last one also notices
        // a composition that has ended, which must vanish from the label.
        mComposition = Input::Composition();
        Edit([this] {
            if (!Input::TypedText().empty()) Insert(Input::TypedText());
        });
    }
    mDisplay.Blink();
}

void UIInput::OnDisable() {
    if (!mEditing) return;
    // Cleared before the deselection below, so that an `OnSelect` caused by it finds nothing to
    // do.
    mEditing = false;
    mComposition.clear();
    Input::SetWantsText(false);
    // The label may be on its way out too, so it is only brought up to date when the field runs again.
    mDisplay.HideMarks();
    mShowAgain = true;
    SetIsSelected(false);
}

void UIInput::OnSelect(bool selected) {
    // A message that repeats the present state is ignored, so it does not move the caret.
    if (!IsRunning() || selected == mEditing) return;
    mEditing = selected;
    mComposition.clear();
    Input::SetWantsText(selected);
    // Both starting and ending put the caret at the end and drop the selection; `Edit` redraws for
    // the new mode.
    Edit([this] { mEditor.MoveTo(mEditor.Text().size(), false); });
}

void UIInput::MoveToTouch(bool extend) {
    // During a composition the label holds characters that the editor lacks, so positions read
    // from it would not fit the editor's text.
    if (!mEditing || !mDisplay.Label() || !mComposition.empty()) return;
    Edit([&] { mEditor.MoveTo(mDisplay.PositionAt(UICamera::LastEventPosition()), extend); });
}

void UIInput::OnPress(bool is_pressed) {
    if (is_pressed) MoveToTouch(ShiftHeld());
}

void UIInput::OnDrag() {
    // Extends from the anchor that the press left, so a drag selects from where it began.
    MoveToTouch(true);
}

void UIInput::OnKey(KeyCode key) {
    // The input method has the keys while it composes.
    if (!mEditing || !mComposition.empty()) return;
    // Keys without an effect pass through here too; they only redraw, as `onChange` needs a
    // changed text.
    Edit([&] {
        if (ControlHeld()) return OnShortcut(key);
        switch (key) {
            case KeyCode::Backspace:
            case KeyCode::Delete: return mEditor.Erase(key == KeyCode::Delete);
            case KeyCode::Left:
            case KeyCode::Right: return mEditor.Step(key == KeyCode::Right, ShiftHeld());
            case KeyCode::Home:
            case KeyCode::End: return mEditor.MoveTo(key == KeyCode::End ? mEditor.Text().size() : 0, ShiftHeld());
            case KeyCode::Up:
            case KeyCode::Down:
                if (!multiLine || !mDisplay.Label()) return;
                // Up and down are measured on the laid-out lines, so wrapped lines count as well.
                return mEditor.MoveTo(mDisplay.PositionBelow(mEditor.Caret(), key == KeyCode::Down ? 1 : -1),
                                      ShiftHeld());
            default:
                // Enter without Shift inserts nothing here.
                if (IsEnter(key) && ShiftHeld() && multiLine) Insert("\n");
        }
    });
}

void UIInput::OnShortcut(KeyCode key) {
    if (key == KeyCode::A) {
        mEditor.SelectAll();
    } else if (key == KeyCode::V) {
        // Pasted text is filtered character by character, so a single-line field loses the line
        // breaks.
        if (const HostText pasted = Engine3DHelper::getTextFormClipBoard()) Insert(*pasted);
    } else if ((key == KeyCode::C || key == KeyCode::X) && mEditor.HasSelection() && inputType != InputType::Password) {
        Engine3DHelper::copyToClipBoard(ToUtf8(mEditor.Selection()));
        // The condition above ensures a selection, so this removes exactly what was copied.
        if (key == KeyCode::X) mEditor.Erase(true);
    }
}

void UIInput::OnSubmit() {
    if (!mEditing || !mComposition.empty()) return;
    // First, so that a handler can select the field again.
    SetIsSelected(false);
    // Deselecting can run other code, so the field may be gone by now.
    if (IsAlive()) Submit();
}

}  // namespace vyr
