/*
 * Picks a builder by entity type, starts its load and makes the finished object the model's own.
 * `Start` stores the script callbacks and then makes the builder; `Generate` registers the
 * completion handler before the load, since a load may finish inside the call that starts it.
 * `OnCharacterCreated` installs the object through `SetInstanceObject`, then either queues the
 * model for its delayed creation callback or calls a script at once. `ChangeElement` re-dresses
 * through the same builder and ends in `OnChangeElementComplete`. `RemoveSceneObject` has to run
 * before `Reset`, because without a builder it finds no object to remove.
 */
#include "actors/model/model_build.h"

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/item_spawn.h"
#include "actors/spawn/npc_spawn.h"
#include "actors/spawn/player_spawn.h"
#include "actors/spawn/spawn_support.h"
#include "actors/spawn/visual_property_info.h"
#include "client/core/config/common_const.h"
#include "foundation/log/ylog.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/engine/render/mesh/mesh.h"

namespace vyr {
namespace {

enum class Family { None, Player, Npc, Item };

/// Who builds an entity type, and the layer that its object goes on.
struct Kind {
    Family family = Family::None;
    int layer = 0;
};

// One table decides the builder class, the generate hook and the layer, so the three cannot
// disagree. The layer does not follow from the family: an `AnimItem` is built as an NPC but lies
// on the item layer. A type that is not listed gets no family and layer 0.
Kind KindOf(EntityType type) {
    switch (type) {
        case EntityType::MainRole: return {Family::Player, CommonConst::UserLayer};
        case EntityType::OtherRole: return {Family::Player, CommonConst::PlayerLayer};
        case EntityType::NPC: return {Family::Npc, CommonConst::NpcLayer};
        case EntityType::Monster:
        case EntityType::Mount: return {Family::Npc, CommonConst::MonsterLayer};
        case EntityType::AnimItem: return {Family::Npc, CommonConst::ItemLayer};
        case EntityType::Wing: return {Family::Npc, CommonConst::PlayerLayer};
        case EntityType::Item:
        case EntityType::Weapon: return {Family::Item, CommonConst::ItemLayer};
        default: return {};
    }
}

// Null for a type without a family. `EngineBuild` stores that null, and `Generate` then returns at
// once.
std::shared_ptr<ObjectSpawn> MakeBuilder(int id, int scene_key, EntityType type, bool use_dummy) {
    switch (KindOf(type).family) {
        case Family::Player: return std::make_shared<PlayerSpawn>(id, scene_key, type, use_dummy);
        case Family::Npc: return std::make_shared<NPCSpawn>(id, scene_key, type, use_dummy);
        case Family::Item: return std::make_shared<ItemSpawn>(id, scene_key, type, use_dummy);
        case Family::None: break;
    }
    return nullptr;
}

// Needs at least one mesh and one material, as `front` on an empty list is undefined; both callers
// check the part count first. Mesh "wolf" with material "grey" gives "wolf_grey".
std::string FirstPartKey(const VisualPropertyInfo& info) {
    return info.meshName().front() + "_" + info.materialName().front();
}

/// Takes the callback out of its field first: it may well put another one there.
void CallOnce(lua::Function& field) {
    // The local keeps the function alive during the call, even if the script resets the model. An
    // empty field is skipped.
    if (const lua::Function callback = std::exchange(field, {})) callback();
}

/// Moves all that hangs on the old object, apart from its skeleton, to the same place on the new one.
void GraftOldObjectChild(const SceneObject& old, SceneObject& go) {
    // Loops over a copy, because `SetParent` changes the list of children that is being walked.
    for (Transform* child : std::vector(old.GetTransform().Children())) {
        // Compared in lower case, so a child named "Bip_Prop1" counts as skeleton and stays
        // behind.
        if (!ToLower(child->Name()).starts_with("bip_")) child->SetParent(&go.GetTransform(), Keep::Local);
    }
}

}  // namespace

// Follows the builder's setting, not the object on display: it turns false as soon as
// `UseBackNormalRes` asks for the real object. `mHoldsDummy` covers the time until that object
// arrives.
bool ModelBuild::ShowsDummy() const {
    return mObjectSpawn && mObjectSpawn->IsUsingDummy();
}

std::function<void()> ModelBuild::Handler(void (ModelBuild::*step)()) const {
    // The model owns the builder and the builder holds this closure, so a strong pointer here
    // would be a cycle. The lock keeps the model alive while the step runs.
    return [weak = std::weak_ptr(Share(&mModel)), step] {
        if (const auto model = weak.lock()) (model->mBuild.*step)();
    };
}

void ModelBuild::Start(lua::Function on_created, bool use_dummy, lua::Function on_dummy) {
    mSucCallBack = std::move(on_created);
    mDummyResSucCallBack = std::move(on_dummy);
    mUseDummyResInit = use_dummy;
    // Comes last, since the build may finish inside this call and its completion reads the fields
    // set above.
    EngineBuild(use_dummy);
}

void ModelBuild::EngineBuild(bool useDummyRes) {
    if (mObjectSpawn) return;
    mObjectSpawn = MakeBuilder(mModel.mId, mModel.mSceneKey, mModel.mEntityType, useDummyRes);
    Generate();
}

void ModelBuild::UseBackNormalRes(lua::Function callBack) {
    if (!ShowsDummy()) return;
    mUseBackSucCallBack = std::move(callBack);
    // Must precede `Generate`: the completion handler asks `ShowsDummy` to choose its callback,
    // and the NPC hook asks it whether to join a shared load.
    mObjectSpawn->SetUsingDummy(false);
    Generate();
}

void ModelBuild::CreateWithConfig() {
    // Both locals hold their objects through the load, whose callback may destroy the model and
    // clear the fields.
    const auto info = mModel.mVisualInfo;
    if (const auto builder = mObjectSpawn) builder->CreateWithConfig(info.get());
}

void ModelBuild::Generate() {
    if (!mObjectSpawn) return;
    // Registered anew for each build, because `OnCharacterCreated` removes it.
    mObjectSpawn->RegisterLoadCompleteEvent(Handler(&ModelBuild::OnCharacterCreated));
    switch (KindOf(mModel.mEntityType).family) {
        case Family::Player: return OnCharacterGenerate();
        case Family::Npc: return OnMonsterGenerate();
        case Family::Item: return OnItemGenerate();
        case Family::None: return;
    }
}

void ModelBuild::OnCharacterGenerate() {
    // `ChangeElement` depends on this event: its handler is what takes and runs the change's
    // callback.
    mObjectSpawn->RegisterPartCompleteEvent(Handler(&ModelBuild::OnChangeElementComplete));
    CreateWithConfig();
}

void ModelBuild::OnMonsterGenerate() {
    const VisualPropertyInfo* info = mModel.mVisualInfo.get();
    // On a bad record no load starts, so no completion handler runs either.
    if (!info || info->partCount() != 1 || info->boneName().empty() || info->animName().empty()) {
        return YLog::LogWarning("Create Monster failed:invalid VisualPropertyInfo sceneKey = {0}", mModel.mSceneKey);
    }
    // The suffix keeps two looks apart that share mesh and material but not the animation
    // resource: "wolf_grey" against "wolf_grey_subAnim".
    SetManagerKey(FirstPartKey(*info) + (info->getUseSubAnimRes() ? "_subAnim" : ""));
    // A dummy is loaded directly; a real object only if `JoinSharedLoad` returns true. The cast
    // holds because `MakeBuilder` and `Generate` choose by the same `KindOf`.
    if (ShowsDummy() || static_cast<NPCSpawn&>(*mObjectSpawn).JoinSharedLoad()) CreateWithConfig();
}

void ModelBuild::OnItemGenerate() {
    const VisualPropertyInfo* info = mModel.mVisualInfo.get();
    // An item comes either from a prefab, whatever its part count, or from exactly one part. The
    // prefab name wins as the key.
    if (!info || (info->prefabName().empty() && info->partCount() != 1)) {
        return YLog::LogWarning("Create Item failed:invalid VisualPropertyInfo sceneKey = {0}", mModel.mSceneKey);
    }
    SetManagerKey(info->prefabName().empty() ? FirstPartKey(*info) : info->prefabName());
    CreateWithConfig();
}

void ModelBuild::SetManagerKey(std::string key) {
    mManagerKey = std::move(key);
    mObjectSpawn->SetManagerKey(mManagerKey);
}

void ModelBuild::OnCharacterCreated() {
    LogModelDebug("ModelData->OnCharacterCreated() \n mUseDummyResInit:{0}, mCreateSucced:{1}, mSceneKey:{2}",
                  mUseDummyResInit, mCreateSucced, mModel.mSceneKey);
    // An exception ends here instead of passing into the builder that called. `mCreateSucced` then
    // keeps its value and no script is called.
    try {
        mObjectSpawn->UnRegisterLoadCompleteEvent();
        SetInstanceObject();
    } catch (const std::exception& error) {
        return YLog::LogWarning("OnCharacterCreated: {0}", error.what());
    }

    // A model that was asked to begin with its dummy is created with that; any other only with its real object.
    const bool was_created = std::exchange(mCreateSucced, true);
    // Begun with a dummy, the first completion queues the model, and the later one with the real
    // object runs `mUseBackSucCallBack`. Begun without one, a real object queues the model, while
    // a dummy runs `mDummyResSucCallBack`.
    if (mUseDummyResInit ? !was_created : !ShowsDummy()) {
        ModelDataManager::Instance().AddDelayCallBackModel(mModel.mId);
    } else {
        CallOnce(ShowsDummy() ? mDummyResSucCallBack : mUseBackSucCallBack);
    }
}

void ModelBuild::DoSucCallBack() {
    // The model may have been reset since it was queued. The flag is then false, and a callback
    // stored for a new build stays until that build is done.
    if (mCreateSucced) CallOnce(mSucCallBack);
}

void ModelBuild::SetInstanceObject() {
    SceneObject* go = mObjectSpawn->Generate();
    if (!go) return YLog::LogWarning("Create ModelData Failed, instanceObject is Null. {0}", mModel.GetVisualInfo());
    // Asked of the instance itself, since `GetInstanceObj` hides a dummy.
    SceneObject* old = mModel.mInstance->InstanceObject();
    if (go == old) return;

    ModelDataManager& manager = ModelDataManager::Instance();
    // The new object goes in before the collaborators are told below, so that they find it in the
    // instance.
    mModel.mInstance->Cast(go, false);
    mHoldsDummy = ShowsDummy();
    CharacterSpawnManager::Instance().AddToInstanceRoot(go);
    manager.LinkSceneObject2Model(*go, mModel.mId);
    if (old) {
        manager.UnLinkSceneObject2Model(old);
        mModel.mEffects.RemoveTrailAndOutline();
        // Has to come before the old object is destroyed, while its children can still be moved.
        GraftOldObjectChild(*old, *go);
        vyr::Destroy(old);
    }

    mModel.mPlacement.OnObjectBuilt(old);
    mModel.mBody.AddBoxColliderComponent(mHoldsDummy);
    mModel.mBody.AddRigidBodyComponent();
    mModel.mAnimation.OnObjectBuilt();
    mModel.mAppearance.OnObjectBuilt();
    if (!mHoldsDummy) go->SetLayer(KindOf(mModel.mEntityType).layer);
}

void ModelBuild::ChangeElement(std::shared_ptr<VisualPropertyInfo> vpi, lua::Function callBack) {
    // The last test covers the gap after `UseBackNormalRes`, when the builder has given up the
    // dummy but the dummy is still on display. A created model has a builder, as `Reset` clears
    // both together.
    if (!mCreateSucced || ShowsDummy() || mHoldsDummy) {
        return YLog::LogWarning("Model resources not load complete yet, can't start changeElement!!!, scenekey={0}",
                                mModel.mSceneKey);
    }
    if (mChangeElementCallBack && mObjectSpawn->IsLoading()) {
        return YLog::LogWarning(
            "The previous changeElement not finish yet, can't start another changeElement!!!, scenekey={0}",
            mModel.mSceneKey);
    }
    // The change may complete inside the call below and its callback may destroy the model, yet
    // the failure path still writes to the fields.
    const auto model = Share(&mModel);
    const auto builder = mObjectSpawn;
    // Set before the call, because a completion inside it reads this record. The earlier one is
    // kept to be put back on failure.
    const auto earlier = std::exchange(mChangeVisualInfo, vpi);
    mChangeElementCallBack = std::move(callBack);
    try {
        if (builder->ChangeElement(vpi.get())) return;
    } catch (const std::exception& error) {
        YLog::LogWarning("{0}", error.what());
    }
    // No completion will come, and a callback that stayed would refuse every later change.
    mChangeElementCallBack = {};
    mChangeVisualInfo = earlier;
}

void ModelBuild::OnChangeElementComplete() {
    // Taken first, so that a failure below does not block later changes.
    lua::Function callback = std::exchange(mChangeElementCallBack, {});
    SceneObject* object = mModel.mInstance->InstanceObject();
    // The builder may have changed the present object in place. It is then generated again, and
    // the saved materials are dropped because they belong to the former look. A different object
    // takes the full path of a new one.
    if (object && object == mObjectSpawn->GetObject()) {
        mObjectSpawn->Generate(object, true);
        mModel.mAppearance.ForgetRawMats();
    } else {
        SetInstanceObject();
    }
    // Written before the callback, so that the script already sees the new role type.
    if (mChangeVisualInfo) mModel.mVisualInfo->SetRawRoleType(mChangeVisualInfo->GetRawRoleType());
    CallOnce(callback);
}

void ModelBuild::RemoveSceneObject(bool cacheInstance) {
    SceneObject* object = mModel.GetInstanceObj();
    if (!object) return;
    ModelDataManager::Instance().UnLinkSceneObject2Model(object);
    // Any one of the four reasons is enough to destroy the object. `mHoldsDummy` matters here
    // while a swap is under way, when `GetInstanceObj` no longer hides the dummy.
    if (!cacheInstance || !mCanCacheInstance || mHoldsDummy || mModel.IsPlayer()) {
        DestroyNow(mObjectSpawn->GetCombinedMesh());
        vyr::Destroy(mModel.mInstance->UnCast());
        return;
    }
    // The next user should get the object as it was built, so materials and physics are put back
    // while the model still holds it.
    mModel.mAppearance.Restore();
    mModel.mBody.SetSimulated(false);
    CharacterSpawnManager::Instance().AddInstaceToPool(mObjectSpawn->SharingKey(), mModel.mInstance->UnCast());
    // The instance has given the object up by now, hence the pointer read at the start.
    mModel.mPlacement.Restore(*object);
    mObjectSpawn->ResetObject();
}

void ModelBuild::Reset() {
    // The field is emptied first, so that anything `Destroy` calls back finds no builder, and the
    // local keeps the builder alive until it returns.
    if (const auto builder = std::exchange(mObjectSpawn, nullptr)) builder->Destroy();
    mChangeVisualInfo = nullptr;
    mSucCallBack = mUseBackSucCallBack = mDummyResSucCallBack = mChangeElementCallBack = {};
    mUseDummyResInit = mCreateSucced = mHoldsDummy = false;
    mCanCacheInstance = true;
}

}  // namespace vyr
