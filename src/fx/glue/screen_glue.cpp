/*
 * Gives scripts the full-screen image effects, the blur grabs and the playing of camera paths. The
 * first two are plain function libraries, called without an object. Camera paths go through a
 * controller instance, which a script fetches first and then addresses by path name.
 */
#include "fx/camera_paths/camerapath_controller.h"
#include "fx/glue/glue.h"
#include "fx/screen/blur_screen.h"
#include "fx/screen/image_effect_manager.h"
#include "platform/lua/glue.h"
#include "platform/packages/camera_path/camera_path_animator.h"
#include "ui/toolkit/sprites/ui_texture.h"

namespace vyr {

void ImageEffectManagerWrap(lua::State& lua) {
    // A library has no instances, so everything here is bound with `Function`, and a script calls
    // it on the library's name.
    lua.Library("ImageEffectManager")
        .Function("IsCameraMainValid", &ImageEffectManager::IsCameraMainValid)
        .Function("clearEffect", &ImageEffectManager::clearEffect)
        .Function("waterWaveEffect", &ImageEffectManager::waterWaveEffect)
        .Function("RedScreenEffect(open)", &ImageEffectManager::RedScreenEffect)
        .Function("GrayScreenEffect(open)", &ImageEffectManager::GrayScreenEffect)
        .Function("FadeInGrayScreenEffect(deltaTime, intensity)", &ImageEffectManager::FadeInGrayScreenEffect)
        .Function("BlurScreenEffect(open)", &ImageEffectManager::BlurScreenEffect)
        .Function("MotionBlurScreenEffect(open, downSampleCount, SampleDist, SampleStrength)",
                  &ImageEffectManager::MotionBlurScreenEffect);
}

void BlurScreenWrap(lua::State& lua) {
    lua.Library("BlurScreen")
        .Function("GrepScene(power, radius, iterations)", &BlurScreen::GrepScene)
        .Function("GrepSceneAndUI(power, radius, iterations)", &BlurScreen::GrepSceneAndUI);
}

void CamerapathControllerWrap(lua::State& lua) {
    using Controller = CamerapathController;
    // The instance can be had in two ways, by calling `GetInstance()` or by reading `Instance`;
    // both lead to the same C++ function.
    lua.Class<Controller>("CamerapathController")
        .Function("GetInstance", &Controller::Instance)
        .StaticProperty("Instance", &Controller::Instance)
        .Method("PlayCameraPathByName(name, mode, finish, stop, pingPong, bound)",
                [](Controller& controller, const std::string& name, std::optional<std::string> mode,
                   lua::Function finish, lua::Function stop, lua::Function ping_pong, Transform* bound) {
                    // The controller takes the mode as a plain string, so the lambda accepts a
                    // missing one and puts a value in its place. The three callbacks are passed on
                    // by position: finish, stop, ping-pong.
                    controller.PlayCameraPathByName(name, mode.value_or(""), finish, stop, ping_pong, bound);
                })
        .Method("GetCameraPathByName(pathName)", &Controller::GetCameraPathByName)
        .Method("StopCameraPathByName(pathName)", &Controller::StopCameraPathByName)
        .Method("GetCameraPathAnimatorByName(pathName)", &Controller::GetCameraPathAnimatorByName);
}

}  // namespace vyr
