#include "foundation/glue/singleton_glue.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "world/glue/glue.h"
#include "world/scenes/change/terrain_helper.h"
#include "world/scenes/snapshot/scene_shotcut.h"

namespace vyr {
namespace {

/// An operation that needs no instance, as the method that scripts know it as.
template <auto function>
constexpr auto kOfScene = [](TerrainHelper&, const std::string& scene_id) { return function(scene_id); };

}  // namespace

void TerrainHelperWrap(lua::State& lua) {
    using Helper = TerrainHelper;
    lua.Class<Helper>("TerrainHelper")
        .StaticProperty("Instance", &Helper::Instance)
        .Function("GetInstance", &Helper::GetInstance)
        .Method("IsLoadingScene", &Helper::IsLoadingScene)
        .Method("RegisterUnLoadResCompleteCallBack", &Helper::RegisterUnLoadResCompleteCallBack)
        .Method("UnLoadResourceInPool", &Helper::UnLoadResourceInPool)
        .Method("LoadLoadingScene", &Helper::LoadLoadingScene)
        .Method("ChangeScene", &Helper::ChangeScene)
        .Method("AddSceneResInfo", &Helper::AddSceneResInfo)
        .Method("DownloadSceneRes", &Helper::DownloadSceneRes)
        .Method("DownloadSceneResEx", &Helper::DownloadSceneResEx)
        .Method("loadingEnd", &Helper::loadingEnd)
        .Method("GetChangingScenetimeDelayFlag", &Helper::GetChangingScenetimeDelayFlag)
        .Method("LoadUIScene", &Helper::LoadUIScene)
        .Method("GetSceneFileBundle", kOfScene<Helper::GetSceneFileBundle>)
        .Method("GetSceneDataFileBundle", kOfScene<Helper::GetSceneDataFileBundle>)
        .Method("GetLightMapFileBundle", kOfScene<Helper::GetLightMapFileBundle>)
        .Method("GetComponentsTypeList", kOfScene<Helper::GetComponentsTypeList>)
        .Method("GetSceneEffectFileBundle", kOfScene<Helper::GetSceneEffectFileBundle>)
        .Method("GetSceneGearFileBundle", kOfScene<Helper::GetSceneGearFileBundle>)
        .Method("SetNeedCacheConfigFileSceneList", &Helper::SetNeedCacheConfigFileSceneList)
        .Method("GetNowPosHeight", [](Helper&, float x, float z) { return Helper::GetNowPosHeight(x, z); })
        .Field("NotifyProgressStage", &Helper::NotifyProgressStage)
        .Field("NotifyTipsStage", &Helper::NotifyTipsStage)
        .Field("checkType", &Helper::checkType)
        .Field("SceneRoot", &Helper::SceneRoot)
        .Field("SceneRootTransform", &Helper::SceneRootTransform)
        .Field("SceneEffectRoot", &Helper::SceneEffectRoot)
        .Field("SceneEffectRootTransform", &Helper::SceneEffectRootTransform)
        .Field("SceneCameraPathRoot", &Helper::SceneCameraPathRoot)
        .Field("SceneCameraPathTransform", &Helper::SceneCameraPathTransform)
        .Field("current_load_tips", &Helper::current_load_tips);
}

void SceneShotcutWrap(lua::State& lua) {
    lua.Class<SceneShotcut>("SceneShotcut")
        .Base("Singleton_SceneShotcut")
        .Constructor<>()
        .Method("ShowShotCut", &SceneShotcut::ShowShotCut)
        .Method("OnLoadSceneSuccess", &SceneShotcut::OnLoadSceneSuccess)
        .Field("shotcut", &SceneShotcut::shotcut);
}

void Singleton_SceneShotcutWrap(lua::State& lua) {
    SingletonWrap<SceneShotcut>(lua, "Singleton_SceneShotcut");
}

}  // namespace vyr
