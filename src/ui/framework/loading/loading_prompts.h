#pragma once

#include <functional>
#include <string>

#include "platform/engine/scene/scene_object.h"

namespace vyr {

class AssetBundle;
class UILabel;
class UIPanel;
class UITexture;

/// The loading screen's two boxes: the tips box, which asks a question, and the simple one, which only tells. Each is
/// built on first use.
class LoadingPrompts {
public:
    struct Button {
        enum class Face { Ensure, Cancel };
        enum class Side { Left = -1, Middle = 0, Right = 1 };

        Face face;
        Side side;
        std::string caption;
        std::function<void()> on_click;
    };

    /// The boxes are built under `root` from the pictures of `bundle`, which must outlive this.
    LoadingPrompts(SceneObject& root, AssetBundle& bundle) : mRoot(&root), mBundle(bundle) {}

    void ShowTipsPanel(bool show);
    bool HasQuestion() const { return mButtons != nullptr; }
    /// Puts a question into the tips box in place of any other, and leaves the box shown or hidden.
    void SetQuestion(const std::string& text, std::initializer_list<Button> buttons);

    void ShowSimpleTips(const std::string& text);
    void CloseSimpleTips();

private:
    SceneObject& TipsBox();
    UIPanel& AddPanel(std::string name, int depth);
    void AddButton(const Button& button);

    Handle<SceneObject> mRoot;
    AssetBundle& mBundle;

    Handle<UIPanel> _tipsPanel;
    Handle<UILabel> _tipsContentLabel;
    /// The parent of the present question's buttons.
    Handle<SceneObject> mButtons;

    Handle<UIPanel> _simpleTipsPanel;
    Handle<UITexture> _simpleTipsBg;
    Handle<UILabel> _simpleTipsLabel;
};

}  // namespace vyr
