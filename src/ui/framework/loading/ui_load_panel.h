#pragma once

#include <memory>
#include <string>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class LoadingPrompts;
class LoadingView;
class UISlider;

/// The start-up loading and update screen. It is built in code from a small packaged bundle, before any script package
/// is loaded, and lives until the scripts destroy it. Without a view, whatever would show something does nothing.
class UILoadPanel final : public Component {
    VYR_CLASS(UILoadPanel, Component);

public:
    /// Creates a screen without a view when there is none.
    static UILoadPanel& Instance();

    /// The view has been built.
    bool IsShowComplete = false;
    /// The bar has reached its end, and stands still until this is cleared.
    bool IsProcessEnd = false;
    /// The bar has reached 90 %. Nothing clears it.
    bool IsExScript = false;

    /// Builds the view, in place of any earlier one. A failure is logged and leaves `IsShowComplete` as it was.
    void OpenView();
    /// Starts the spinner, the music and the effect, and adds the tips line.
    void Init();
    /// Tears the view down and destroys the screen's own object.
    void Destroy();

    /// The host's own spinner.
    void ShowLoadCircle(bool isShow);
    /// Sets the tips line, above the bar.
    void ShowTips(const std::string& tips);
    /// Sets the status line, under the bar.
    void ShowUpdateTips(const std::string& tips);
    // Replace `str` by a value of the Lua table "LoadingModule" or "PlatformSetting". A missing one is logged.
    static void ReadLoadingModuleString(std::string_view key, std::string& str);
    static void ReadPlatformSettingString(std::string_view key, std::string& str);

    /// The fraction towards which the bar creeps. It never moves back, nor towards more than 1.
    void SetProcess(float percent);
    /// Lasts until the next frame.
    void ShowHideProgress(bool flag);
    void ResetProcessbar();

    // Prompts.

    void ShowTipsPanel(bool isShow);
    // The two questions share the tips box. A call that shows it replaces the question; one that hides it does not.
    /// Offers a newer client.
    void ShowForceUpdateButton(bool isShow, bool isForce);
    /// Asks whether to download `size` bytes over mobile data.
    void ShowConfirmUpdateButton(bool isShow, int64_t size, Event<bool> callback);
    /// Opens the newer client's address in the browser.
    void ForceUpdate();
    void ContinueUpdate(bool isUpdate);
    /// Offers a newer client in the host's own alert.
    void popUpdateAlertView(bool isForce);
    void ShowSimpleTipsPanel(const std::string& text);
    void CloseSimpletipsPanel();

private:
    // Null without a view that has them.
    UISlider* Bar() const;
    LoadingPrompts* Prompts() const;
    /// Shows or hides the tips box, and gives the prompts if a new question is to go into it.
    LoadingPrompts* PrepareQuestion(bool show);
    void StepProgress(UISlider& bar);

    void OnCreate() override { _inst = this; }
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override { mView = nullptr; }

    static inline Handle<UILoadPanel> _inst;

    std::shared_ptr<LoadingView> mView;
    /// The bar's target.
    float _percentage = 0;
    /// Seconds since the bar's last step.
    float _processTime = 0;
    Event<bool> _confirmUpdateCallback;
};

}  // namespace vyr
