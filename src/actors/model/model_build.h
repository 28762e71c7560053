#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/lua/reference.h"

namespace vyr {

class ModelData;
class ObjectSpawn;
class SceneObject;
class VisualPropertyInfo;

/// Runs a model's builder, makes what it builds the model's object, and holds the scripts' callbacks meanwhile.
/// `ModelData` states the contracts.
///
/// A builder may finish inside the call that starts it, and the callback that then runs may destroy the model and
/// rent it again. So nothing here touches the model after it has called the builder or a script.
class ModelBuild {
public:
    explicit ModelBuild(ModelData& model) : mModel(model) {}

    void Start(lua::Function on_created, bool use_dummy, lua::Function on_dummy);
    void EngineBuild(bool useDummyRes);
    void CreateWithConfig();
    void UseBackNormalRes(lua::Function callBack);
    void ChangeElement(std::shared_ptr<VisualPropertyInfo> vpi, lua::Function callBack);
    void DoSucCallBack();

    /// Takes the object from the model: into the instance cache if it may go there, or else to be destroyed.
    void RemoveSceneObject(bool cacheInstance);
    /// The object was changed in a way that cannot be undone.
    void ForbidCaching() { mCanCacheInstance = false; }
    void Reset();

    const std::shared_ptr<ObjectSpawn>& Builder() const { return mObjectSpawn; }
    const std::string& ManagerKey() const { return mManagerKey; }
    bool IsCreated() const { return mCreateSucced; }
    bool ShowsDummy() const;

private:
    /// For the builder. It does not keep the model alive.
    std::function<void()> Handler(void (ModelBuild::*step)()) const;
    /// Runs the generate hook of the model's type.
    void Generate();
    void OnCharacterGenerate();
    void OnMonsterGenerate();
    void OnItemGenerate();
    void SetManagerKey(std::string key);

    void OnCharacterCreated();
    void OnChangeElementComplete();
    void SetInstanceObject();

    ModelData& mModel;
    std::shared_ptr<ObjectSpawn> mObjectSpawn;
    /// Names the look, in the names of its objects. It outlasts a reset.
    std::string mManagerKey;
    /// The record of the re-dress in progress, which the builder completes from the present look.
    std::shared_ptr<VisualPropertyInfo> mChangeVisualInfo;

    lua::Function mSucCallBack;
    lua::Function mUseBackSucCallBack;
    lua::Function mDummyResSucCallBack;
    lua::Function mChangeElementCallBack;

    bool mUseDummyResInit = false;
    bool mCreateSucced = false;
    bool mCanCacheInstance = true;
    /// Stays true while the builder has given up its dummy but has not yet built the real object.
    bool mHoldsDummy = false;
};

}  // namespace vyr
