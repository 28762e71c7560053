/*
 * Exposes ModelDataManager to Lua under two names: the manager's own class and the singleton base
 * that it inherits from in script. Most entries bind a member function directly, so a script call
 * goes straight to the manager. Two go through local adapters, because their C++ signatures have a
 * flag that may be left out or a result written through a parameter. The text that registers a
 * method holds its parameter names as well as its name.
 */
#include "actors/glue/glue.h"
#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/spawn/visual_property_info.h"
#include "foundation/glue/singleton_glue.h"

namespace vyr {
namespace {

// An absent `use_dummy` counts as false, so scripts may leave it out. The two callbacks and the
// look are moved on to the manager, and nothing is kept here.
std::shared_ptr<ModelData> CreateModelData(ModelDataManager& manager, int scene_key, EntityType type,
                                           lua::Function on_created, std::shared_ptr<VisualPropertyInfo> look,
                                           std::optional<bool> use_dummy, lua::Function on_dummy) {
    return manager.CreateModelData(scene_key, type, std::move(on_created), std::move(look), use_dummy.value_or(false),
                                   std::move(on_dummy));
}

/// Scripts may pass a placeholder for the second result.
std::pair<bool, int> GetSceneKeyByObject(ModelDataManager& manager, SceneObject* object, std::optional<int>) {
    // Lua gets both results as a pair, in place of the output parameter. The key starts at 0, so
    // it is defined even if a failed lookup writes nothing; scripts tell failure by the first
    // result, not by the key.
    int scene_key = 0;
    const bool found = manager.GetSceneKeyByObject(object, scene_key);
    return {found, scene_key};
}

}  // namespace

void ModelDataManagerWrap(lua::State& lua) {
    using Manager = ModelDataManager;
    lua.Class<Manager>("ModelDataManager")
        .Base("Singleton_ModelDataManager")
        .Function("GetInstance", &Manager::Instance)
        .Method("Init", &Manager::Init)
        .Method("CreateModelData(sceneKey, entityType, callback, visual, useDummy, dummyCallback)", &CreateModelData)
        .Method("RemoveModelData(id)", &Manager::RemoveModelData)
        .Method("GetModelData(id)", &Manager::GetModelData)
        .Method("AddDelayCallBackModel(id)", &Manager::AddDelayCallBackModel)
        .Method("LinkSceneObject2Model(object, id)", &Manager::LinkSceneObject2Model)
        .Method("UnLinkSceneObject2Model(object)", &Manager::UnLinkSceneObject2Model)
        .Method("GetModelDataByObject(object)", &Manager::GetModelDataByObject)
        .Method("GetSceneKeyByObject(object, placeholder)", &GetSceneKeyByObject)
        .Method("GetHitEntitysByScreenPos(pos, layers)", &Manager::GetHitEntitysByScreenPos)
        .Method("SetModelDefaultResPath(type, path)", &Manager::SetModelDefaultResPath)
        .Method("SetModelResPath(type, path)", &Manager::SetModelResPath)
        .Method("ManualClearAllCache(clearInstancePool, clearTemplate)", &Manager::ManualClearAllCache)
        .Method(
            "SetClearTemplateStrategy(clearBone, clearAnim, clearPlayerMesh, clearMat, clearItemMesh, clearCommTex)",
            &Manager::SetClearTemplateStrategy)
        .Method("ManualClearMaterialCache(keyName)", &Manager::ManualClearMaterialCache)
        .Method("Clear", &Manager::Clear)
        .Method("OnUpdate", &Manager::OnUpdate)
        .Method("OnLateUpdate", &Manager::OnLateUpdate);
}

// The name registered here must stay equal to the one passed to `Base` in ModelDataManagerWrap,
// since the two are linked by that string alone.
void Singleton_ModelDataManagerWrap(lua::State& lua) {
    SingletonWrap<ModelDataManager>(lua, "Singleton_ModelDataManager");
}

}  // namespace vyr
