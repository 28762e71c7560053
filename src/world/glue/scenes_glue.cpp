/*
 * Binds TerrainHelper and SceneShotcut, with the latter's singleton base, to Lua. TerrainHelper's
 * instance is reached through a static property or a function of its own, while SceneShotcut names
 * a base that SingletonWrap registers. Adapters drop the instance where the C++ function takes
 * none, so scripts call those operations in the same way as the other methods.
 */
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
    // Scripts call the sceneId methods on an instance, but the C++ functions take the id alone.
    // Each use of kOfScene makes a lambda for one function, fixed at compile time, that ignores
    // the TerrainHelper& and passes the id on: GetSceneFileBundle with the id "a" ends as
    // Helper::GetSceneFileBundle("a"). GetNowPosHeight has a lambda of its own because it takes x
    // and z instead of a scene id.
    lua.Class<Helper>("TerrainHelper")
        .StaticProperty("Instance", &Helper::Instance)
        .Function("GetInstance", &Helper::GetInstance)
        .Method("IsLoadingScene", &Helper::IsLoadingScene)
        .Method("RegisterUnLoadResCompleteCallBack(luaCallBack)", &Helper::RegisterUnLoadResCompleteCallBack)
        .Method("UnLoadResourceInPool", &Helper::UnLoadResourceInPool)
        .Method("LoadLoadingScene", &Helper::LoadLoadingScene)
        .Method("ChangeScene(mapName, noNeedHeightInfo, progress, config, stage, tips)", &Helper::ChangeScene)
        .Method("AddSceneResInfo(resName)", &Helper::AddSceneResInfo)
        .Method("DownloadSceneRes(callback)", &Helper::DownloadSceneRes)
        .Method("DownloadSceneResEx(callback, isDownloadRes)", &Helper::DownloadSceneResEx)
        .Method("loadingEnd", &Helper::loadingEnd)
        .Method("GetChangingScenetimeDelayFlag", &Helper::GetChangingScenetimeDelayFlag)
        .Method("LoadUIScene(uisceneName, loadUISceneSucessCall)", &Helper::LoadUIScene)
        .Method("GetSceneFileBundle(sceneId)", kOfScene<Helper::GetSceneFileBundle>)
        .Method("GetSceneDataFileBundle(sceneId)", kOfScene<Helper::GetSceneDataFileBundle>)
        .Method("GetLightMapFileBundle(sceneId)", kOfScene<Helper::GetLightMapFileBundle>)
        .Method("GetComponentsTypeList(sceneId)", kOfScene<Helper::GetComponentsTypeList>)
        .Method("GetSceneEffectFileBundle(sceneId)", kOfScene<Helper::GetSceneEffectFileBundle>)
        .Method("GetSceneGearFileBundle(sceneId)", kOfScene<Helper::GetSceneGearFileBundle>)
        .Method("SetNeedCacheConfigFileSceneList(sceneList)", &Helper::SetNeedCacheConfigFileSceneList)
        .Method("GetNowPosHeight(x, z)", [](Helper&, float x, float z) { return Helper::GetNowPosHeight(x, z); })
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
    // A script can also construct this class, unlike TerrainHelper, for which no constructor is
    // bound here.
    lua.Class<SceneShotcut>("SceneShotcut")
        .Base("Singleton_SceneShotcut")
        .Constructor<>()
        .Method("ShowShotCut(sceneKey, pos, imageWidth, imageHeight, loadSceneSuccess)", &SceneShotcut::ShowShotCut)
        .Method("OnLoadSceneSuccess", &SceneShotcut::OnLoadSceneSuccess)
        .Field("shotcut", &SceneShotcut::shotcut);
}

void Singleton_SceneShotcutWrap(lua::State& lua) {
    // This registers the base that SceneShotcutWrap names, so the two strings must stay the same.
    SingletonWrap<SceneShotcut>(lua, "Singleton_SceneShotcut");
}

}  // namespace vyr
