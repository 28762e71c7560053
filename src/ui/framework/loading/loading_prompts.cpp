/*
 * Builds the loading screen's two message boxes and fills them with text. Each box is a panel of
 * its own under the root, made when it is first needed and then kept. A new question replaces the
 * buttons and the text but reuses the tips box, whose visibility is a separate matter for
 * `ShowTipsPanel`. The simple box is resized around its text each time it is shown, and closing it
 * only disables its panel.
 */
#include "ui/framework/loading/loading_prompts.h"

#include "ui/framework/loading/loading_parts.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

// The first two are depths of panels, so a question lies over a simple tip. `kButtonDepth` is a
// depth of widgets.
constexpr int kSimpleBoxDepth = 1;
constexpr int kTipsBoxDepth = 2;
constexpr int kButtonDepth = 3;
// Left and right buttons are 230 apart, which leaves a gap of 64 between faces 166 wide. A middle
// button beside either would overlap it by 51.
constexpr int kButtonSpacing = 115;
constexpr int kSimpleBoxMarginX = 80;
constexpr int kSimpleBoxMarginY = 50;

UITexture& Sliced(UITexture& picture, Vector4 border) {
    picture.SetType(UITexture::Type::Sliced);
    picture.SetBorder(border);
    return picture;
}

}  // namespace

UIPanel& LoadingPrompts::AddPanel(std::string name, int depth) {
    UIPanel& panel = *CreateUiObject(std::move(name), mRoot).AddComponent<UIPanel>();
    panel.SetDepth(depth);
    return panel;
}

// Everything that needs the box or `_tipsContentLabel` has to come through here first, as this is
// what creates them.
SceneObject& LoadingPrompts::TipsBox() {
    if (_tipsPanel) return _tipsPanel->GetSceneObject();
    _tipsPanel = &AddPanel("TipsPanel", kTipsBoxDepth);
    SceneObject& box = _tipsPanel->GetSceneObject();
    Sliced(AddPicture(box, "bg_tc", mBundle, {0, 0, 532, 332}), Vector4(2));
    UITexture& title_bar = Sliced(AddPicture(box, "bg_tc2", mBundle, {0, 137, 329, 58}), Vector4(2));
    Sliced(AddPicture(box, "bg_tc3", mBundle, {0, 108, 522, 2}), {1, 0, 1, 0});

    _tipsContentLabel = &AddLabel(box, "Content", 22, {0, 50, 400, 120});
    _tipsContentLabel->SetAlignment(TextAlignment::Left);
    _tipsContentLabel->SetSpacingY(8);

    // The title is a child of the title bar, so its place is measured from the bar's centre and
    // not the box's.
    UILabel& title = AddLabel(title_bar.GetSceneObject(), "Title", 28, {0, 0, 250, 24});
    title.SetAlignment(TextAlignment::Center);
    title.SetOverflowMethod(UILabel::Overflow::ResizeHeight);
    title.SetText(Format("[2acfff]{0}", LoadingText("tips_update_title", "更新")));
    return box;
}

// Hiding also builds the box if there is none yet, so a question set later stays hidden until it
// is shown.
void LoadingPrompts::ShowTipsPanel(bool show) {
    TipsBox().SetActive(show);
}

// The buttons share one parent, so destroying that removes the old question's buttons together.
// `TipsBox` has to run before the text is set, because it creates the label.
void LoadingPrompts::SetQuestion(const std::string& text, std::initializer_list<Button> buttons) {
    Destroy(mButtons);
    mButtons = &CreateUiObject("Buttons", &TipsBox());
    for (const Button& button : buttons) AddButton(button);
    _tipsContentLabel->SetText(text);
}

void LoadingPrompts::AddButton(const Button& button) {
    // The side's number is the factor: `Left` is -1 and gives x = -115.
    const Place place{static_cast<int>(button.side) * kButtonSpacing, -115, 166, 60};
    UITexture& face = AddPicture(*mButtons, button.face == Button::Face::Ensure ? "ensure" : "cancel", mBundle, place);
    face.SetDepth(kButtonDepth);
    SceneObject& object = face.GetSceneObject();
    VelaTools::AddWidgetCollider(&object);
    object.AddComponent<UIButton>();
    // The handler keeps its own copy of the function, because the list of buttons is gone long
    // before a click. The function must not be empty, or the click throws.
    UIEventListener::Get(object)->onClick = [on_click = button.on_click](SceneObject*) { on_click(); };

    UILabel& caption = AddLabel(object, "Caption", 28, {0, 0, place.width, place.height});
    caption.SetDepth(kButtonDepth + 1);
    caption.SetAnchor(&face.GetTransform(), 0, 0, 0, 0);
    caption.SetText(button.caption);
}

void LoadingPrompts::ShowSimpleTips(const std::string& text) {
    if (!_simpleTipsPanel) {
        _simpleTipsPanel = &AddPanel("SimpleTipsPanel", kSimpleBoxDepth);
        SceneObject& box = _simpleTipsPanel->GetSceneObject();
        // The background starts without a size and gets one below, once the text can be measured.
        _simpleTipsBg = &Sliced(AddPicture(box, "black", mBundle, {}), {});
        _simpleTipsBg->SetAlpha(0.5f);
        _simpleTipsLabel = UILabel::Create(&box, "", 30);
        _simpleTipsLabel->SetAlignment(TextAlignment::Center);
    }
    _simpleTipsLabel->SetText(text);
    // The text has to be set before this, since the label's size follows from it. A label of 200
    // by 30 gives a background of 280 by 80, which is 40 more on each side and 25 above and below.
    _simpleTipsBg->SetDimensions(_simpleTipsLabel->Width() + kSimpleBoxMarginX,
                                 _simpleTipsLabel->Height() + kSimpleBoxMarginY);
    _simpleTipsPanel->SetEnabled(true);
}

void LoadingPrompts::CloseSimpleTips() {
    if (_simpleTipsPanel) _simpleTipsPanel->SetEnabled(false);
}

}  // namespace vyr
