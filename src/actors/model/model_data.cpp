/*
 * Takes a model from its first data to its return to the manager, and guards the operations that
 * need its real object. `SetInitData` records the entity and starts the build, `Update` steps
 * effects and placement once the build is done, and `Destroy` strips the model before handing it
 * back. `GetInstanceObj` is the gate for layers, bones and the skin's material, while the material
 * edits all pass through one function of the appearance collaborator.
 */
#include "actors/model/model_data.h"

#include "actors/model/model_data_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "foundation/log/ylog.h"
#include "platform/engine/render/material/material.h"

namespace vyr {

void ModelData::SetInitData(int id, int sceneKey, EntityType eType, lua::Function sucCallBack,
                            std::shared_ptr<VisualPropertyInfo> vpi, bool useDummyRes,
                            lua::Function dummyResSucCallBack) {
    LogModelDebug("ModelData->SetInitData sceneKey:{0}", sceneKey);
    mId = id;
    mSceneKey = sceneKey;
    mEntityType = eType;
    mVisualInfo = std::move(vpi);
    // Comes after the fields above, because the build reads the id, type and record and may finish
    // before this returns.
    mBuild.Start(std::move(sucCallBack), useDummyRes, std::move(dummyResSucCallBack));
}

void ModelData::Update() {
    if (!mBuild.IsCreated()) return;
    // An effect's callback may destroy the model, which leaves it nothing to turn or to slide.
    const auto self = Share(this);
    mAttachedFx.UpdateAttachedFX();
    mPlacement.UpdateDir();
    mPlacement.UpdateMountOffset();
}

void ModelData::Destroy(bool cacheInstance) {
    // Keeps the model alive to the end of this function, whatever the steps below release.
    const auto self = Share(this);
    RemoveAllAttachedFX();
    ClearAllAnimCallBack();
    // Riders, effects and callbacks go while the object still exists; the next steps take it away.
    mPlacement.UnseatRiders();
    mEffects.Reset();
    mBuild.RemoveSceneObject(cacheInstance);
    // Last, since it gives the model back and nothing may work on it afterwards.
    ModelDataManager::Instance().RemoveModelData(mId);
}

void ModelData::Reset() {
    mAttachedFx.RemoveAllAttachedFX();
    mPlacement.Reset();
    mEffects.Reset();
    mCircleShadow.Reset();
    mAnimation.Reset();
    mAppearance.Reset();
    mInstance->UnCast();
    // After the collaborators, which reach the object through the builder that this drops. The id,
    // type and record stay until `SetInitData` overwrites them.
    mBuild.Reset();
}

std::string ModelData::GetVisualInfo() const {
    return mVisualInfo ? mVisualInfo->GetInfo() : "VisualInfo is Null";
}

SceneObject* ModelData::GetInstanceObj() const {
    // The instance can hold a dummy, so the builder is asked first. No builder also gives null.
    return mBuild.Builder() && !mBuild.ShowsDummy() ? mInstance->InstanceObject() : nullptr;
}

SceneObject* ModelData::RequireObject(const char* operation) const {
    SceneObject* object = GetInstanceObj();
    if (!object) YLog::LogWarning("{0}: Invalid InstanceObj, sceneKey = {1}", operation, mSceneKey);
    return object;
}

SceneObject* ModelData::GetAvatarInstance() {
    // The copy keeps the builder alive during the call, even if the model lets go of it.
    const auto builder = mBuild.Builder();
    return builder ? builder->InstantiateGenerate() : nullptr;
}

void ModelData::SetLayer(int layer) {
    if (SceneObject* object = RequireObject("SetLayer")) object->SetLayer(layer);
}

Transform* ModelData::GetBoneByName(const std::string& boneName) {
    if (IsInstanceObjValid()) return mInstance->GetBoneByName(boneName);
    YLog::LogWarning("GetBoneByName: Invalid InstanceObj, sceneKey = {0}, boneName = {1}, {2}", mSceneKey, boneName,
                     GetVisualInfo());
    return nullptr;
}

void ModelData::ChangeMaterial(const std::string& materialAsset) {
    if (!IsSkinRenderValid()) return;
    // Saved before the change, so that `SetNormalEffect` has the former materials to go back to.
    TrySaveRawMats();
    const auto builder = mBuild.Builder();
    builder->ChangeMaterial(materialAsset);
}

void ModelData::ChangeMaterialShader(Shader* shader) {
    // The lambda captures the arguments by reference, here and in the edits below, so it is valid
    // only during this call.
    mAppearance.EditMaterials([&](Material& material) { material.SetShader(shader); });
}

void ModelData::ChangeMaterialTexture(const std::string& property, Texture* texture) {
    mAppearance.EditMaterials([&](Material& material) { material.SetTexture(property, texture); });
}

void ModelData::ChangeMaterialColor(const std::string& property, Color color) {
    mAppearance.EditMaterials([&](Material& material) { material.SetColor(property, color); });
}

void ModelData::ChangeMaterialFloat(const std::string& property, float value) {
    mAppearance.EditMaterials([&](Material& material) { material.SetFloat(property, value); });
}

void ModelData::ChangeMaterialTextureArg(const std::string& property, Vector2 scale, Vector2 offset) {
    // Scale and offset go into one edit, so each material is visited once for both.
    mAppearance.EditMaterials([&](Material& material) {
        material.SetTextureScale(property, scale);
        material.SetTextureOffset(property, offset);
    });
}

bool ModelData::OpenCircleShadow(bool flag) {
    // Uses the plain transform, which a dummy has too, and gives no warning without one. Closing
    // returns true even if no shadow was open.
    Transform* transform = GetTransform();
    if (!transform) return false;
    if (flag) {
        mCircleShadow.Open(*transform);
    } else {
        mCircleShadow.Close();
    }
    return true;
}

}  // namespace vyr
