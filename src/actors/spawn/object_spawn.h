#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/entity_type.h"
#include "online/download/asset_pri.h"
#include "platform/base/ordered_map.h"
#include "platform/base/shared_object.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Material;
class Mesh;
class SceneObject;
class VisualPropertyInfo;
class WWWLoader;
class WWWLoaderBatch;

/// Base of the builders, which turn a `VisualPropertyInfo` into the scene object of one model.
///
/// The model makes its builder with `std::make_shared`, registers its handlers and calls `CreateWithConfig`. When the
/// built handler runs, perhaps inside that call, it takes its object from `Generate`. While bundles have to be
/// downloaded that object is a dummy, and the handler runs again for the real one. A handler may destroy the model:
/// builders hold themselves alive, and so do their loads.
class ObjectSpawn : public SharedObject {
public:
    using LoadCompleteHandle = std::function<void()>;
    using LoadPartCompleteHandle = std::function<void()>;

    ObjectSpawn(int id, int scene_key, EntityType type, bool use_dummy_res);

    /// An invalid record gives a warning and no completion.
    virtual void CreateWithConfig(VisualPropertyInfo* /*info*/) {}
    /// Starts to change some parts of a built player. False when it refuses: the re-dress handler will then not run.
    virtual bool ChangeElement(VisualPropertyInfo* /*info*/) { return false; }
    /// For single-part characters. False when it refuses.
    virtual bool ChangeMaterial(const std::string& /*material_asset*/) { return false; }

    /// The object for the model, real or dummy. Null, after a warning, when it cannot be made.
    virtual SceneObject* Generate() { return nullptr; }
    /// Dresses `root` with the parts that are loaded.
    virtual SceneObject* Generate(SceneObject* /*root*/, bool /*change_element*/) { return nullptr; }
    /// A copy of a character's object, for a portrait. It may outlive the model.
    virtual SceneObject* InstantiateGenerate() { return nullptr; }

    /// The dummy until the real object has been generated; then that, or the new skeleton of a re-dress.
    SceneObject* GetObject() const { return mDummy ? mDummy : mCharacterAssetSO; }
    /// The mesh that was combined for this model alone; null when its mesh is shared.
    virtual Mesh* GetCombinedMesh() const { return nullptr; }

    virtual void Reset();
    /// Forgets the built object, which has gone to the instance cache.
    virtual void ResetObject() { mCharacterAssetSO = nullptr; }
    /// Destroys the objects that it still holds and drops the handlers. Loads that finish later build nothing for it.
    virtual void Destroy();

    void RegisterLoadCompleteEvent(LoadCompleteHandle handler) { LoadCompleteEvent = std::move(handler); }
    void RegisterPartCompleteEvent(LoadPartCompleteHandle handler) { LoadPartCompleteEvent = std::move(handler); }
    /// Keeps the handler while the dummy is in use, for the real completion.
    void UnRegisterLoadCompleteEvent();
    // Each gives whether a handler ran to its end. One that throws is logged.
    /// Does nothing while a material is still being decoded.
    bool CallLoadCompleteEvent();
    bool CallLoadPartCompleteEvent();
    /// One of the materials that the build waits for has been decoded.
    virtual void AddCompleteThreadMatCount();

    /// Whether the scheduler still has the latest load, which is not so once it has failed.
    bool IsLoading() const { return !mLatestLoad.expired(); }

    /// `manager_key` names the look, also in the names of its objects. The caches share its loads and idle objects
    /// under `SharingKey`, which adds the entity type and the place of the type's bundles: two types may have looks
    /// of one name in different folders, and their objects differ too.
    void SetManagerKey(std::string manager_key);
    const std::string& SharingKey() const { return mSharingKey; }
    /// The warning for a model that waits in vain: a bundle of its look can be neither loaded nor downloaded.
    void WarnNotBuilt(const std::string& bundle_url) const;
    bool IsUsingDummy() const { return mIsUseDummyRes; }
    void SetUsingDummy(bool flag) { mIsUseDummyRes = flag; }
    /// For a model that waits for a look that another model loads: the dummy that it fell back to, while its own
    /// bundles could not be had, gives way to the real object at the next completion. A dummy that the model was
    /// asked to begin with stays.
    void LeaveFallbackDummy();
    /// The url of a bundle that the record names.
    std::string GetResPath(const std::string& res_name) const;

    /// Where the builders of each type find their bundles and dummies, as scripts set them for the process.
    struct ResPaths {
        OrderedMap<EntityType, std::string> mResPath{{EntityType::OtherRole, "model/characters/{0}.abnd"},
                                                     {EntityType::MainRole, "model/characters/{0}.abnd"},
                                                     {EntityType::Monster, "model/monster/{0}.abnd"},
                                                     {EntityType::NPC, "model/npc/{0}.abnd"},
                                                     {EntityType::Mount, "model/mount/{0}.abnd"},
                                                     {EntityType::AnimItem, "model/item/{0}.abnd"},
                                                     {EntityType::Item, "model/item/{0}.abnd"},
                                                     {EntityType::Wing, "model/wing/{0}.abnd"},
                                                     {EntityType::Weapon, "model/characters/{0}.abnd"}};
        /// The types whose dummy is the circle shadow unless another is set.
        std::vector<EntityType> built_types = mResPath.Keys();
        std::unordered_map<EntityType, std::string> mDefaultResPath;
        std::string CircleShadowResPath;
    };
    static ResPaths& BundlePaths();
    /// `path` has "{0}" for the bundle's name.
    static void SetResPath(EntityType type, std::string path);
    static void SetDefaultDummyResPath(EntityType type, std::string path);
    /// Empty for a type without a dummy.
    static std::string GetDefaultDummyResPath(EntityType type);
    static const std::string& GetCircleShadowResPath();

    /// Starts to load the material descriptions of all model folders, unless they are in.
    static void InitMaterialInfo();
    /// Whether they are in.
    static inline bool initMaterialData = false;
    /// The name of the bundle's folder.
    static std::string GetMaterialPoolByLoaderUrl(std::string_view url);
    /// The same material, or two with the same name and main texture.
    static bool IsMaterialEqual(const Material* lhs, const Material* rhs);

protected:
    enum class AssetType { BoneAsset = 0, MeshAsset = 1, TextureAsset = 2, AnimationAsset = 3, Light = 4 };

    /// One bundle of a load, and what is done with it once all are in.
    struct BundleRequest {
        AssetType kind;
        std::string url;
        AssetPRI priority;
        std::function<void(WWWLoader&)> take;
    };
    using BundleRequests = std::vector<BundleRequest>;

    /// One batch. Its callbacks may refer to the builder, which lives for as long as they do.
    struct BundleLoad {
        std::string name;
        BundleRequests requests;
        /// Whether the dummy stands in while a bundle is downloaded. A later load of this kind supersedes this one.
        bool builds_model = true;
        /// Asked when the bundles are in. Unless given: whether the builder is alive and the load not superseded.
        std::function<bool()> is_wanted = nullptr;
        /// Runs after the last `take`, unless one has thrown.
        std::function<void()> done = nullptr;
        /// The warning for a `take` that throws.
        std::string_view failure = "{0}";
        /// For a load that builds the model: runs in place of `WarnNotBuilt` when a bundle can be neither loaded nor
        /// downloaded, if the load is still wanted then. It gets the bundle's url. The completion will not come.
        std::function<void(const std::string&)> failed = nullptr;
    };

    /// A load without requests is done at once, and needs a `done`; any other may be.
    void Load(BundleLoad load);
    /// The first steps of every build. False when it ends there, because the dummy is to be shown.
    bool BeginBuild(const VisualPropertyInfo* info);
    /// Makes the completion wait if the material's texture is on its way from the decoder.
    void AwaitDecode(const std::string& material_name, const Material& material);
    bool IsAwaitingDecode() const { return mCompleteThreadMatCount < mTotalThreadMatCount; }

    void LoadDummyAsset();
    SceneObject* GenerateDummy();
    /// Notes that the model gets `object`, which replaces the dummy, and returns it. Null is passed through.
    SceneObject* Deliver(SceneObject* object);
    /// The object that it replaces is destroyed, unless the model has it. Like models, it lasts through scene changes.
    void SetBuiltObject(SceneObject* object);
    /// "<name>_<scene key>".
    std::string ObjectName(const std::string& name) const;
    /// What the model is made of, for the log.
    virtual std::string LookName() const { return mManagerKey; }

    struct RebuiltMaterial {
        /// Null when the bundle's folder has no description of it.
        Ref<Material> material;
        bool has_texture = false;
        std::vector<std::string> missing_textures;
    };
    /// Makes a material from its description and the textures in its bundle.
    static RebuiltMaterial RebuildMaterial(WWWLoader& loader, const std::string& material_name);
    /// The same under its name, with warnings for what is missing; without a description, a plain material.
    static Ref<Material> SetEtcMaterial(WWWLoader& loader, const std::string& material_name);
    /// The cached material of that name from its bundle in this builder's folder, or null.
    Material* CachedMaterial(const std::string& material_name) const;
    /// The cached material of that name from the loader's bundle, which `SetEtcMaterial` first builds if there is
    /// none. It is kept under the bundle that it was made from, even if the folders have moved since it was asked for.
    static Material* CacheMaterial(WWWLoader& loader, const std::string& material_name);

    std::string mManagerKey;
    std::string mSharingKey;
    const int mId;
    const int mSceneKey;
    const EntityType mEntityType;
    bool mIsUseDummyRes;
    bool mUseAbsolutePath = false;
    bool mAlreadyDestroyed = false;
    int mCompleteThreadMatCount = 0;
    /// The built object, or the skeleton that is being dressed. Never the dummy.
    Handle<SceneObject> mCharacterAssetSO;

private:
    void AssetNotFoundHandle(WWWLoaderBatch& batch, int build);
    void TakeBundles(WWWLoaderBatch& batch, const BundleLoad& load, int build);
    bool IsWanted(const BundleLoad& load, int build) const;
    /// Hears of the end of the loader's load if it fails, or at once if it has failed already.
    static void WatchForFailure(WWWLoader& loader, const std::function<void(const std::string&)>& on_failed);
    SceneObject* SyncLoadingDummyAsset();

    LoadCompleteHandle LoadCompleteEvent;
    LoadPartCompleteHandle LoadPartCompleteEvent;
    int mTotalThreadMatCount = 0;
    std::string mUsedDummyResName;
    Handle<SceneObject> mDummy;
    Handle<SceneObject> mDelivered;
    std::weak_ptr<const BundleLoad> mLatestLoad;
    /// Counts the builds that were begun.
    int mBuild = 0;
    bool mAwaitsBundles = false;
    /// The dummy stands in because a bundle of the latest build had to be downloaded.
    bool mFellBackToDummy = false;
};

}  // namespace vyr
