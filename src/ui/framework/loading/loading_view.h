#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/framework/loading/loading_prompts.h"

namespace vyr {

class UISlider;

/// The widgets of the loading screen, and the bundle that they come from. They go when the view does.
/// Whatever has not been built, or has been destroyed, is passed over.
class LoadingView {
public:
    /// The bar's value when it is new or reset.
    static constexpr float kStartValue = 0.01f;

    /// Opens the loading bundle. Throws `Error` when it cannot.
    LoadingView();
    ~LoadingView();

    /// Registers the shaders, runs the screen's scripts and builds the widgets. Throws `Error`, and stays as far as it
    /// got.
    void Build();
    /// Adds the tips line, which is not drawn before there is a tip, and starts the effect.
    void Start();
    /// To be called after the frame's widget batch.
    void KeepHealthTipFaint();

    void ShowTips(const std::string& tips);
    void ShowStatus(const std::string& status);
    void ShowDefaultStatus();

    /// Null without one.
    UISlider* Bar() const;
    void ShowPercentage(float value);
    void ShowHideProgress(bool show);

    /// Null without a panel to put them on.
    LoadingPrompts* Prompts() { return _panelRoot && mPrompts ? &*mPrompts : nullptr; }

private:
    SceneObject& AddBackground(SceneObject* ui_root);
    void AddFixedLines(SceneObject& background);
    void ShowProcessBar();
    void AddEffect(Transform& thumb);

    std::shared_ptr<AssetBundle> _assetbundle;
    Handle<UIPanel> _panelRoot;
    Handle<UISlider> _processbar;
    Handle<SceneObject> _effectLoading01;
    Handle<UITexture> _bottomLightBg;
    Handle<UILabel> _tipsLabel;
    Handle<UILabel> _processLabel;
    Handle<UILabel> _processPercentLabel;
    /// The health tip, if it is to be faint.
    Handle<UILabel> mFaintLine;
    bool mHasSmallPrint = false;
    std::optional<LoadingPrompts> mPrompts;
};

}  // namespace vyr
