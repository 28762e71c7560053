/*
 * Keeps the live models in a table under their ids, with side tables that lead to them from scene
 * objects, awaited materials and queued callbacks. CreateModelData rents a model from the pool and
 * enters it; RemoveModelData cuts its links, takes it out and gives it back. The side tables hold
 * ids, not pointers, so the id of a model that is gone finds nothing. OnUpdate and OnLateUpdate
 * walk lists taken out beforehand, because scripts can change the tables meanwhile.
 */
#include "actors/model/model_data_manager.h"

#include <algorithm>
#include <limits>

#include "actors/model/model_data.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/visual_property_info.h"
#include "client/core/config/config_value.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/ylog.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/scene/camera.h"

namespace vyr {
namespace {

constexpr int kPoolMinimum = 25;
constexpr int kPoolShrinkPoint = 50;

/// Lets the builders find the models that they know by id.
void ServeBuilders() {
    // The constructor installs these hooks while it is still running. They ask for Instance() only
    // when called, so storing them does not reach for the unfinished singleton.
    SpawnHooks& hooks = SpawnHooks::Get();
    hooks.builder_of = [](int id) {
        const ModelData* model = ModelDataManager::Instance().GetModelData(id);
        return model ? model->GetObjectSpawn().get() : nullptr;
    };
    hooks.record_of = [](int id) {
        const ModelData* model = ModelDataManager::Instance().GetModelData(id);
        return model ? model->GetVPI().get() : nullptr;
    };
    hooks.add_async_material = [](const std::string& material_name, int id) {
        return ModelDataManager::Instance().AddAsyncMaterial(material_name, id, "");
    };
    hooks.skin_quality = [](EntityType type) { return ModelDataManager::Instance().GetSkinQuality(type); };
}

}  // namespace

ModelDataManager::ModelDataManager() {
    Init();
    ServeBuilders();
    ObjectSpawn::InitMaterialInfo();
}

void ModelDataManager::Init() {
    // mIdCount is left alone, so an id from before this call does not name a new model until the
    // count wraps round.
    mModelMap.clear();
    mDelayCallBackModel.clear();
    mObject2Model.clear();
    mAsyncMaterialDic.clear();
    mSkinQualityConfig.clear();
    mModelDataPool = std::make_shared<ObjectPool<ModelData>>("ModelData");
    mModelDataPool->Initialize(kPoolMinimum, kPoolShrinkPoint);
}

std::shared_ptr<ModelData> ModelDataManager::CreateModelData(int sceneKey, EntityType eType, lua::Function sucCallBack,
                                                             std::shared_ptr<VisualPropertyInfo> vpi, bool useDummyRes,
                                                             lua::Function dummyResSucCallBack) {
    if (!vpi) {
        YLog::LogWarning("Create ModelData Failed, VisualPropertyInfo is Null !!!");
        return nullptr;
    }
    // The first id is 1. After 2147483647 the count goes back to 1 rather than overflow, and the
    // check below catches an id that is still in use from the first round. A call refused there
    // has used up its number.
    const int id = mIdCount = mIdCount == std::numeric_limits<int>::max() ? 1 : mIdCount + 1;
    if (const ModelData* holder = GetModelData(id)) {
        YLog::LogWarning(
            "A same id model already exist, please check it!!!, id={0},scenekey={1}, eType={2}, new:{3}, old:{4}", id,
            sceneKey, EntityTypeName(eType), vpi->GetInfo(), holder->GetVisualInfo());
        return nullptr;
    }
    std::shared_ptr<ModelData> model = mModelDataPool->RentObject();
    // Entered before SetInitData, so that a lookup by id during the set-up already finds the
    // model.
    mModelMap.emplace(id, model);
    model->SetInitData(id, sceneKey, eType, std::move(sucCallBack), std::move(vpi), useDummyRes,
                       std::move(dummyResSucCallBack));
    return model;
}

bool ModelDataManager::RemoveModelData(int id) {
    // The shared hold keeps the model alive past the erase below, because its hash code is still
    // needed to give it back.
    const auto model = Share(GetModelData(id));
    if (!model) return false;
    UnLinkSceneObject2Model(model->GetInstance().InstanceObject());
    // Also those of an object that was destroyed behind the model's back.
    std::erase_if(mObject2Model, [](const auto& link) { return !Object::IsAlive(link.first); });
    mModelMap.erase(id);
    mModelDataPool->GiveBackObject(model->GetHashCode());
    return true;
}

ModelData* ModelDataManager::GetModelData(int id) const {
    const auto found = mModelMap.find(id);
    return found == mModelMap.end() ? nullptr : found->second.get();
}

void ModelDataManager::OnUpdate() {
    const auto self = Share(this);
    // Takes the buffer out, so that a nested OnUpdate gets a list of its own and does not clear
    // the one in use.
    std::vector<int> ids = std::exchange(mIdsToUpdate, {});
    ids.clear();
    for (const auto& [id, model] : mModelMap) ids.push_back(id);
    for (const int id : ids) {
        // Looked up again at its turn: a model destroyed earlier in this pass is skipped, and one
        // created during the pass waits for the next.
        if (ModelData* model = GetModelData(id)) model->Update();
    }
    mIdsToUpdate = std::move(ids);
}

void ModelDataManager::OnLateUpdate() {
    const auto self = Share(this);
    for (const int id : std::exchange(mDelayCallBackModel, {})) {
        // The callback may destroy this very model, hence the shared hold. An id queued twice is
        // served twice.
        if (const auto model = Share(GetModelData(id))) {
            model->UpdateMaterial();
            model->DoSucCallBack();
        }
    }
}

void ModelDataManager::LinkSceneObject2Model(const SceneObject& object, int id) {
    mObject2Model.try_emplace(object.Id(), id);
}

void ModelDataManager::UnLinkSceneObject2Model(const SceneObject* object) {
    if (object) mObject2Model.erase(object->Id());
}

ModelData* ModelDataManager::GetModelDataByObject(const SceneObject* object) const {
    // Two lookups, object to id and id to model. A link left over from a model that Clear dropped
    // therefore gives null, not a dangling pointer.
    const auto found = object ? mObject2Model.find(object->Id()) : mObject2Model.end();
    return found == mObject2Model.end() ? nullptr : GetModelData(found->second);
}

bool ModelDataManager::GetSceneKeyByObject(const SceneObject* object, int& sceneKey) const {
    const ModelData* model = GetModelDataByObject(object);
    sceneKey = model ? model->GetSceneKey() : kNoSceneKey;
    return model != nullptr;
}

// Casts a ray from the camera through the pixel. `layers` lists what to leave out, so an empty
// list excludes nothing. A model with two colliders under the pixel is reported twice.
std::vector<int> ModelDataManager::GetHitEntitysByScreenPos(Vector3 pos, const std::vector<int>& layers) const {
    std::vector<int> keys;
    const Camera* camera = Camera::Main();
    if (!camera) return keys;
    for (const RaycastHit& hit : Physics::RaycastAll(camera->ScreenPointToRay(pos))) {
        const SceneObject& object = hit.collider->GetSceneObject();
        if (std::ranges::find(layers, object.Layer()) != layers.end()) continue;
        if (const ModelData* model = GetModelDataByObject(&object)) keys.push_back(model->GetSceneKey());
    }
    return keys;
}

void ModelDataManager::ReadModelDataSkinQuality() {
    using enum EntityType;
    const lua::Table table = LuaScriptMgr::Instance().GetLuaTable("SkinQualityConfig");
    for (const EntityType type : {MainRole, OtherRole, NPC, Monster, Mount}) {
        const std::optional<double> bones = table.Get<double>(EntityTypeName(type));
        // The negated comparison refuses NaN too, since NaN <= x is false. 32767 and -32767 pass,
        // 32768 does not.
        if (!bones || !(std::abs(*bones) <= std::numeric_limits<int16_t>::max())) {
            // Entries already read go as well, so GetSkinQuality uses its defaults throughout
            // instead of mixing the two sources.
            mSkinQualityConfig.clear();
            return YLog::LogWarning(" ReadModelDataSkinQuality error , {0} ",
                                    Format("SkinQualityConfig.{0} is no 16-bit number", EntityTypeName(type)));
        }
        mSkinQualityConfig[type] = ConfigInt(*bones);
    }
}

int ModelDataManager::GetSkinQuality(EntityType type) const {
    const auto found = mSkinQualityConfig.find(type);
    if (found != mSkinQualityConfig.end()) return found->second;
    return type == EntityType::MainRole ? 2 : 1;
}

// A waiter is the pair of id and manager key. For one material, (7, "a") added twice counts once,
// but (7, "a") and (7, "b") are two waiters, and AsyncMaterialBack then tells the builder of model
// 7 twice.
bool ModelDataManager::AddAsyncMaterial(const std::string& keyName, int id, const std::string& managerKey) {
    std::vector<Waiter>& waiters = mAsyncMaterialDic[keyName];
    if (std::ranges::find(waiters, Waiter(id, managerKey)) != waiters.end()) return false;
    waiters.emplace_back(id, managerKey);
    return true;
}

// The waiters are served once and forgotten. Whoever asks for the same name while they are being
// told goes into a new entry and waits for the next call. A model removed in the meantime is
// passed over.
void ModelDataManager::AsyncMaterialBack(const std::string& keyName) {
    const auto self = Share(this);
    // Taken out first: a build that completes may run scripts.
    const auto entry = mAsyncMaterialDic.extract(keyName);
    if (entry.empty()) return;
    for (const auto& [id, manager_key] : entry.mapped()) {
        const ModelData* model = GetModelData(id);
        if (const auto builder = model ? model->GetObjectSpawn() : nullptr) builder->AddCompleteThreadMatCount();
    }
}

void ModelDataManager::SetModelDefaultResPath(EntityType type, const std::string& path) {
    ObjectSpawn::SetDefaultDummyResPath(type, path);
}

void ModelDataManager::SetModelResPath(EntityType type, const std::string& path) {
    ObjectSpawn::SetResPath(type, path);
}

void ModelDataManager::ManualClearAllCache(bool clearInstancePool, bool clearTemplate) {
    CharacterSpawnManager::Instance().ManualClearAllCache(clearInstancePool, clearTemplate);
}

void ModelDataManager::SetClearTemplateStrategy(bool clearBone, bool clearAnim, bool clearPlayerMesh, bool clearMat,
                                                bool clearItemMesh, bool clearCommTex) {
    CharacterSpawnManager::Instance().SetClearTemplateStrategy(clearBone, clearAnim, clearPlayerMesh, clearMat,
                                                               clearItemMesh, clearCommTex);
}

void ModelDataManager::ManualClearMaterialCache(const std::string& keyName) {
    CharacterSpawnManager::Instance().ManualClearMaterialCache(keyName);
}

}  // namespace vyr
