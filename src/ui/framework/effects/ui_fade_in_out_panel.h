#pragma once

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"
#include "platform/lua/reference.h"

namespace vyr {

class UIPanel;
class UITexture;

/// Covers every window with a colour that comes and goes along half a sine wave, and takes the touches meanwhile.
/// It outlasts scene changes, and removes itself at its end.
class UIFadeInOutPanel final : public Component {
    VYR_CLASS(UIFadeInOutPanel, Component);

public:
    /// `Init` must follow in the same frame.
    static UIFadeInOutPanel* BeginFade();

    /// `callBack` is called at the end and then disposed. Throws `Error` before there is a UI root.
    void Init(float duration, Color color, lua::Function callBack);
    /// Ends it without the call.
    void Destroy();

private:
    void BuildPanel(SceneObject& root);
    void RemovePanel();
    void OnUpdate() override;
    void OnDestroy() override { RemovePanel(); }

    Handle<UIPanel> mPanelRoot;
    Handle<UITexture> mTexture;
    float mDuration = 0;
    float mSpeed = 0;
    float mPastTime = 0;
    Color mColor;
    lua::Function mEndCallBack;
};

}  // namespace vyr
