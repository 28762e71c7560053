#pragma once

#include "actors/entity_type.h"
#include "actors/model/circle_shadow.h"
#include "actors/model/model_animation.h"
#include "actors/model/model_appearance.h"
#include "actors/model/model_attached_fx.h"
#include "actors/model/model_body.h"
#include "actors/model/model_build.h"
#include "actors/model/model_effects.h"
#include "actors/model/model_placement.h"
#include "assets/pools/object_pool.h"
#include "fx/model/fx_model.h"
#include "fx/model/instance.h"

namespace vyr {

class Shader;
class Texture;

/// The visual model of one entity. `ModelDataManager` hands it out, and takes it back to serve another entity.
///
/// Its object is *valid* once the builder has made the real one: not before, and not while a dummy stands in. What
/// needs a valid object does nothing without one, or warns, and gives false, null or zeros.
///
/// This is the face that scripts and the other subsystems see. The work is done by one collaborator for each topic.
class ModelData final : public FxModel, public IPooledObjSupporter {
public:
    using AnimCBTime = vyr::AnimCBTime;
    using AnimCBMode = vyr::AnimCBMode;
    using AnimCBObject = vyr::AnimCBObject;

    ModelData() = default;
    ModelData(const ModelData&) = delete;
    ModelData& operator=(const ModelData&) = delete;

    // Creation and destruction.

    /// Starts the build, which may finish within the call. `sucCallBack` is never called before the frame is over.
    void SetInitData(int id, int sceneKey, EntityType eType, lua::Function sucCallBack,
                     std::shared_ptr<VisualPropertyInfo> vpi, bool useDummyRes, lua::Function dummyResSucCallBack);
    /// Makes and starts the builder, unless there is one or the type has none. Always true.
    bool EngineBuild(bool useDummyRes) { return mBuild.EngineBuild(useDummyRes), true; }
    /// Has the builder load the model's record.
    void CreateWithConfig() { mBuild.CreateWithConfig(); }
    /// Builds the real object in place of the dummy. Only a model that was asked to begin with a dummy calls back.
    void UseBackNormalRes(lua::Function callBack) { mBuild.UseBackNormalRes(std::move(callBack)); }
    /// Re-dresses a player. Refused while the model, or an earlier change that has a callback, is still loading.
    void ChangeElement(std::shared_ptr<VisualPropertyInfo> vpi, lua::Function callBack) {
        mBuild.ChangeElement(std::move(vpi), std::move(callBack));
    }
    /// Calls the creation callback, at most once.
    void DoSucCallBack() { mBuild.DoSucCallBack(); }
    /// The frame's step: effects, turning, and the slide onto a mount.
    void Update();
    /// Gives the model back to the manager. Its object may be kept for the next entity of this look, but a player's
    /// never is. Whoever rides the model is set down.
    void Destroy(bool cacheInstance = true);
    void Reset() override;

    int GetId() const { return mId; }
    int GetSceneKey() const { return mSceneKey; }
    EntityType GetEntityType() const { return mEntityType; }
    const std::shared_ptr<VisualPropertyInfo>& GetVPI() const { return mVisualInfo; }
    /// For the log.
    std::string GetVisualInfo() const;
    const std::string& getManagerKey() const { return mBuild.ManagerKey(); }
    /// Null for a type without one. Keep a copy while calling it: its handlers may destroy the model.
    const std::shared_ptr<ObjectSpawn>& GetObjectSpawn() const { return mBuild.Builder(); }
    int32_t GetHashCode() const { return mPoolKey.Get(); }

    Instance& GetInstance() override { return *mInstance; }
    /// Null unless the object is valid.
    SceneObject* GetInstanceObj() const;
    /// A dummy's too.
    Transform* GetTransform() const { return mInstance->GetTransform(); }
    /// A new copy of the built model, which is the caller's. Null when the builder makes none.
    SceneObject* GetAvatarInstance();
    bool IsInstanceObjValid() const { return GetInstanceObj() != nullptr; }
    bool IsSkinRenderValid() const { return IsInstanceObjValid() && mInstance->Renderer(); }

    bool IsMainRole() const { return mEntityType == EntityType::MainRole; }
    bool IsOtherRole() const { return mEntityType == EntityType::OtherRole; }
    bool IsPlayer() const { return IsMainRole() || IsOtherRole(); }
    bool IsNpc() const { return mEntityType == EntityType::NPC; }
    bool IsMonster() const { return mEntityType == EntityType::Monster; }
    bool IsAnimItem() const { return mEntityType == EntityType::AnimItem; }
    bool IsItem() const { return mEntityType == EntityType::Item; }
    bool IsWeapon() const { return mEntityType == EntityType::Weapon; }
    bool IsMount() const { return mEntityType == EntityType::Mount; }
    bool IsWing() const { return mEntityType == EntityType::Wing; }

    // Placement.

    /// In the scripts' axes, which are the engine's with x and z swapped. No other operation swaps.
    void SetPosition(float x, float y, float z) { SetPosition(Vector3(z, y, x)); }
    /// Kept for an object that is still to be built. A rider moves its mount.
    void SetPosition(Vector3 position) { mPlacement.SetPosition(position); }
    void SetPositionByDistance(Vector3 distance) { SetPosition(GetPosition() + distance); }
    void SetLocalPosition(float x, float y, float z) { mPlacement.SetLocalPosition({x, y, z}); }
    /// The one last set.
    Vector3 GetPosition() const override { return mPlacement.GetPosition(); }
    /// Whether the position differs from that at the last call.
    bool IsObjectMoving() override { return mPlacement.IsObjectMoving(); }
    /// A positive factor on the scale that the object was built with.
    void SetScale(float scale) { mPlacement.SetScale(scale); }
    /// Of the object alone, not of its children.
    void SetLayer(int layer);
    Transform* GetBoneByName(const std::string& boneName);

    // Facing. A rider turns its mount.

    /// Turns the short way, by a fixed step each frame.
    void SmoothDir(Vector3 dir) { mPlacement.SmoothDir(dir); }
    void SmoothDir(float yaw) { mPlacement.SmoothDir(yaw); }
    /// It does not cancel a turn in progress.
    void ImmediateDir(Vector3 dir) { mPlacement.ImmediateDir(dir); }
    /// In degrees a frame.
    void SetSmoothRotateSpeed(float speed) { mPlacement.SetSmoothRotateSpeed(speed); }
    // Smooth turns do not learn of these three.
    /// About the vertical, whatever the name says.
    void SetRotateZ(float angle) { mPlacement.SetRotateZ(angle); }
    void SetRotateByEuler(Vector3 angles) { mPlacement.SetRotateByEuler(angles); }
    void SetLocalRotate(Vector3 angles) { mPlacement.SetLocalRotate(angles); }
    Vector3 GetForwardDir() const { return mPlacement.GetForwardDir(); }
    Vector3 GetWantedEulerAngle() const override { return mPlacement.GetWantedEulerAngle(); }
    Vector3 GetWantDir() const { return mPlacement.GetWantDir(); }

    // Riding and hanging.

    /// Sits on the mount's bone "Ride". A forward offset of 0.05 or more is slid in, and then stands alone.
    bool BindMount(ModelData* mount, Vector3 offset) { return mPlacement.BindMount(mount, offset); }
    void UnBindMount() { mPlacement.UnBindMount(); }
    /// Hangs this model on a bone of `model`, whose layer it takes.
    bool BindModel(const FxStickMode* mode, ModelData* model) { return mPlacement.BindModel(mode, model); }
    void UnBindModel() { mPlacement.UnBindModel(); }
    /// Hangs `go` on a bone of this model.
    bool AttachObject(const FxStickMode* mode, SceneObject* go) { return mPlacement.AttachObject(mode, go); }

    // The box collider and the rigid body.

    void SetBoundsCenter(Vector3 center) { mBody.SetBoundsCenter(center); }
    void SetBoundsSize(Vector3 size) { mBody.SetBoundsSize(size); }
    Vector3 GetBoundsSize() const { return mBody.GetBoundsSize(); }
    /// Of the skin, or else of the box; unscaled.
    float GetModelHeight() const { return mBody.GetModelHeight(); }
    void ChangeToPhysicWorld() { mBody.SetSimulated(true); }
    void ChangeToNormalWorld() { mBody.SetSimulated(false); }

    // Appearance.

    /// Hides the attached effects too. A dummy can be hidden.
    void SetHideObject(bool hide) { mAppearance.SetHideObject(hide); }
    /// Makes `UpdateMaterial` act.
    void SetAutoUpdateMaterial() { mAppearance.SetAutoUpdateMaterial(); }
    /// Changes back to the record's first material.
    void UpdateMaterial() { mAppearance.UpdateMaterial(); }
    /// Loads another material for the skin. Only the builder of NPCs and their like does so.
    void ChangeMaterial(const std::string& materialAsset);
    // The edits change this model alone. `SetNormalEffect` undoes them for a skin; any other object keeps them, and is
    // therefore never cached.
    void ChangeMaterialShader(Shader* shader);
    void ChangeMaterialTexture(const std::string& property, Texture* texture);
    void ChangeMaterialColor(const std::string& property, Color color);
    /// Makes the opaque character shader the transparent one.
    void ChangeMaterialAlpha(float value) { mAppearance.ChangeMaterialAlpha(value); }
    void ChangeMaterialFloat(const std::string& property, float value);
    void ChangeMaterialTextureArg(const std::string& property, Vector2 scale, Vector2 offset);
    void TrySaveRawMats() { mAppearance.TrySaveRawMats(); }
    void SetNormalEffect() { mAppearance.SetNormalEffect(); }
    // The skin's own copies: the first whose name contains `keyName`, or all.
    Material* GetPartElementMat(const std::string& keyName) { return mAppearance.GetPartElementMat(keyName); }
    std::optional<ModelAppearance::Materials> GetAllElementMat() { return mAppearance.GetAllElementMat(); }
    /// By class name; null for an unknown one. One that is there already is replaced, or else enabled and returned.
    Component* AddComponent(const std::string& name, bool removeOld) {
        return mAppearance.AddComponent(name, removeOld);
    }

    // Animation.

    /// `startTime` is a fraction of the clip. True even for a clip that the model lacks.
    bool SetAnimation(const std::string& animName, WrapMode wrapMode, EAnimCrossFadeType type, float startTime) {
        return mAnimation.Control().PlayAnimation(animName, 1, startTime, wrapMode, type);
    }
    /// With the last speed and wrap mode. The effects of the old animation stay.
    void PlayAnimation(const std::string& animName) { mAnimation.Control().PlayAnimation(animName); }
    /// Played once, when the object is next built.
    void SetBornAnimName(std::string animName) { mAnimation.SetBornAnimName(std::move(animName)); }
    void RestoreCurAnimation() { mAnimation.Control().RestoreCurAnimation(); }
    void PauseAnimation() { mAnimation.Control().PauseAnimation(); }
    void ResumeAnimation() { mAnimation.Control().ResumeAnimation(); }
    void SetAnimationSpeed(float speed) { mAnimation.Control().SetAnimationSpeed(speed); }
    float GetAnimateLength(const std::string& animName) { return mAnimation.Control().GetAnimateLength(animName); }
    void SetAnimateCrossFade(const std::string& animName, float length) {
        mAnimation.Control().SetAnimateCrossFade(animName, length);
    }
    /// `time` is a fraction of the clip, which the values of `AnimCBTime` are too. The callback lasts for as long as
    /// the model has its present object.
    void RegisterAnimCallback(const std::string& anim_name, lua::Function callback, AnimCBMode mode, float time) {
        mAnimation.RegisterAnimCallback(anim_name, std::move(callback), mode, time);
    }
    void ClearAllAnimCallBack() { mAnimation.ClearAllAnimCallBack(); }
    void OnAnimationChanged(const std::string& /*aniFrom*/, const std::string& /*aniTo*/) { RemoveAnimFx(); }

    // Attached effects.

    /// Null when it was refused or could not be made. For the main role it sets the record's `IsMainRole`.
    std::shared_ptr<AttachedFX> AttachFx(AttachFxBuildInfo* buildInfo) { return mAttachedFx.AttachFx(buildInfo); }
    void RemoveAnimFx() { mAttachedFx.RemoveAnimFx(); }
    // False unless `fx` is one of this model's effects of that kind.
    bool RemoveDynamicFx(AttachedFX* fx) { return mAttachedFx.RemoveDynamicFx(fx); }
    bool RemoveStaticFx(AttachedFX* fx) { return mAttachedFx.RemoveStaticFx(fx); }
    void RemoveAllAttachedFX() { mAttachedFx.RemoveAllAttachedFX(); }
    void HideAllAttachedFx(bool hide) { mAttachedFx.HideAllAttachedFx(hide); }

    // Model effects. Flash, blink and fade need a skin.

    void OpenFlashEffect(Color src, Color dst, float frequency) { mEffects.OpenFlashEffect(src, dst, frequency); }
    void CloseFlashEffect() { mEffects.CloseFlashEffect(); }
    void SetBlinkEffect(float duration, float toIntensity) { mEffects.SetBlinkEffect(duration, toIntensity); }
    void SetFadeOutEffect(float delay, float duration, bool autoDestroy) {
        mEffects.SetFadeOutEffect(delay, duration, autoDestroy);
    }
    void OnFadedOut() override { Destroy(); }
    /// A light from above. Only the first call's arguments count.
    void OpenHeadLight(float size, float intensity, float farClip) { mEffects.OpenHeadLight(size, intensity, farClip); }
    void CloseHeadLight() { mEffects.CloseHeadLight(); }
    /// False only without an object. A dummy can have one.
    bool OpenCircleShadow(bool flag);
    /// For the main role: a trail of its own image, drawn while it moves.
    void OpenMotionGhost() { mEffects.OpenMotionGhost(); }
    void CloseMotionGhost() { ModelEffects::CloseMotionGhost(); }
    /// Along the bone "Bip_Prop1".
    void OpenWeaponTrail() { mEffects.OpenWeaponTrail(); }
    void CloseWeaponTrail() { mEffects.CloseWeaponTrail(); }
    /// For an object that has a plain mesh of its own.
    bool SetEnableShatter(int generationLimit, int cuts, bool fillcut) {
        return mEffects.SetEnableShatter(generationLimit, cuts, fillcut);
    }
    /// Breaks the object, if it was prepared for that, and destroys the model.
    void TriggerShatter() { mEffects.TriggerShatter(); }
    // Outlines.
    void ConstantHighLightOn(Color color) { mEffects.ConstantHighLightOn(color); }
    void ConstantHighLightOff() { mEffects.ConstantHighLightOff(); }
    void FlashHighLightOn(Color c1, Color c2, float freq) { mEffects.FlashHighLightOn(c1, c2, freq); }
    void FlashHighLightOff() { mEffects.FlashHighLightOff(); }
    void OnceHighLight(Color color) { mEffects.OnceHighLight(color); }

private:
    friend class ModelAppearance;
    friend class ModelBody;
    friend class ModelBuild;
    friend class ModelEffects;
    friend class ModelPlacement;

    /// The valid object; without one, null and a warning in the name of `operation`.
    SceneObject* RequireObject(const char* operation) const;

    int mId = 0;
    int mSceneKey = 0;
    EntityType mEntityType = EntityType::MainRole;
    std::shared_ptr<VisualPropertyInfo> mVisualInfo;
    const std::shared_ptr<Instance> mInstance = std::make_shared<Instance>();
    PoolKey mPoolKey;

    ModelBuild mBuild{*this};
    ModelPlacement mPlacement{*this};
    ModelBody mBody{*this};
    ModelAppearance mAppearance{*this};
    ModelAnimation mAnimation{*this};
    ModelAttachedFx mAttachedFx{*this};
    ModelEffects mEffects{*this};
    CircleShadow mCircleShadow;
};

}  // namespace vyr
