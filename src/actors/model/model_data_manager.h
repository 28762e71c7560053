#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/entity_type.h"
#include "assets/pools/object_pool.h"
#include "foundation/common/singleton.h"
#include "platform/base/math.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/object/object.h"
#include "platform/lua/reference.h"

namespace vyr {

class ModelData;
class SceneObject;
class VisualPropertyInfo;

/// The registry of all entity models. It numbers them, steps them, and delivers their creation callbacks.
class ModelDataManager : public Singleton<ModelDataManager> {
public:
    /// The scene key of no entity.
    static constexpr int kNoSceneKey = -100100000;

    /// Also starts to load the material descriptions of the model folders.
    ModelDataManager();
    /// Begins again with empty tables and a new pool. Ids go on counting.
    void Init();
    /// Forgets the models, and leaves everything else as it is.
    void Clear() { mModelMap.clear(); }

    /// Null without a record. `sucCallBack` is called after the frame in which the model is built.
    std::shared_ptr<ModelData> CreateModelData(int sceneKey, EntityType eType, lua::Function sucCallBack,
                                               std::shared_ptr<VisualPropertyInfo> vpi, bool useDummyRes = false,
                                               lua::Function dummyResSucCallBack = {});
    /// Resets and pools the model. It is the last step of `ModelData::Destroy`. False for an unknown id.
    bool RemoveModelData(int id);
    ModelData* GetModelData(int id) const;
    void AddDelayCallBackModel(int id) { mDelayCallBackModel.push_back(id); }

    // Scripts may create and destroy models during both.
    void OnUpdate();
    /// Models that are queued meanwhile wait for the next call.
    void OnLateUpdate();

    /// The first link of an object wins.
    void LinkSceneObject2Model(const SceneObject& object, int id);
    void UnLinkSceneObject2Model(const SceneObject* object);
    ModelData* GetModelDataByObject(const SceneObject* object) const;
    /// False, and `kNoSceneKey`, for an object of no model.
    bool GetSceneKeyByObject(const SceneObject* object, int& sceneKey) const;
    /// The scene keys of the models under a pixel of the main camera, except those on `layers`. Some may repeat.
    std::vector<int> GetHitEntitysByScreenPos(Vector3 pos, const std::vector<int>& layers) const;

    /// From the scripts' table "SkinQualityConfig": all five entries, or else none.
    void ReadModelDataSkinQuality();
    /// Bones per vertex for MainRole, OtherRole, NPC, Monster or Mount. Until the table is read, the default.
    int GetSkinQuality(EntityType type) const;

    /// Makes a model wait for the decoding of a material's texture. False when it waits already.
    bool AddAsyncMaterial(const std::string& keyName, int id, const std::string& managerKey);
    /// Tells the builders of the models that wait for it.
    void AsyncMaterialBack(const std::string& keyName);
    /// Those who wait are not told.
    void ClearAllAsyncMat() { mAsyncMaterialDic.clear(); }

    // For scripts: the settings of the builders and of `CharacterSpawnManager`.
    void SetModelDefaultResPath(EntityType type, const std::string& path);
    void SetModelResPath(EntityType type, const std::string& path);
    void ManualClearAllCache(bool clearInstancePool, bool clearTemplate);
    void SetClearTemplateStrategy(bool clearBone, bool clearAnim, bool clearPlayerMesh, bool clearMat,
                                  bool clearItemMesh, bool clearCommTex);
    void ManualClearMaterialCache(const std::string& keyName);

private:
    /// A model's id and manager key.
    using Waiter = std::pair<int, std::string>;

    OrderedMap<int, std::shared_ptr<ModelData>> mModelMap;
    std::vector<int> mDelayCallBackModel;
    std::unordered_map<ObjectId, int> mObject2Model;
    std::shared_ptr<ObjectPool<ModelData>> mModelDataPool;
    std::unordered_map<std::string, std::vector<Waiter>> mAsyncMaterialDic;
    int mIdCount = 0;
    std::map<EntityType, int> mSkinQualityConfig;
    /// Kept between frames for its capacity.
    std::vector<int> mIdsToUpdate;
};

}  // namespace vyr
