#pragma once

#include "platform/lua/reference.h"
#include "ui/toolkit/controls/ui_button.h"

namespace vyr {

class AnimationCurve;
class TweenScale;
class UIExFrameASprite;
class UILabel;

/// The game's button. Its skin is the frame sprite on its object. It shrinks under a press, springs back on release
/// and then delivers that press's one click; a quick drag cancels the click. The callbacks get the button's object,
/// and may destroy it.
class ExUIButton final : public UIButton {
    VYR_CLASS(ExUIButton, UIButton);

public:
    /// A new button without an atlas, under `go`.
    static ExUIButton* Create(SceneObject* go);
    /// A pooled or new button in front of the widgets under `go`. Without a positive width and height it takes the
    /// size of its sprite once that has loaded.
    static ExUIButton* Create(const std::string& name, SceneObject* go, const std::string& atlas,
                              const std::string& spriteName, const std::string& pressedSprite,
                              const std::string& disabledSprite, const std::string& labelString, int width, int height,
                              bool enableScale);

    /// The curve of a release. Played backwards from 1, it overshoots to about -1 on its way to 0.
    static const AnimationCurve& ReleaseCurve();
    // The two halves of the press feedback, which links in rich text give too.
    static void PlayPress(TweenScale& tween);
    static void PlayRelease(TweenScale& tween);

    // Without a scale tween there is no feedback to switch.
    void EnableScale();
    void DisableScale();

    void BindClickEvent(lua::Function callback) { mClickCallBack = std::move(callback); }
    void BindPressEvent(lua::Function callback) { onPress = std::move(callback); }
    void BindReleaseEvent(lua::Function callback) { onRelease = std::move(callback); }
    const lua::Function& ClickEvent() const { return mClickCallBack; }

    /// Dropped until the skin's atlas is bound.
    void SetState(State state, bool immediate) override;
    /// Also the hover sprite and the skin's first frame.
    void SetNormalSprite(std::string name) override;
    /// The default, pressed and disabled colours.
    void SetColor(Color color);

    TweenScale* GetTweenScale() const;
    UIExFrameASprite* Sprite() const;
    void SetSprite(UIExFrameASprite* sprite);
    const std::string& AtlasName() const { return mAtlasName; }
    void SetAtlasName(const std::string& name);
    /// The caption; found below the button, or else made.
    UILabel* Label();
    void SetLabel(UILabel* label);

private:
    void OnInit() override;
    void OnSkinLoaded();
    void OnPress(bool is_pressed) override;
    void OnDrag(Vector2 delta);
    void OnDisable() override;
    void Press();
    void Release();
    void OnFeedbackFinished(bool forward);
    void DeliverClick();
    /// The scale tween while feedback is on.
    TweenScale* Feedback() const;
    void UnhookFeedback();
    UILabel* CreateLabel();

    bool mBLoaded = false;
    lua::Function onPress;
    lua::Function onRelease;
    Handle<UILabel> mLabel;
    std::string mAtlasName;
    Handle<UIExFrameASprite> mFrameSprite;
    Handle<TweenScale> mTweenScale;
    lua::Function mClickCallBack;
    bool mEnableScale = true;
    /// A press is in progress and has not been cancelled.
    bool mPressed = false;
    /// The click of the present press has been delivered.
    bool mExcute = false;
    /// A click is owed for the last press.
    bool multiClick = false;
    Subscription mFeedbackHook = 0;
};

}  // namespace vyr
