/*
 * BeginFade makes an object that is kept across scenes, Init builds a panel with a stretched
 * one-pixel texture under the UI root, and OnUpdate drives its alpha until the time is over. The
 * end callback runs while the panel still exists, and the object goes after it.
 */
#include "ui/framework/effects/ui_fade_in_out_panel.h"

#include "client/core/config/common_const.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/panels/ui_panel.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/vela_tools.h"

namespace vyr {
namespace {

constexpr int kPanelDepth = 600000;

}  // namespace

VYR_DESCRIBE(UIFadeInOutPanel) {}

UIFadeInOutPanel* UIFadeInOutPanel::BeginFade() {
    return SceneObject::CreateKept("UIFadeInOutPanel")->AddComponent<UIFadeInOutPanel>();
}

void UIFadeInOutPanel::Init(float duration, Color color, lua::Function callBack) {
    // Comes first because it may throw, and then nothing of an earlier fade has been changed.
    SceneObject& root = GameUIManager::RequireRoot();
    mDuration = duration;
    // A duration of 0 would divide by zero; with speed 0 the alpha stays 0 until the time has
    // passed it.
    mSpeed = duration > 0 ? 1 / duration : 0;
    mPastTime = 0;
    mColor = color;
    mEndCallBack = std::move(callBack);
    RemovePanel();
    BuildPanel(root);
}

void UIFadeInOutPanel::BuildPanel(SceneObject& root) {
    mPanelRoot = VelaTools::AddChild<UIPanel>(&root);
    mPanelRoot->GetSceneObject().SetName("FadeInOutPanel");
    mPanelRoot->SetDepth(kPanelDepth);

    const auto picture = MakeAsset<Texture2D>(1, 1);
    picture->SetPixel(0, 0, mColor);
    picture->Apply(ReadableCopy::Release);

    mTexture = VelaTools::AddChild<UITexture>(&mPanelRoot->GetSceneObject());
    VelaTools::AddWidgetCollider(&mTexture->GetSceneObject());
    mTexture->GetSceneObject().SetLayer(CommonConst::UIUpLayer);
    mTexture->SetMainTexture(picture);
    mTexture->SetType(UITexture::Type::Sliced);
    mTexture->SetAlpha(0);
    mTexture->updateAnchors = UIRect::AnchorUpdate::OnUpdate;
    mTexture->SetAnchor(&mPanelRoot->GetTransform(), 0, 0, 0, 0);
}

void UIFadeInOutPanel::OnUpdate() {
    if (mTexture && mPastTime <= mDuration) {
        // With a duration of 2 the speed is 0.5, so after 1 second the sine is taken at half of pi
        // and the alpha peaks at 1.
        mPastTime += Time::DeltaTime();
        // Held at the wave's end, or one long frame would land on a later crest.
        mTexture->SetAlpha(Clamp01(std::sin(Clamp01(mPastTime * mSpeed) * kPi)));
        return;
    }
    // Moved out of the member first, so the function stays valid even if the call destroys this
    // component or starts it anew.
    lua::Function on_end = std::exchange(mEndCallBack, {});
    on_end();
    on_end.Dispose();
    if (IsAlive()) Destroy();
}

void UIFadeInOutPanel::Destroy() {
    RemovePanel();
    SetEnabled(false);  // Its object lives to the end of the frame.
    vyr::Destroy(&GetSceneObject());
}

void UIFadeInOutPanel::RemovePanel() {
    if (mPanelRoot) vyr::Destroy(&mPanelRoot->GetSceneObject());
    mPanelRoot = nullptr;
    mTexture = nullptr;
}

}  // namespace vyr
