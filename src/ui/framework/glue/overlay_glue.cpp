/*
 * Registers the world follower and the full-screen fade for Lua, whose scripts start them through
 * the static Create and BeginFade.
 */
#include "platform/engine/render/scene/camera.h"
#include "platform/lua/glue.h"
#include "ui/framework/effects/ui_fade_in_out_panel.h"
#include "ui/framework/effects/ui_follow_target.h"
#include "ui/framework/glue/glue.h"

namespace vyr {

void UIFollowTargetWrap(lua::State& lua) {
    // Create is registered twice because a pointer to a function does not carry its default
    // arguments. The form with two arguments goes through a lambda, where camera2d takes its
    // default of false. That flag has no field here, so a script can choose it only through
    // Create.
    lua.Class<UIFollowTarget>("UIFollowTarget")
        .Function("Create(src, tar)", [](Transform* src, Transform* tar) { UIFollowTarget::Create(src, tar); })
        .Function("Create(src, tar, camera2d)", &UIFollowTarget::Create)
        .Method("SetGameCamera(camera)", &UIFollowTarget::SetGameCamera)
        .Method("clearTarget", &UIFollowTarget::clearTarget)
        .Field("target", &UIFollowTarget::target)
        .Field("gameCamera", &UIFollowTarget::gameCamera)
        .Field("uiCamera", &UIFollowTarget::uiCamera)
        .Field("disableIfInvisible", &UIFollowTarget::disableIfInvisible)
        .Field("hudResname", &UIFollowTarget::hudResname)
        .Field("delayTime", &UIFollowTarget::delayTime)
        .Field("deleteTime", &UIFollowTarget::deleteTime);
}

void UIFadeInOutPanelWrap(lua::State& lua) {
    lua.Class<UIFadeInOutPanel>("UIFadeInOutPanel")
        .Function("BeginFade", &UIFadeInOutPanel::BeginFade)
        .Method("Init(duration, color, callBack)", &UIFadeInOutPanel::Init)
        .Method("Destroy", &UIFadeInOutPanel::Destroy);
}

}  // namespace vyr
