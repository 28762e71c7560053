/*
 * Builds the loading screen from its asset bundle and keeps its texts, bar and effect up to date.
 * The constructor opens the bundle, `Build` makes the widgets under one panel, and `Start` then
 * adds the tips line and sets the effect going. The widgets are held by handles that the later
 * calls check, so a call that comes too early or after a failed build does nothing. Destroying the
 * panel's object takes the widgets with it, the prompts' boxes included.
 */
#include "ui/framework/loading/loading_view.h"

#include "assets/shading/shader_manager.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/util.h"
#include "foundation/files/file_helper_ex.h"
#include "platform/base/number.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/shader.h"
#include "ui/framework/effects/ui_depth_helper.h"
#include "ui/framework/guard.h"
#include "ui/framework/loading/loading_parts.h"
#include "ui/framework/loading/ui_load_panel.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

constexpr char kBundle[] = "platform/loading_common.abnd";
constexpr char kTextScript[] = "misc/loading.lua";
constexpr char kSettingScript[] = "platform/setting.lua";

constexpr Color kFixedLineColor{0.98f, 0.98f, 0.98f, 1};
constexpr Color kProgressColor{0.6862745f, 0.92941177f, 1, 1};
constexpr float kFaintAlpha = 0.6f;
// The percentage has to lie over the bar's parts, and so has a greater depth than they do.
constexpr int kBarDepth = 2;
constexpr int kPercentageDepth = 3;
constexpr int kEffectDepth = 4;

std::string Bold(std::string_view text) {
    return Format("[b]{0}", text);
}

// The `try` covers running the script as well as reading it, so a script that fails halfway is
// followed by a full run of the packaged one. An error from that second run goes to the caller.
void RunTextScript() {
    try {
        LuaScriptMgr::Instance().DoString(FileHelperEx::ReadAllText(kTextScript));
    } catch (const Error&) {
        YLog::Log("[KeyPath] Read loading.lua error, reloading from streamingassets");
        LuaScriptMgr::Instance().DoString(FileHelperEx::ReadAllTextInStreamingAsset(kTextScript));
    }
}

std::string Setting(std::string_view key, std::string fallback) {
    UILoadPanel::ReadPlatformSettingString(key, fallback);
    return fallback;
}

// The fallback is text as well and is parsed like a configured value. Text that is no integer
// throws, which ends `Build` at the logo.
int IntSetting(std::string_view key, std::string fallback) {
    const std::string text = Setting(key, std::move(fallback));
    const std::optional<int> number = ParseInt(text);
    if (!number) throw Error("\"{0}\" is no integer: {1}", key, text);
    return *number;
}

void AddLogo(SceneObject& background) {
    // Any value but exactly "false" leaves the logo out, even "0" or "False".
    if (Setting("no_logo", "false") != "false") return;
    const Place place{IntSetting("logo_pos_x", "366"), IntSetting("logo_pos_y", "186"), IntSetting("logo_width", "350"),
                      IntSetting("logo_height", "204")};
    AddPicture(background, "Logo", Util::GetPlatformBundleTexture("platform/loading_logo.abnd", "loading_logo"), place);
}

UILabel& AddFixedLine(SceneObject& background, std::string_view name, int y, const std::string& text) {
    UILabel& line = AddLabel(background, name, 14, {0, y, 1650, 120});
    line.SetSpacingY(3);
    line.SetColor(kFixedLineColor);
    line.SetText(text);
    return line;
}

UILabel& AddProgressLabel(SceneObject& parent, std::string_view name, Place place) {
    UILabel& label = AddLabel(parent, name, 14, place);
    label.SetEffectStyle(UILabel::Effect::Outline);
    label.SetColor(kProgressColor);
    return label;
}

UITexture& AddBarPart(SceneObject& bar, std::string_view name, AssetBundle& bundle, Place place) {
    UITexture& part = AddPicture(bar, name, bundle, place);
    part.SetType(UITexture::Type::Sliced);
    part.SetDepth(kBarDepth);
    return part;
}

}  // namespace

// When this throws, the destructor does not run, but there are no widgets yet to destroy.
LoadingView::LoadingView() : _assetbundle(AssetBundle::OpenFile(Util::GetReadablePath(kBundle))) {
    if (!_assetbundle) throw Error("\"{0}\" cannot be opened", kBundle);
}

// There is no panel if `Build` never ran or failed early.
LoadingView::~LoadingView() {
    if (_panelRoot) Destroy(&_panelRoot->GetSceneObject());
}

// The order matters: the shaders come before the widgets, the text script before the first
// `LoadingText`, and the setting script before the logo that reads its settings.
void LoadingView::Build() {
    // They serve until the game's shader bundle is in.
    for (Asset* shader : _assetbundle->LoadAll(Shader::StaticClass()))
        ShaderManager::Instance().AddShader(Cast<Shader>(shader));
    RunTextScript();

    // Without a UI manager the panel is created with no parent, and `AddBackground` anchors the
    // picture to the panel itself.
    SceneObject* ui_root = GameUIManager::instance() ? GameUIManager::instance()->uiRoot.Get() : nullptr;
    _panelRoot = CreateUiObject("LoadingPanel", ui_root).AddComponent<UIPanel>();
    // The prompts keep a reference to the bundle. `mPrompts` is declared after `_assetbundle`, so
    // it is destroyed first.
    mPrompts.emplace(_panelRoot->GetSceneObject(), *_assetbundle);
    SceneObject& background = AddBackground(ui_root);
    LuaScriptMgr::Instance().DoString(FileHelperEx::ReadAllText(kSettingScript));
    AddLogo(background);
    AddFixedLines(background);
    ShowProcessBar();
    _panelRoot->Refresh();
}

SceneObject& LoadingView::AddBackground(SceneObject* ui_root) {
    Texture* picture = Util::GetPlatformBundleTexture("platform/loading_bg.abnd", "loading_bg");
    UITexture& background = AddPicture(_panelRoot->GetSceneObject(), "Background", picture, {0, 0, 1280, 720});
    background.anchorType = UIRect::AnchorType::Unified;
    if (!ui_root) background.SetAnchor(&_panelRoot->GetTransform(), 0, 0, 0, 0);
    return background.GetSceneObject();
}

// With an editor number, that line takes y = -200 and the health tip moves up to -165. Without
// one, the tip takes -200 itself and is the line kept faint. `mHasSmallPrint` is noted here for
// `Start`, which places the tips line by it.
void LoadingView::AddFixedLines(SceneObject& background) {
    const std::string editor_number = LoadingText("editor_num");
    const bool has_number = !editor_number.empty();
    if (has_number) AddFixedLine(background, "EditorNumber", -200, editor_number);
    UILabel& tip =
        AddFixedLine(background, "HealthTip", has_number ? -165 : -200, LoadingText("health_tip", editor_number));
    mHasSmallPrint = has_number || !tip.Text().empty();
    if (!has_number) mFaintLine = &tip;
    KeepHealthTipFaint();
}

// Only an alpha of exactly 1 is changed, so a label that the batch still hides is left alone. That
// is why this has to be called again after later batches and not just once from `AddFixedLines`.
void LoadingView::KeepHealthTipFaint() {
    // The batch hides a new label, and then makes it opaque whatever it was before.
    if (mFaintLine && mFaintLine->Alpha() == 1) mFaintLine->SetAlpha(kFaintAlpha);
}

void LoadingView::ShowProcessBar() {
    SceneObject& root = _panelRoot->GetSceneObject();
    SceneObject& bar = CreateUiObject("ProcessBar", &root);
    bar.GetTransform().SetLocalPosition({0, -275, 0});
    _processbar = bar.AddComponent<UISlider>();
    // Of two widgets at one depth the older is drawn first.
    _processbar->SetBackgroundWidget(&AddBarPart(bar, "process_bg", *_assetbundle, {-1, 0, 680, 20}));
    _processbar->SetForegroundWidget(&AddBarPart(bar, "process_fg", *_assetbundle, {0, 0, 658, 8}));
    // The thumb draws nothing itself. It is an empty widget for the slider to move, and it carries
    // the effect along.
    Transform& thumb = CreateUiObject("Thumb", &bar).AddComponent<UIWidget>()->GetTransform();
    _processbar->SetThumb(&thumb);
    // A missing effect is only logged, and the bar works without it. `_effectLoading01` can
    // therefore be null later on.
    LogFailureOf(LL_ERROR, "{0}", [&] { AddEffect(thumb); });
    // The bar starts slightly filled while the label below says zero; the two are set separately
    // throughout.
    _processbar->SetValue(kStartValue);

    _processPercentLabel = &AddProgressLabel(bar, "Percentage", {0, 0, 100, 24});
    _processPercentLabel->SetOverflowMethod(UILabel::Overflow::ClampContent);
    _processPercentLabel->SetDepth(kPercentageDepth);
    ShowPercentage(0);
    // The status label is a child of the panel and not of the bar, so it stays visible when
    // `ShowHideProgress` hides the bar.
    _processLabel = &AddProgressLabel(root, "processLabel", {0, -303, 408, 24});
    ShowDefaultStatus();
    _bottomLightBg = &AddPicture(root, "bottom_light", *_assetbundle, {0, -268, 776, 44});
}

void LoadingView::AddEffect(Transform& thumb) {
    const Ref<ObjectTemplate> source = _assetbundle->Load<ObjectTemplate>("loading01");
    if (!source) throw Error("\"{0}\" has no template \"loading01\"", kBundle);
    _effectLoading01 = source->Instantiate(&thumb);
    _effectLoading01->GetTransform().SetLocalPosition({});
    UIDepthHelper::Begin(*_effectLoading01)->SetDepth(kEffectDepth);
    // The effect stays off until `Start`.
    _effectLoading01->SetActive(false);
}

// Has to follow `Build`, which makes the panel and settles `mHasSmallPrint`. A second call reuses
// the label but resets its text and hides it again.
void LoadingView::Start() {
    if (!_panelRoot) return;
    // In its usual place it would lie over the small print.
    const int y = mHasSmallPrint ? -235 : -205;
    if (!_tipsLabel) _tipsLabel = &AddLabel(_panelRoot->GetSceneObject(), "tipsLabel", 18, {0, y, 926, 38});
    _tipsLabel->SetEffectStyle(UILabel::Effect::Shadow);
    // The default text is set but not drawn; `ShowTips` switches the drawing on.
    _tipsLabel->WidgetActived = false;
    _tipsLabel->SetText(Bold(LoadingText("loading_tips_defalut", "更新中...")));
    if (_effectLoading01) _effectLoading01->SetActive(true);
}

// A tip that comes before `Start` is dropped, as there is no label to keep it.
void LoadingView::ShowTips(const std::string& tips) {
    if (!_tipsLabel) return;
    _tipsLabel->WidgetActived = _tipsLabel->IsRunning();
    _tipsLabel->SetText(Bold(tips));
}

void LoadingView::ShowStatus(const std::string& status) {
    if (_processLabel) _processLabel->SetText(Bold(status));
}

void LoadingView::ShowDefaultStatus() {
    // The check avoids looking up the text when there is no label to show it.
    if (_processLabel) ShowStatus(LoadingText("loading_CURRENT_LOAING_PROCCESS", "进入游戏中..."));
}

UISlider* LoadingView::Bar() const {
    return _processbar;
}

// `value` is a fraction, shown as a whole percentage: 0.42 reads as 42 percent. The bar itself
// does not move.
void LoadingView::ShowPercentage(float value) {
    if (_processPercentLabel) _processPercentLabel->SetText(Format("[b]{0:P0}", value));
}

// The percentage and the thumb with its effect are children of the bar and go with it. The light
// beneath is a child of the panel, so it has to be switched separately.
void LoadingView::ShowHideProgress(bool show) {
    if (_processbar) _processbar->GetSceneObject().SetActive(show);
    if (_bottomLightBg) _bottomLightBg->GetSceneObject().SetActive(show);
}

}  // namespace vyr
