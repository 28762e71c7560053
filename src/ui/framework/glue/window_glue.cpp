/*
 * Registers the window manager, the resource manager, the depth helper and the loading screen for
 * Lua. Most entries bind a member directly; small adapters stand in where a C++ signature does not
 * suit a script, as with an output parameter or an argument that may be left out. Scripts find
 * members by the registered text, so its spelling, odd or not, is part of their interface.
 */
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "ui/framework/effects/ui_depth_helper.h"
#include "ui/framework/glue/glue.h"
#include "ui/framework/loading/ui_load_panel.h"
#include "ui/framework/resources/ui_resource_manager.h"
#include "ui/framework/windows/game_ui_manager.h"

namespace vyr {
namespace {

/// A reader of the loading screen as a method that returns the text.
template <void (*Read)(std::string_view, std::string&)>
std::string ReadOr(UILoadPanel&, std::string_view key, std::string fallback) {
    // The fallback is taken by value, so Read can overwrite this copy without touching the
    // caller's. If Read leaves it alone, the fallback itself is returned. The panel goes unused:
    // it is there so that a static reader can be called as a method.
    Read(key, fallback);
    return fallback;
}

}  // namespace

void GameUIManagerWrap(lua::State& lua) {
    // The instance is read through a function each time, so a script sees the current one, and it
    // cannot assign another. uiCamera and uiCamera3D are scene objects and not cameras:
    // UIFollowTarget takes the Camera component and the layer from them when it starts, so a new
    // value reaches only followers that start later.
    lua.Class<GameUIManager>("GameUIManager")
        .StaticProperty("instance", &GameUIManager::instance)
        .StaticField("ShowWindowSameTimeLimit", &GameUIManager::ShowWindowSameTimeLimit)
        .Method("ShowWindow(window, active)", &GameUIManager::ShowWindow)
        .Property("activeHeight", &GameUIManager::ActiveHeight)
        .Field("uiRoot", &GameUIManager::uiRoot)
        .Field("uiRoot3D", &GameUIManager::uiRoot3D)
        .Field("uiCamera", &GameUIManager::uiCamera)
        .Field("uiCamera3D", &GameUIManager::uiCamera3D)
        .Field("uiTemplate", &GameUIManager::uiTemplate)
        .Field("camera", &GameUIManager::camera)
        .Field("camera3D", &GameUIManager::camera3D)
        .Field("UIPoolSize", &GameUIManager::UIPoolSize)
        .Field("asserUrl", &GameUIManager::asserUrl)
        .Field("PreloadCachTime", &GameUIManager::PreloadCachTime)
        .Field("autoGC", &GameUIManager::autoGC);
}

void UIResourceManagerWrap(lua::State& lua) {
    // The static fields are shared settings, set on the class. PreloadCachTime is one of them here
    // but belongs to the instance in GameUIManager, so the two are separate values.
    // betterListTimeout goes through a setter and is not a plain field.
    lua.Class<UIResourceManager>("UIResourceManager")
        .StaticProperty("instance", &UIResourceManager::instance)
        .StaticField("ResCacheTime", &UIResourceManager::ResCacheTime)
        .StaticField("IconCacheTime", &UIResourceManager::IconCacheTime)
        .StaticField("ForceUnloadCnt", &UIResourceManager::ForceUnloadCnt)
        .StaticField("PreloadCachTime", &UIResourceManager::PreloadCachTime)
        .StaticField("AtlasRemoveRepeatrate", &UIResourceManager::AtlasRemoveRepeatrate)
        .Method("PreLoadAtlas(name)", &UIResourceManager::PreLoadAtlas)
        .Method("ReleaseCachAtlas", &UIResourceManager::ReleaseCachAtlas)
        .Property("betterListTimeout", &UIResourceManager::BetterListTimeout, &UIResourceManager::SetBetterListTimeout)
        .Field("AtlasMaxCache", &UIResourceManager::AtlasMaxCache)
        .Field("loadPanelRefAtlas", &UIResourceManager::loadPanelRefAtlas)
        .Field("loadPanelRefIcon", &UIResourceManager::loadPanelRefIcon);
}

void UIDepthHelperWrap(lua::State& lua) {
    lua.Class<UIDepthHelper>("UIDepthHelper")
        .Function("Begin(obj, isShareMaterial)",
                  [](SceneObject& obj, std::optional<bool> isShareMaterial) {
                      // A script may leave the flag out, which counts as false. Begin writes the
                      // flag even when the helper exists already, so a second call without it
                      // turns sharing off again.
                      return UIDepthHelper::Begin(obj, isShareMaterial.value_or(false));
                  })
        .Function("End(obj)", &UIDepthHelper::End)
        .Method("SetEnable(isEnable)", &UIDepthHelper::SetEnable)
        .Method("SetRefreshDrawCall(isRefresh)", &UIDepthHelper::SetRefreshDrawCall)
        .Property("material", &UIDepthHelper::GetMaterial)
        .Field("isRefreshDrawCall", &UIDepthHelper::isRefreshDrawCall);
}

void UILoadPanelWrap(lua::State& lua) {
    // ReadOr takes the reader as a template argument, so each use is a distinct plain function
    // that can be bound like a member. The two readers must keep the same signature, with the
    // result in a string reference, to fit it.
    lua.Class<UILoadPanel>("UILoadPanel")
        .StaticProperty("Instance", &UILoadPanel::Instance)
        .Method("OpenView", &UILoadPanel::OpenView)
        .Method("Init", &UILoadPanel::Init)
        .Method("Destroy", &UILoadPanel::Destroy)
        .Method("ShowLoadCircle(isShow)", &UILoadPanel::ShowLoadCircle)
        .Method("ShowTips(tips)", &UILoadPanel::ShowTips)
        .Method("ShowUpdateTips(tips)", &UILoadPanel::ShowUpdateTips)
        .Method("ReadLoadingModuleString(key, fallback)", &ReadOr<UILoadPanel::ReadLoadingModuleString>)
        .Method("ReadPlatformSettingString(key, fallback)", &ReadOr<UILoadPanel::ReadPlatformSettingString>)
        .Method("SetProcess(percent)", &UILoadPanel::SetProcess)
        .Method("ShowHideProgress(flag)", &UILoadPanel::ShowHideProgress)
        .Method("ResetProcessbar", &UILoadPanel::ResetProcessbar)
        .Method("ShowTipsPanel(isShow)", &UILoadPanel::ShowTipsPanel)
        .Method("ShowForceUpdateButton(isShow, isForce)", &UILoadPanel::ShowForceUpdateButton)
        .Method("ShowConfirmUpdateButton(isShow, size, callback)", &UILoadPanel::ShowConfirmUpdateButton)
        .Method("popUpdateAlertView(isForce)", &UILoadPanel::popUpdateAlertView)
        .Method("ShowSimpleTipsPanel(text)", &UILoadPanel::ShowSimpleTipsPanel)
        .Method("CloseSimpletipsPanel", &UILoadPanel::CloseSimpletipsPanel)
        .Field("IsShowComplete", &UILoadPanel::IsShowComplete)
        .Field("IsProcessEnd", &UILoadPanel::IsProcessEnd);
}

}  // namespace vyr
