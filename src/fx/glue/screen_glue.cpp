#include "fx/camera_paths/camerapath_controller.h"
#include "fx/glue/glue.h"
#include "fx/screen/blur_screen.h"
#include "fx/screen/image_effect_manager.h"
#include "platform/lua/glue.h"
#include "platform/packages/camera_path/camera_path_animator.h"
#include "ui/toolkit/sprites/ui_texture.h"

namespace vyr {

void ImageEffectManagerWrap(lua::State& lua) {
    lua.Library("ImageEffectManager")
        .Function("IsCameraMainValid", &ImageEffectManager::IsCameraMainValid)
        .Function("clearEffect", &ImageEffectManager::clearEffect)
        .Function("waterWaveEffect", &ImageEffectManager::waterWaveEffect)
        .Function("RedScreenEffect", &ImageEffectManager::RedScreenEffect)
        .Function("GrayScreenEffect", &ImageEffectManager::GrayScreenEffect)
        .Function("FadeInGrayScreenEffect", &ImageEffectManager::FadeInGrayScreenEffect)
        .Function("BlurScreenEffect", &ImageEffectManager::BlurScreenEffect)
        .Function("MotionBlurScreenEffect", &ImageEffectManager::MotionBlurScreenEffect);
}

void BlurScreenWrap(lua::State& lua) {
    lua.Library("BlurScreen")
        .Function("GrepScene", &BlurScreen::GrepScene)
        .Function("GrepSceneAndUI", &BlurScreen::GrepSceneAndUI);
}

void CamerapathControllerWrap(lua::State& lua) {
    using Controller = CamerapathController;
    lua.Class<Controller>("CamerapathController")
        .Function("GetInstance", &Controller::Instance)
        .StaticProperty("Instance", &Controller::Instance)
        .Method("PlayCameraPathByName",
                [](Controller& controller, const std::string& name, std::optional<std::string> mode,
                   lua::Function finish, lua::Function stop, lua::Function ping_pong, Transform* bound) {
                    controller.PlayCameraPathByName(name, mode.value_or(""), finish, stop, ping_pong, bound);
                })
        .Method("GetCameraPathByName", &Controller::GetCameraPathByName)
        .Method("StopCameraPathByName", &Controller::StopCameraPathByName)
        .Method("GetCameraPathAnimatorByName", &Controller::GetCameraPathAnimatorByName);
}

}  // namespace vyr
