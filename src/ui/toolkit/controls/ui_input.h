#pragma once

#include "platform/base/math.h"
#include "platform/engine/input/key_code.h"
#include "ui/toolkit/controls/input_display.h"
#include "ui/toolkit/controls/text_editor.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {

/// A text field. While its object is selected it edits the text of its label: typing and input methods, a caret and
/// a selection by keys and by touch, and the clipboard. Return submits; with Shift it breaks the line of a
/// `multiLine` field. What is typed is never read as markup, and what is too long for the label scrolls.
class UIInput final : public Component {
    VYR_CLASS(UIInput, Component);

public:
    enum class InputType { Standard, Password };
    enum class Validation { None, Integer, Float, Alphanumeric };

    std::string GetValue() const;
    /// Validated and limited like typed text. A change is told to `onChange`.
    void SetValue(const std::string& value);
    /// Shown while the field is empty and not selected; the label's own text unless set.
    const std::string& DefaultText() const { return mDefaultText; }
    void SetDefaultText(std::string text);

    bool IsSelected() const { return mEditing; }
    void SetIsSelected(bool selected);
    /// In characters.
    int CursorPosition() const { return static_cast<int>(mEditor.Caret()); }
    void SetCursorPosition(int position);
    void Submit();

    /// The first label on or below its object, unless set.
    Handle<UILabel> label;
    InputType inputType = InputType::Standard;
    Validation validation = Validation::None;
    /// 0 is no limit.
    int characterLimit = 0;
    bool multiLine = false;
    /// Of the value; the default text has the label's own colour.
    Color activeTextColor = kWhite;
    Color caretColor{1, 1, 1, 0.8f};
    Color selectionColor{0.4f, 0.6f, 1, 0.5f};
    EventDelegateList onSubmit;
    EventDelegateList onChange;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnSelect(bool selected);
    void OnPress(bool is_pressed);
    void OnDrag();
    void OnKey(KeyCode key);
    void OnShortcut(KeyCode key);
    void OnSubmit();

    bool Accepts(std::u32string_view text, size_t position, char32_t character) const;
    void Insert(std::string_view text);
    void MoveToTouch(bool extend);
    /// Makes a change, shows it, and tells `onChange` when the text is another afterwards.
    void Edit(const std::function<void()>& change);
    void Show();

    bool mEditing = false;
    bool mShowAgain = false;
    TextEditor mEditor;
    InputDisplay mDisplay;
    /// What the input method has not committed yet.
    std::string mComposition;
    std::string mDefaultText;
};

}  // namespace vyr
