#pragma once

#include <string_view>

#include "assets/pools/object_pool.h"
#include "foundation/common/singleton.h"
#include "fx/effects/fx_budget.h"
#include "fx/effects/fx_object_store.h"
#include "fx/effects/fx_templates.h"
#include "fx/effects/particle_instance.h"
#include "fx/effects/scene_fx_list.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class AssetBundle;
class WWWLoaderBatch;
struct TexDecoderResult;

/// The content of "effect.txt".
struct EffectDependInfo : SharedObject {
    /// By "<effect name>.prefab": the other bundles that the effect needs, from the effect folder, without ".abnd".
    OrderedMap<std::string, std::vector<std::string>> m_ResourcesInfo;
};

/// Loads effects, hands out their instances within the quality tier's budget, and takes them back for reuse.
///
/// An effect's name is the path of its bundle below the effect folder, without ".prefab.abnd".
class FxManager : public Singleton<FxManager> {
public:
    /// The content of "effect_mat.txt". Only scripts read it.
    struct EffectMatDependInfo : SharedObject {
        /// The JSON text of an object that maps names to material descriptions. Scripts see it as nested tables.
        std::string m_ResourcesInfo = "{}";
    };

    FxManager();

    /// Null for an empty name. While the template loads, and for good when the budget is spent and the effect is
    /// neither forced nor of the UI, the instance holds a placeholder. The name's last segment is taken in lower case.
    std::shared_ptr<ParticleInstance> CreateParticleInstance(std::string_view name, Vector3 pos, FxWeight createrWeight,
                                                             lua::Function sucCallBack, bool forceCreate,
                                                             bool ignoreCount, bool isMainRole);
    /// Stops the instance and takes it back after `timeOut` seconds of game time. A second call only moves that time.
    void AddFxToRemoveList(ParticleInstance* fx, float timeOut);
    void AddSceneFx(SceneFx& fx) { mSceneFxList.Add(fx); }
    void RemoveSceneFx(SceneFx& fx) { mSceneFxList.Remove(fx); }
    bool IsSystemLeisure() const { return mBudget.IsSystemLeisure(); }
    /// The live effect objects that count against the budget.
    int ActiveParticleCount() const { return mBudget.Total(); }

    /// Call it every frame, after the models' update.
    void OnUpdate(float deltaTime);
    /// The step of `OnUpdate` that takes back the instances whose time has come.
    void TakeBackDueInstances();
    /// Ages the idle objects and the templates. `PoolManager` calls it every frame.
    void PoolUpdate();
    /// Drops all that is idle or about to be, and zeroes the budget. Live effects keep their objects. Without the
    /// flag, the main role's slots and the templates of weight `DontDestroyOnLoad` stay.
    void ClearAllCache(bool clearHighWeightResource);
    void ClearMainRoleSceneObjectsPool() { mObjects.ClearMainRoleSceneObjectsPool(); }
    void PrintCreateParticleCount() const;

    // For an instance whose template has become ready.
    /// The oldest idle object of the name, still parked; or null.
    SceneObject* GetSceneObjectFromPool(const std::string& name);
    /// An active clone at `pos`, or null. `pending` tells whether there is a template that is not ready yet.
    SceneObject* CloneFromTemplate(const std::string& name, bool& pending, Vector3 pos = {});
    /// Ignores an object that is no placeholder.
    void AddFakeSceneObjectToPool(SceneObject* object);
    void AddActiveParticleCount(const std::string& name, int32_t key);

    /// Reads the three configuration files afresh and, the first time, the descriptions of the effects' materials.
    void ReLoad();
    /// Loads a template ahead of its use; false for an empty name. The name is taken as it is. The callback is called
    /// when the bundles are in, but never for a name that is loaded or being preloaded already.
    ///
    /// `loadPrefabDirectly` makes the template ready as it arrives. Together with it, `isMainRoleNeedInstance` also
    /// makes an object for the name's main-role slot. `isMainRoleEffect` exempts the name from the budget.
    bool PreLoadFxTemplate(const std::string& name, lua::Function sucCallBack, FxWeight createWeight,
                           bool loadPrefabDirectly, bool isMainRoleNeedInstance = false, bool isMainRoleEffect = false);
    bool PreInstanceMainRoleFx(const std::string& name, lua::Function sucCallBack, FxWeight createWeight,
                               bool loadPrefabDirectly, bool isMainRoleNeedInstance);
    /// Makes the template of the result's key ready, and serves the instances that wait for it.
    void DecodeCallBack(const TexDecoderResult& result);
    /// Appends the dependencies of "<effect name>.prefab". False when "effect.txt" has no such entry.
    static bool GetAllDepenList(const std::string& key, std::vector<std::string>& list);

    /// The last folder of the url; "" when it has fewer than three parts.
    static std::string GetFxPoolByLoaderUrl(std::string_view url);
    /// The asset that the bundle lists first; null for an empty bundle.
    static Ref<Asset> getMainAsset(AssetBundle& bundle);
    static std::string PathURL();

    // A null table counts as empty.
    static inline std::shared_ptr<EffectDependInfo> FxdependInfo = std::make_shared<EffectDependInfo>();
    static inline std::shared_ptr<EffectMatDependInfo> MatdependInfo = std::make_shared<EffectMatDependInfo>();
    static inline std::vector<std::string> mEffectShareTex;
    /// Keeps templates from expiring, so that only `ClearAllCache` releases them.
    static inline bool mIsOnlyChangeSceneRelease = false;
    /// The name of the placeholders, and their key in the cache.
    std::string FakeSceneObjectName = "_tempFxObj";

    // Slots for the scripts' own use.
    static inline bool initMaterialData = false;
    static inline std::vector<std::string> MatName;
    lua::Table matABDic;
    lua::Table pngABDic;

private:
    struct Fx2Remove {
        std::shared_ptr<ParticleInstance> Instance;
        float mRemoveTime = 0;
    };
    struct TemplateRequest {
        std::string name;
        bool direct = false;
        bool main_role_copy = false;
        bool preload = false;
    };

    SceneObject* TakeRealObject(const std::string& name, Vector3 pos, ParticleInstance& instance, bool& pending);
    SceneObject& RentFakeSceneObject(Vector3 pos);
    void RecoverSceneObject(SceneObject& go, Vector3 pos);
    void TakeBackInstancesDueBy(float time);
    void DestroyParticleInstance(ParticleInstance& instance);
    void StoreObject(SceneObject& object, const std::string& key, bool can_cache);

    // In fx_manager_loading.cpp.
    void AwaitTemplate(const std::string& name, ParticleInstance& instance, bool pending);
    void CreateLoaderBatch(const TemplateRequest& request);
    void DelegateAddTemplete(const TemplateRequest& request, WWWLoaderBatch& batch);
    void DelegatePreLoadComplete(const std::string& name);

    ObjectPool<ParticleInstance> mParticleInstancePool{"ParticleInstance"};
    FxObjectStore mObjects;
    FxTemplates mTemplates;
    FxBudget mBudget{mObjects.Cache()};
    SceneFxList mSceneFxList;
    std::vector<Fx2Remove> mFx2RemoveList;
    /// By name, then by `PsKey`: who waits for a template. A name that has a list is being loaded.
    std::unordered_map<std::string, OrderedMap<int32_t, std::weak_ptr<ParticleInstance>>> LoadSuccessDic;
    std::unordered_map<std::string, lua::Function> mPreLoadCallBackMap;
    Handle<Transform> mSceneFxRootTransform;
};

}  // namespace vyr
