/*
 * Puts effects on a model's scene object and takes them off again. Opening one fetches the object,
 * adds the component or wakes the one that is there, and keeps a handle for closing it later. Skin
 * effects go through PrepareSkin, which has the materials saved before the effect starts. The
 * motion ghost and the outlines also need a component on the main camera's object, which models
 * share, so Reset leaves that one in place. TriggerShatter ends by destroying the model.
 */
#include "actors/model/model_effects.h"

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "assets/loading/sync_res_loader.h"
#include "assets/shading/shader_manager.h"
#include "foundation/log/ylog.h"
#include "fx/model_effects/blink_object.h"
#include "fx/model_effects/fade_out_object.h"
#include "fx/model_effects/flash_object.h"
#include "fx/model_effects/motion_blur.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/projector.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/packages/outline/highlight_renderer.h"
#include "platform/packages/outline/highlighter.h"
#include "platform/packages/shatter/shatter.h"
#include "platform/packages/shatter/world_uv_mapper.h"
#include "platform/packages/weapon_trail/weapon_trail.h"

namespace vyr {
namespace {

constexpr float kHeadLightHeight = 3;
constexpr float kBladeLength = 1.2f;

Ref<Material> NewMaterial(const std::string& shader) {
    return MakeAsset<Material>(ShaderManager::Instance().FindShader(shader));
}

Ref<Texture2D> LoadClamped(const std::string& name) {
    Ref<Texture2D> texture = SyncResLoader::LoadTexture(name);
    // Without clamping, a projected texture repeats outside its own square. A failed load is
    // passed on as null.
    if (texture) texture->SetWrap(TextureWrap::Clamp);
    return texture;
}

SceneObject* RequireMainCamera(const char* operation) {
    if (const Camera* camera = Camera::Main()) return &camera->GetSceneObject();
    YLog::LogWarning("{0}: the main camera's object is missing", operation);
    return nullptr;
}

/// The object's component, made to run again; a new one starts by itself.
template <class Effect>
Effect* Restart(SceneObject& object) {
    Effect* effect = object.GetComponent<Effect>();
    if (!effect) return object.AddComponent<Effect>();
    effect->SetEnable(true);
    return effect;
}

}  // namespace

// The blink and fade components stay on the object, only switched off, so the fade must also let
// go of its pointer to this model. The motion ghost sits on the camera, where only this model's
// subscription ends.
void ModelEffects::Reset() {
    if (mFlashComponent) mFlashComponent->SetEnable(false);
    if (mBlinkComponent) mBlinkComponent->SetEnable(false);
    if (mFadeComponent) {
        mFadeComponent->SetEnable(false);
        mFadeComponent->SetAutoDestroy(false, nullptr);
    }
    if (mMotionGhost) mMotionGhost->Unsubscribe(mModel);
    DestroyNow(mFlashComponent);
    DestroyNow(mHeadLight);
    RemoveTrailAndOutline();
    mBlinkComponent = nullptr;
    mFadeComponent = nullptr;
    mMotionGhost = nullptr;
}

void ModelEffects::RemoveTrailAndOutline() {
    // The trail goes before its two end points, because it was given pointers to their transforms.
    DestroyNow(mTrail);
    DestroyNow(mTrailStart);
    DestroyNow(mTrailEnd);
    if (mHighlightgo) mHighlightgo->Remove();
}

SceneObject* ModelEffects::PrepareSkin() {
    if (!mModel.IsSkinRenderValid()) return nullptr;
    mModel.TrySaveRawMats();
    return mModel.GetInstanceObj();
}

void ModelEffects::OpenFlashEffect(Color src, Color dst, float frequency) {
    SceneObject* object = PrepareSkin();
    if (!object) return YLog::LogWarning("Null object or no SkinMeshRender, not support FlashEffect!!!");
    mFlashComponent = Restart<FlashObject>(*object);
    mFlashComponent->SetColor(src, dst);
    mFlashComponent->SetFrequency(frequency);
}

void ModelEffects::CloseFlashEffect() {
    if (mFlashComponent) mFlashComponent->SetEnable(false);
}

void ModelEffects::SetBlinkEffect(float duration, float toIntensity) {
    SceneObject* object = PrepareSkin();
    if (!object) return;
    mBlinkComponent = Restart<BlinkObject>(*object);
    mBlinkComponent->SetArg(duration, toIntensity);
}

void ModelEffects::SetFadeOutEffect(float delay, float duration, bool autoDestroy) {
    SceneObject* object = PrepareSkin();
    if (!object) return YLog::LogWarning("Null object or no SkinMeshRender, not support FadeOutEffect!!!");
    // The new times and target are set before the component is enabled, so a reused one does not
    // start with those of the former fade.
    mFadeComponent = object->GetOrAddComponent<FadeOutObject>();
    mFadeComponent->SetTimeArg(delay, duration);
    mFadeComponent->SetAutoDestroy(autoDestroy, &mModel);
    mFadeComponent->SetEnable(true);
}

void ModelEffects::OpenHeadLight(float size, float intensity, float farClip) {
    SceneObject* object = mModel.RequireObject("OpenHeadLight");
    if (!object) return;
    // A light that exists is only shown again, and the arguments are ignored: opened with size 2,
    // closed, then opened with size 5, it still has size 2.
    if (mHeadLight) return mHeadLight->SetActive(true);

    mHeadLight = SceneObject::Create("HeadLight", &object->GetTransform());
    mHeadLight->GetTransform().SetLocalPosition(kUp * kHeadLightHeight);
    // Turns the projector's forward axis straight down, from 3 above the object's origin. As a
    // child of the object it moves along with it.
    mHeadLight->GetTransform().SetLocalEulerAngles({90, 0, 0});
    Projector& projector = *mHeadLight->AddComponent<Projector>();
    projector.orthographicSize = size;
    projector.farClipPlane = farClip;
    projector.material = NewMaterial("S5/ModelEffect/ProjectorLight");
    projector.material->SetTexture("_FalloffTex", LoadClamped("textures/CharacterShadowFadeout.png"));
    projector.material->SetTexture("_ShadowTex", LoadClamped("textures/Light.png"));
    projector.material->SetFloat("_Intensity", intensity);
}

void ModelEffects::CloseHeadLight() {
    if (mHeadLight) mHeadLight->SetActive(false);
}

void ModelEffects::OpenMotionGhost() {
    if (!mModel.IsMainRole()) return YLog::LogWarning("OpenMotionGhost: Only main role support motion ghost effect");
    SceneObject* camera = RequireMainCamera("OpenMotionGhost");
    if (!camera) return;
    // Leaves the component of the last call first. That keeps this model subscribed once, also
    // when the main camera has changed since.
    if (mMotionGhost) mMotionGhost->Unsubscribe(mModel);
    mMotionGhost = camera->GetOrAddComponent<MotionBlur>();
    mMotionGhost->SetEnabled(true);
    mMotionGhost->Subscribe(mModel);
}

// Static, so it goes by the main camera and not by a handle. It stops the shared component but
// leaves the subscriptions, and OpenMotionGhost enables it again.
void ModelEffects::CloseMotionGhost() {
    const SceneObject* camera = RequireMainCamera("CloseMotionGhost");
    if (MotionBlur* ghost = camera ? camera->GetComponent<MotionBlur>() : nullptr) ghost->SetEnabled(false);
}

void ModelEffects::OpenWeaponTrail() {
    SceneObject* object = mModel.RequireObject("OpenWeaponTrail");
    if (!object) return;
    if (mTrail) return mTrail->Activate();

    const Ref<Texture2D> slash = SyncResLoader::LoadTexture("textures/slash01.png");
    Transform* bone = mModel.GetBoneByName("Bip_Prop1");
    // Both are checked before anything is created, so a failure leaves no half-made trail and a
    // later call can try again.
    if (!slash || !bone) return YLog::LogWarning("OpenWeaponTrail: the texture or the bone name is invalid");
    const Ref<Material> material = NewMaterial("S5/Particles/Additive");
    material->SetMainTexture(slash);

    // Both points hang on the bone and so follow its animation. `endP` sits 1.2 along the bone's
    // forward axis.
    mTrailStart = SceneObject::Create("startP", bone);
    mTrailEnd = SceneObject::Create("endP", bone);
    mTrailEnd->GetTransform().SetLocalPosition(kForward * kBladeLength);
    mTrail = object->AddComponent<WeaponTrail>();
    mTrail->Init(&mTrailStart->GetTransform(), &mTrailEnd->GetTransform(), material);
    mTrail->Activate();
}

void ModelEffects::CloseWeaponTrail() {
    if (mTrail) mTrail->Deactivate();
}

bool ModelEffects::SetEnableShatter(int generationLimit, int cuts, bool fillcut) {
    SceneObject* object = mModel.RequireObject("SetEnableShatter");
    if (!object) return false;
    if (!object->GetComponent<MeshRenderer>()) {
        YLog::LogWarning("SetEnableShatter: shattering requires a mesh renderer, sceneKey = {0}", mModel.GetSceneKey());
        return false;
    }
    object->GetOrAddComponent<WorldUvMapper>();
    object->GetOrAddComponent<RigidBody>();
    Destroy(object->GetComponent<BoxCollider>());
    // Convex, because physics engines commonly refuse a concave mesh on a moving rigid body. A
    // mesh collider that is there already is kept as it is.
    if (!object->GetComponent<MeshCollider>()) object->AddComponent<MeshCollider>()->SetConvex(true);
    object->GetOrAddComponent<Shatter>()->Init(generationLimit, cuts, fillcut);
    // The object now carries a rigid body and other additions, so it must not be kept for another
    // model.
    mModel.mBuild.ForbidCaching();
    return true;
}

// Without a Shatter component the model is just destroyed. Riders must be off first, since they
// hang below this object and would go with it. Destroy comes last because it resets the model, so
// nothing here may use the members after it.
void ModelEffects::TriggerShatter() {
    SceneObject* object = mModel.GetInstanceObj();
    if (!object) return;
    // The object is destroyed as it breaks, so what must outlive it goes first.
    ModelDataManager::Instance().UnLinkSceneObject2Model(object);
    mModel.RemoveAllAttachedFX();
    mModel.mPlacement.UnseatRiders();
    if (Shatter* shatter = object->GetComponent<Shatter>()) shatter->ShatterAt(object->GetTransform().Position());
    mModel.Destroy();
}

// An outline takes two parts, a renderer on the main camera and a highlighter on the object. The
// renderer is looked up and enabled at each call, so a new main camera gets one too. Null without
// an object or a camera, and the callers then do nothing.
Highlighter* ModelEffects::LazyAddHightLightComponent() {
    SceneObject* object = mModel.RequireObject("LazyAddHightLightComponent");
    const Camera* camera = Camera::Main();
    if (!object || !camera) return nullptr;
    camera->GetSceneObject().GetOrAddComponent<HighlightRenderer>()->SetEnabled(true);
    if (!mHighlightgo) mHighlightgo = object->AddComponent<Highlighter>();
    return mHighlightgo;
}

void ModelEffects::ConstantHighLightOn(Color color) {
    if (Highlighter* highlighter = LazyAddHightLightComponent()) highlighter->ShowConstant(color);
}

// Goes by the handle and not through LazyAddHightLightComponent, so that switching off does not
// add a component or wake the camera's renderer. The same holds for FlashHighLightOff.
void ModelEffects::ConstantHighLightOff() {
    if (mHighlightgo) mHighlightgo->HideConstant();
}

void ModelEffects::FlashHighLightOn(Color c1, Color c2, float freq) {
    if (Highlighter* highlighter = LazyAddHightLightComponent()) highlighter->StartFlashing(c1, c2, freq);
}

void ModelEffects::FlashHighLightOff() {
    if (mHighlightgo) mHighlightgo->StopFlashing();
}

void ModelEffects::OnceHighLight(Color color) {
    if (Highlighter* highlighter = LazyAddHightLightComponent()) highlighter->ShowOnce(color);
}

}  // namespace vyr
