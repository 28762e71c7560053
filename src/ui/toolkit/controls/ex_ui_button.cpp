/*
 * Implements a button whose look waits for its sprite's atlas and whose click can wait for a scale
 * animation. Create builds or reuses the parts, and OnInit arranges for OnSkinLoaded to unlock
 * state changes. A press shrinks the button; the release springs it back, and the click is
 * delivered when that animation ends, or at once when scaling is off. The flags mPressed,
 * multiClick and mExcute track whether a click is still owed, so that one press yields at most one
 * click.
 */
#include "ui/toolkit/controls/ex_ui_button.h"

#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/object/describe.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tweens/tweens.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

const Vector3 kPressedScale{0.9f, 0.9f, 1};
constexpr float kPressSeconds = 0.1f;
constexpr float kReleaseSeconds = 0.2f;
/// A drag step longer than this many pixels cancels the click.
constexpr float kCancellingStep = 10;
constexpr int kDefaultSize = 100;

/// Takes a copy, since the script may replace itself.
void CallScript(lua::Function callback, SceneObject& object) {
    callback(&object);
}

}  // namespace

VYR_DESCRIBE(ExUIButton) {
    type.Field("label", &ExUIButton::mLabel)
        .Field("atlasName", &ExUIButton::mAtlasName)
        .Field("sprite", &ExUIButton::mFrameSprite)
        .Field("tweenScale", &ExUIButton::mTweenScale)
        .Field("enableScale", &ExUIButton::mEnableScale)
        .Message("OnDrag", &ExUIButton::OnDrag);
}

ExUIButton* ExUIButton::Create(SceneObject* go) {
    UIExFrameASprite* sprite = UIExFrameASprite::Create("button", go);
    SceneObject* object = &sprite->GetSceneObject();
    sprite->SetPivot(UIWidget::Pivot::Center);
    // Covers an atlas that arrives before OnInit. If it is still missing then, OnInit replaces
    // this callback with one that adds the collider itself. The handle guards against an object
    // destroyed in the meantime.
    sprite->ResLoadCallback = [object = Handle(object)] { VelaTools::AddWidgetCollider(object); };

    ExUIButton* button = object->AddComponent<ExUIButton>();
    button->hover = button->pressed = kWhite;
    button->SetDefaultColor(kWhite);
    button->mFrameSprite = sprite;
    button->mTweenScale = object->AddComponent<TweenScale>();
    // Kept off until a press or release plays it.
    button->mTweenScale->SetEnabled(false);
    button->mTweenScale->duration = kPressSeconds;
    return button;
}

ExUIButton* ExUIButton::Create(const std::string& name, SceneObject* go, const std::string& atlas,
                               const std::string& spriteName, const std::string& pressedSprite,
                               const std::string& disabledSprite, const std::string& labelString, int width, int height,
                               bool enableScale) {
    // A pooled button comes without the name, parent and atlas wanted here, so the steps below
    // apply to both sources alike.
    ExUIButton* button = ResCommon::instance().getButtonFromPool();
    if (!button) button = Create(go);
    button->GetSceneObject().SetName(name);
    button->SetAtlasName(atlas);
    VelaTools::Adopt(go, &button->GetSceneObject());

    UIExFrameASprite& skin = *Handle(button->Sprite());
    skin.SetDepth(VelaTools::CalculateNextDepth(go));
    // Both sides must be positive. A request for 200 by 0 gives 100 by 100 with PerfectAfterLoad
    // on, not a width of 200.
    const bool sized = width > 0 && height > 0;
    skin.SetDimensions(sized ? width : kDefaultSize, sized ? height : kDefaultSize);
    skin.PerfectAfterLoad = !sized;

    if (!labelString.empty()) {
        if (!button->mLabel) button->mLabel = button->CreateLabel();
        button->mLabel->SetText(labelString);
        button->mLabel->SetDepth(VelaTools::CalculateNextDepth(go ? go : &button->GetSceneObject()));
    }
    button->SetNormalSprite(spriteName);
    button->pressedSprite = pressedSprite;
    button->disabledSprite = disabledSprite;
    enableScale ? button->EnableScale() : button->DisableScale();
    return button;
}

// Keys are time, value and the two tangents. PlayRelease runs the curve backwards, from 1 through
// about -1 near the middle to 0. Between the scales 1 and 0.9 that reads as 0.9, then about 1.1,
// then 1: the button overshoots before it settles.
const AnimationCurve& ExUIButton::ReleaseCurve() {
    static const AnimationCurve curve({{0, 0, -1.606284f, -1.606284f},
                                       {0.4998975f, -0.9955795f, -1.960803f, -1.960803f},
                                       {0.5030023f, -0.9954962f, 3.801933f, 3.801933f},
                                       {1, 1, 4.453877f, 4.453877f}});
    return curve;
}

void ExUIButton::PlayPress(TweenScale& tween) {
    // Duration and method are set on each press because PlayRelease changes them on the same
    // tween.
    tween.from = Vector3(1);
    tween.to = kPressedScale;
    tween.duration = kPressSeconds;
    tween.method = TweenType::Linear;
    tween.PlayForward();
}

// Leaves `from` and `to` as PlayPress set them, so playing in reverse leads from the pressed scale
// back to full size.
void ExUIButton::PlayRelease(TweenScale& tween) {
    tween.duration = kReleaseSeconds;
    tween.method = TweenType::None;
    tween.animationCurve = ReleaseCurve();
    tween.PlayReverse();
}

// Parts

TweenScale* ExUIButton::GetTweenScale() const {
    return mTweenScale ? mTweenScale.Get() : GetSceneObject().GetComponent<TweenScale>();
}

UIExFrameASprite* ExUIButton::Sprite() const {
    return mFrameSprite ? mFrameSprite.Get() : GetSceneObject().GetComponent<UIExFrameASprite>();
}

void ExUIButton::SetSprite(UIExFrameASprite* sprite) {
    mFrameSprite = sprite;
}

// The name is kept even when there is no sprite to receive it.
void ExUIButton::SetAtlasName(const std::string& name) {
    mAtlasName = name;
    if (UIExFrameASprite* skin = Sprite()) skin->SetAtlasName(name);
}

UILabel* ExUIButton::CreateLabel() {
    UILabel* label = UILabel::Create(&GetSceneObject());
    label->SetFontName(UILabel::DefaultFontName);
    label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    return label;
}

// Looks for an assigned label, then for one among the children, and creates one as a last resort,
// so the first call can add a child object.
UILabel* ExUIButton::Label() {
    if (!mLabel) mLabel = GetSceneObject().GetComponentInChildren<UILabel>();
    if (!mLabel) {
        mLabel = CreateLabel();
        mLabel->SilenceSetText("");
        mLabel->SetDepth(VelaTools::CalculateNextDepth(&GetSceneObject()));
    }
    return mLabel;
}

void ExUIButton::SetLabel(UILabel* label) {
    mLabel = label;
}

// Looks

void ExUIButton::SetState(State state, bool immediate) {
    // Requests that come before the skin is loaded are dropped, not queued. OnSkinLoaded makes up
    // for them by applying the resting state.
    if (mBLoaded) UIButton::SetState(state, immediate);
}

void ExUIButton::SetNormalSprite(std::string name) {
    // Hovering shows the normal sprite too. A caller that wants a different hover sprite has to
    // set it after this call.
    hoverSprite = name;
    if (UIExFrameASprite* skin = Sprite()) skin->SetSpriteName(name);
    UIButton::SetNormalSprite(std::move(name));
}

void ExUIButton::SetColor(Color color) {
    pressed = disabledColor = color;
    SetDefaultColor(color);
}

void ExUIButton::OnInit() {
    if (UIExFrameASprite* skin = GetSceneObject().GetComponent<UIExFrameASprite>()) {
        mFrameSprite = skin;
        if (skin->Atlas()) {
            OnSkinLoaded();
        } else {
            // The button may be destroyed before the atlas arrives, hence the handle instead of a
            // bare `this`.
            skin->ResLoadCallback = [self = Handle(this)] {
                if (self) self->OnSkinLoaded();
            };
        }
    }
    UIButton::OnInit();
}

void ExUIButton::OnSkinLoaded() {
    VelaTools::AddWidgetCollider(&GetSceneObject());
    // Has to precede SetState, which ignores calls while this is false.
    mBLoaded = true;
    if (Enabled()) SetState(RestingState(), true);
}

// Presses

void ExUIButton::EnableScale() {
    if (GetTweenScale()) mEnableScale = true;
}

void ExUIButton::DisableScale() {
    if (GetTweenScale()) mEnableScale = false;
}

// Null when scaling is off or there is no tween. Release then delivers the click directly instead
// of waiting for an animation.
TweenScale* ExUIButton::Feedback() const {
    return mEnableScale ? GetTweenScale() : nullptr;
}

void ExUIButton::OnPress(bool is_pressed) {
    if (!Enabled()) return;
    is_pressed ? Press() : Release();
    // The scripts called above may have disabled or destroyed the button, so the base class hears
    // of the press only if it still runs.
    if (IsRunning()) UIButton::OnPress(is_pressed);
}

void ExUIButton::Press() {
    // A quick second press can come while the first release still animates. The hook is removed so
    // that the animation's end brings no click, and the owed click is delivered now. Example:
    // release at 0 s, next press at 0.1 s; the first click fires at 0.1 s instead of 0.2 s, and
    // the second waits for its own release.
    UnhookFeedback();
    if (multiClick) DeliverClick();
    if (!IsRunning()) return;
    // Opens a new click: owed through multiClick, and not yet delivered through mExcute. This
    // comes after DeliverClick, which sets both the other way.
    multiClick = mPressed = true;
    mExcute = false;

    if (TweenScale* tween = Feedback()) PlayPress(*tween);
    if (IsAlive()) CallScript(onPress, GetSceneObject());
}

void ExUIButton::Release() {
    // False after a drag has cancelled the click. The spring back and `onRelease` below still
    // happen.
    if (std::exchange(mPressed, false)) {
        if (TweenScale* tween = Feedback()) {
            // Hooked before PlayRelease starts the tween, so that even an immediate finish is
            // noticed.
            mFeedbackHook = tween->onfinishedCallBack.Add([self = Handle(this)](bool forward) {
                if (self) self->OnFeedbackFinished(forward);
            });
        } else {
            DeliverClick();
            if (!IsAlive()) return;
        }
    }

    if (TweenScale* tween = Feedback()) PlayRelease(*tween);
    if (IsAlive()) CallScript(onRelease, GetSceneObject());
}

void ExUIButton::OnFeedbackFinished(bool forward) {
    // The end of the shrinking also reports here if it comes while the hook is set. The click
    // belongs to the way back.
    if (forward) return;
    UnhookFeedback();
    DeliverClick();
}

void ExUIButton::DeliverClick() {
    // Lets one delivery through for each press. The flags are settled before the script runs,
    // since it may press, disable or destroy this button.
    if (std::exchange(mExcute, true)) return;
    multiClick = false;
    CallScript(mClickCallBack, GetSceneObject());
}

void ExUIButton::UnhookFeedback() {
    // The id is cleared even when the tween is gone, and 0 stands for no hook, so repeated calls
    // do no harm.
    const Subscription hook = std::exchange(mFeedbackHook, 0);
    if (TweenScale* tween = GetTweenScale(); tween && hook) tween->onfinishedCallBack.Remove(hook);
}

void ExUIButton::OnDrag(Vector2 delta) {
    // Compares squares to avoid a root, and looks at one step, not the total. A step of (8, 7)
    // gives 113, above 100, and cancels; (6, 8) gives exactly 100 and does not. A slow drag in
    // small steps therefore keeps its click.
    if (LengthSquared(delta) > kCancellingStep * kCancellingStep) mPressed = multiClick = false;
}

void ExUIButton::OnDisable() {
    // A press that is cut short never gets its release. Left owed, its click would come with the next press.
    if (std::exchange(mPressed, false)) {
        multiClick = false;
        if (TweenScale* tween = Feedback()) {
            // Stops the tween and puts it back at its start, so the button does not reappear in
            // its pressed size.
            tween->SetEnabled(false);
            tween->SetTweenFactor(0);
            tween->Sample(0);
        }
    }
    UIButton::OnDisable();
}

}  // namespace vyr
