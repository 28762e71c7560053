/*
 * Drives the start-up screen: callers set a target fraction, a text or a question, and the frame
 * update moves the bar towards the target in small steps. The view is held by `mView` and reached
 * through `Bar()` and `Prompts()`, whose null results make callers skip their work when there is
 * no view. `OpenView` therefore has to come before `Init` for the view to be started. Answers to a
 * question come back later through the button callbacks, which call into the panel again.
 */
#include "ui/framework/loading/ui_load_panel.h"

#include "client/core/config/client_info.h"
#include "online/platform/platform_msg_handler.h"
#include "online/update/res_service.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/host/engine3d_helper.h"
#include "ui/framework/guard.h"
#include "ui/framework/loading/loading_parts.h"
#include "ui/framework/loading/loading_view.h"
#include "ui/framework/ui_hooks.h"
#include "ui/toolkit/controls/ui_slider.h"

namespace vyr {
namespace {

using enum LoadingPrompts::Button::Face;
using enum LoadingPrompts::Button::Side;

// A step needs more than this much accumulated time, and a frame makes at most one step, so
// filling the bar from 0 to 1 by steps of 0.05 takes about a second or longer.
constexpr float kSecondsBetweenSteps = 0.05f;
constexpr float kLongStep = 0.05f;
constexpr float kShortStep = 0.01f;
/// A float, like the bar's value: the update flow's target of 0.9f is less than the double 0.9.
constexpr float kScriptsMayStart = 0.9f;
constexpr char kLoadedTrackingStep[] = "102";

// Takes the longest step that stays below the target, and lands exactly on the target once even
// the short one would not. From 0.50 towards 0.575 the values are 0.55, 0.56, 0.57 and 0.575. A
// target below `value` would be returned at once, so `StepProgress` calls this only when the bar
// is behind.
float StepTowards(float value, float target) {
    for (const float step : {kLongStep, kShortStep}) {
        if (target > value + step) return value + step;
    }
    return target;
}

}  // namespace

VYR_DESCRIBE(UILoadPanel) {}

UILoadPanel& UILoadPanel::Instance() {
    // The dereference below relies on `OnCreate` having set `_inst` by the time the component has
    // been added.
    if (!_inst) SceneObject::CreateKept("UILoadPanel")->AddComponent<UILoadPanel>();
    return *_inst;
}

void UILoadPanel::OpenView() {
    LogFailureOf(LL_INFO, "Load Update Resources Failed: {0}", [this] {
        // Held here too: the screen's scripts run while it is built.
        const auto view = std::make_shared<LoadingView>();
        // Set before `Build`, so that calls which reach the panel during the build already find
        // the new view.
        mView = view;
        view->Build();
        IsShowComplete = true;
    });
}

void UILoadPanel::Init() {
    ShowLoadCircle(true);
    UIHooks::Get().play_music("scene/loadingmusic");
    if (mView) mView->Start();
}

void UILoadPanel::Destroy() {
    mView = nullptr;
    // A panel created later has taken `_inst` over in its `OnCreate`; the test keeps it registered
    // when an older one goes.
    if (_inst == this) _inst = nullptr;
    // The qualifier is needed, because plain `Destroy` names the member function here, which takes
    // no argument.
    vyr::Destroy(&GetSceneObject());
    YLog::Log("[key-path] UILoadPanel Destroy Success");
}

void UILoadPanel::OnLateUpdate() {
    if (mView) mView->KeepHealthTipFaint();
}

void UILoadPanel::OnFocus(bool focused) {
    // Only regaining the focus after an update error restarts the flow. The bar and the resource
    // service are reset before the hook runs, so that the flow does not start on their old state.
    if (!focused || !UIHooks::Get().is_update_error()) return;
    YLog::Log("[KeyPath] OnApplicationFocus reconnect");
    ResetProcessbar();
    ResService::Instance().Reset();
    UIHooks::Get().to_first_time_game();
}

// Texts

void UILoadPanel::ShowLoadCircle(bool isShow) {
    isShow ? Engine3DHelper::showProgress("Loading...") : Engine3DHelper::closeProgress();
}

void UILoadPanel::ShowTips(const std::string& tips) {
    if (mView) mView->ShowTips(tips);
}

void UILoadPanel::ShowUpdateTips(const std::string& tips) {
    if (mView) mView->ShowStatus(tips);
}

void UILoadPanel::ReadLoadingModuleString(std::string_view key, std::string& str) {
    ClientInfo::ReadLoadingModuleString(key, str);
}

void UILoadPanel::ReadPlatformSettingString(std::string_view key, std::string& str) {
    ClientInfo::ReadTableString("PlatformSetting", key, str);
}

// The bar

UISlider* UILoadPanel::Bar() const {
    return mView ? mView->Bar() : nullptr;
}

void UILoadPanel::SetProcess(float percent) {
    // Without a bar the value is dropped, not kept for a view that is opened later.
    if (Bar()) _percentage = percent;
}

void UILoadPanel::ShowHideProgress(bool flag) {
    if (Bar()) mView->ShowHideProgress(flag);
}

void UILoadPanel::ResetProcessbar() {
    if (UISlider* bar = Bar()) {
        bar->SetValue(LoadingView::kStartValue);
        // The target has to go back as well, or the bar would climb towards the old one again.
        _percentage = 0;
        YLog::Log("[KeyPath]ResetProcessbar reset process bar to 0%");
        // Lets `OnUpdate` step the bar again, so the end can be reached and reported once more.
        IsProcessEnd = false;
    }
    if (mView) mView->ShowDefaultStatus();
}

void UILoadPanel::OnUpdate() {
    LogFailureOf(LL_ERROR, "{0}", [this] {
        // Decided anew in each frame: the bar is hidden only if `_noUpdateProgressbar` is set and
        // the hook reports no update. A hidden bar still steps below, so the flags that depend on
        // it are set all the same.
        ShowHideProgress(!ClientInfo::_noUpdateProgressbar || UIHooks::Get().has_update());
        if (UISlider* bar = Bar(); bar && !IsProcessEnd) StepProgress(*bar);
    });
}

void UILoadPanel::StepProgress(UISlider& bar) {
    // Time also adds up while the bar waits at its target, so the first step after a new target
    // can come at once.
    _processTime += Time::DeltaTime();
    if (bar.GetValue() < _percentage && _percentage <= 1 && _processTime > kSecondsBetweenSteps) {
        _processTime = 0;
        const float value = StepTowards(bar.GetValue(), _percentage);
        mView->ShowPercentage(value);
        bar.SetValue(value);
    }
    if (bar.GetValue() >= 1) {
        // Stops `OnUpdate` from coming here again, so the tracking step is sent once for each
        // filling of the bar.
        IsProcessEnd = true;
        PlatformMsgHandler::HollinWebLog(kLoadedTrackingStep);
        YLog::Log("[KeyPath] Loading Process 100% Finish!");
    } else if (bar.GetValue() >= kScriptsMayStart) {
        // A step adds at most 0.05, so a bar below 0.9 cannot jump to 1: from 0.88 it gets no
        // further than 0.93. This is thus set in an earlier frame than `IsProcessEnd`.
        IsExScript = true;
    }
}

// Prompts

LoadingPrompts* UILoadPanel::Prompts() const {
    return mView ? mView->Prompts() : nullptr;
}

void UILoadPanel::ShowTipsPanel(bool isShow) {
    if (LoadingPrompts* prompts = Prompts()) prompts->ShowTipsPanel(isShow);
}

LoadingPrompts* UILoadPanel::PrepareQuestion(bool show) {
    ShowTipsPanel(show);
    LoadingPrompts* prompts = Prompts();
    // A call that hides the box still gets the prompts while there is no question, so the hidden
    // box is filled for the first time. After that it gets null, and the caller leaves the
    // question alone.
    return prompts && (show || !prompts->HasQuestion()) ? prompts : nullptr;
}

void UILoadPanel::ShowForceUpdateButton(bool isShow, bool isForce) {
    LoadingPrompts* prompts = PrepareQuestion(isShow);
    if (!prompts) return;
    const Handle self(this);
    const LoadingPrompts::Button download{Ensure, isForce ? Middle : Right, LoadingText("update_version", "点击下载"),
                                          [self] { self->ForceUpdate(); }};
    // A forced update has a single button in the middle and no cancel. An optional one has the
    // download on the right and cancel on the left, the reverse of `ShowConfirmUpdateButton`.
    if (isForce) return prompts->SetQuestion(ClientUpdateText(isForce), {download});
    const LoadingPrompts::Button cancel{Cancel, Left, LoadingText("cancel", "取消"),
                                        [self] { self->ShowTipsPanel(false); }};
    prompts->SetQuestion(ClientUpdateText(isForce), {download, cancel});
}

void UILoadPanel::ShowConfirmUpdateButton(bool isShow, int64_t size, Event<bool> callback) {
    LoadingPrompts* prompts = PrepareQuestion(isShow);
    if (!prompts) return;
    // Replaced only together with the question, so a call that leaves the old question in place
    // also leaves its callback.
    _confirmUpdateCallback = std::move(callback);
    // Makes the handler for one button. The box is hidden before the answer is passed on, so a
    // callback that opens another question does not have it hidden again.
    const auto answer = [self = Handle(this)](bool download) {
        return [self, download] {
            self->ShowTipsPanel(false);
            self->ContinueUpdate(download);
        };
    };
    constexpr double kMegabyte = 1024 * 1024;
    // The division is done in double to keep the fraction: 1572864 bytes are shown as 1.50.
    const std::string text =
        Format("{0}{1:N2}{2}", LoadingText("tips_update_content1", "你当前未使用Wifi，是否使用手机流量下载资源? (约"),
               static_cast<double>(size) / kMegabyte, LoadingText("tips_update_content2", "MB)"));
    prompts->SetQuestion(text, {{Ensure, Left, LoadingText("confirm_update", "确定"), answer(true)},
                                {Cancel, Right, LoadingText("cancel_update", "取消"), answer(false)}});
}

void UILoadPanel::ForceUpdate() {
    Engine3DHelper::OpenBowser(ClientInfo::forceUpdateUrl);
}

void UILoadPanel::ContinueUpdate(bool isUpdate) {
    _confirmUpdateCallback(isUpdate);
}

void UILoadPanel::popUpdateAlertView(bool isForce) {
    // Here `isForce` changes only the text; both button labels are passed in either case.
    Engine3DHelper::popUpdateAlertView(LoadingText("update_title"), ClientUpdateText(isForce),
                                       LoadingText("confirm", "确定"), LoadingText("cancel", "取消"),
                                       ClientInfo::forceUpdateUrl);
}

void UILoadPanel::ShowSimpleTipsPanel(const std::string& text) {
    if (LoadingPrompts* prompts = Prompts()) prompts->ShowSimpleTips(text);
}

void UILoadPanel::CloseSimpletipsPanel() {
    if (LoadingPrompts* prompts = Prompts()) prompts->CloseSimpleTips();
}

}  // namespace vyr
