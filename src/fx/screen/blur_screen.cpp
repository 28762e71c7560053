#include "fx/screen/blur_screen.h"

#include "platform/engine/render/display/screen.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/framework/windows/game_ui_manager.h"
#include "ui/toolkit/sprites/ui_texture.h"

namespace vyr {
namespace {

constexpr int kDepthBits = 24;

/// Points a camera at a texture for as long as it lives.
class Diversion {
public:
    Diversion(Camera& camera, RenderTexture& texture) : mCamera(camera), mBackground(camera.BackgroundColor()) {
        camera.SetTargetTexture(&texture);
        // The screen ignores the background's alpha; in a widget it would be a hole.
        camera.SetBackgroundColor({mBackground.r, mBackground.g, mBackground.b, 1});
    }
    ~Diversion() {
        mCamera.SetTargetTexture(nullptr);
        mCamera.SetBackgroundColor(mBackground);
    }

private:
    Camera& mCamera;
    Color mBackground;
};

/// Cameras that are null are passed over.
UITexture* Blur(std::initializer_list<Camera*> cameras, int power, float radius, int iterations) {
    const GameUIManager* ui = GameUIManager::instance();
    if (!ui || !ui->uiRoot) return nullptr;

    const auto picture = MakeAsset<RenderTexture>(Screen::Width(), Screen::Height(), kDepthBits);
    for (Camera* camera : cameras) {
        if (!camera) continue;
        const Diversion diversion(*camera, *picture);
        camera->Render();
    }

    SceneObject* object = SceneObject::Create("Screen", &ui->uiRoot->GetTransform());
    object->SetLayer(ui->uiRoot->Layer());
    auto* widget = object->AddComponent<UITexture>();
    widget->SetMainTexture(picture);
    widget->power = power;
    widget->radius = radius;
    widget->iterations = iterations;
    // It keeps only the blurred copy.
    widget->SetBlur(true);
    return widget;
}

}  // namespace

UITexture* BlurScreen::GrepScene(int power, float radius, int iterations) {
    return Camera::Main() ? Blur({Camera::Main()}, power, radius, iterations) : nullptr;
}

UITexture* BlurScreen::GrepSceneAndUI(int power, float radius, int iterations) {
    const GameUIManager* ui = GameUIManager::instance();
    return ui ? Blur({Camera::Main(), ui->camera3D, ui->camera}, power, radius, iterations) : nullptr;
}

}  // namespace vyr
