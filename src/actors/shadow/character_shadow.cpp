/*
 * Draws a model from the light's side into a texture and projects that texture from the same spot
 * onto what lies behind the model. The setters mostly store values, so they can be called before
 * OnStart, which builds the child object with the camera and the projector. From then on
 * OnLateUpdate makes the texture when there is none and lets Aim follow the target. OnDisable
 * gives the texture back and forgets the target, so a shadow that is switched on again needs a new
 * SetTarget.
 */
#include "actors/shadow/character_shadow.h"

#include <algorithm>

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "assets/loading/sync_res_loader.h"
#include "assets/shading/shader_manager.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/projector.h"
#include "platform/engine/render/texture/render_texture.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

constexpr char kShadowTexture[] = "_ShadowTex";
constexpr char kFalloffTexture[] = "_FalloffTex";
constexpr int kMaxTextureSize = 4096;
constexpr int kSamples = 2;
/// Before the cameras that show the shadow, or it would lag by a frame.
constexpr float kCameraDepth = -100;

}  // namespace

VYR_DESCRIBE(CharacterShadow) {}

CharacterShadow* CharacterShadow::CreateProjectShadow() {
    if (!sInstance) sInstance = SceneObject::CreateKept("ProjectShadowObj")->AddComponent<CharacterShadow>();
    return sInstance;
}

void CharacterShadow::SetTarget(ModelData* target, Vector3 target_offset, float forward) {
    // Id 0 makes Aim return early, which leaves the light where it last stood.
    mTargetId = target ? target->GetId() : 0;
    m_targetOffset = target_offset;
    m_targetForward = forward;
}

void CharacterShadow::SetArg(float ortho_size, float cast_dis, float lightness, int tex_size, float offset_x,
                             float offset_y) {
    m_orthoSize = ortho_size;
    m_castingDistance = cast_dis;
    m_lightness = lightness;
    // A size of 0 becomes 1, and 8000 becomes 4096.
    m_textureSize = std::clamp(tex_size, 1, kMaxTextureSize);
    m_UVOffset = {offset_x, offset_y};
    // The offset goes to the material at once. Aim reads the ortho size and the casting distance
    // anew in each frame.
    ApplyUvOffset();
}

void CharacterShadow::SetActive(bool flag) {
    SetEnabled(flag);
    // Before OnStart there is no child to switch. OnStart loads the falloff itself.
    if (!m_projectCom) return;
    m_projectCom->GetSceneObject().SetActive(flag);
    if (flag) LoadFalloff();
}

int CharacterShadow::ShadowCullingMask() const {
    return mCamera ? static_cast<int>(mCamera->CullingMask()) : -1;
}

void CharacterShadow::SetShadowCullingMask(int mask) {
    // Kept as well as applied, because OnStart gives the stored mask to the camera that it
    // creates.
    m_cameraCullingLayer = mask;
    if (mCamera) mCamera->SetCullingMask(mask);
}

int CharacterShadow::ProjectIgnoreLayer() const {
    return m_projectCom ? static_cast<int>(m_projectCom->ignoreLayers) : -1;
}

void CharacterShadow::SetProjectIgnoreLayer(int mask) {
    m_projectIgnoreLayers = mask;
    if (m_projectCom) m_projectCom->ignoreLayers = mask;
}

Material& CharacterShadow::projectorMaterial() {
    if (!m_ProjectorMaterial) {
        // The member must be set before ApplyUvOffset runs: that calls projectorMaterial() again,
        // and would otherwise recurse without end.
        m_ProjectorMaterial =
            MakeAsset<Material>(ShaderManager::Instance().FindShader("S5/ModelEffect/ProjectorMultiply"));
        ApplyUvOffset();
    }
    return *m_ProjectorMaterial;
}

void CharacterShadow::ApplyUvOffset() {
    projectorMaterial().SetFloat("_OffsetX", m_UVOffset.x);
    projectorMaterial().SetFloat("_OffsetY", m_UVOffset.y);
}

/// The texture is a shared one, which a scene change may have destroyed.
void CharacterShadow::LoadFalloff() {
    if (projectorMaterial().GetTexture(kFalloffTexture)) return;
    const Ref<Texture2D> falloff = SyncResLoader::LoadTexture("textures/fadeout.png");
    // Clamping repeats the edge pixels outwards; a wrapping texture would start over beyond its
    // border.
    if (falloff) falloff->SetWrap(TextureWrap::Clamp);
    projectorMaterial().SetTexture(kFalloffTexture, falloff);
}

void CharacterShadow::OnStart() {
    // Camera and projector share this child's transform, so Aim moves both by moving one, and the
    // picture is cast along the line from which it was taken.
    SceneObject& child = *SceneObject::Create("ChildCamProjector", &GetTransform());
    mCamera = child.AddComponent<Camera>();
    mCamera->SetEnabled(false);  // It runs only while it has a texture, or it would draw over the screen.
    mCamera->SetClearMode(ClearMode::Color);
    mCamera->SetBackgroundColor({0, 0, 0, 0});
    mCamera->SetCullingMask(m_cameraCullingLayer);
    mCamera->SetOrthographic(true);
    mCamera->SetAspect(1);
    mCamera->SetDepth(kCameraDepth);
    mCamera->SetReplacementShader(ShaderManager::Instance().FindShader("S5/ModelEffect/RawModel"));

    m_projectCom = child.AddComponent<Projector>();
    m_projectCom->ignoreLayers = m_projectIgnoreLayers;
    m_projectCom->material = &projectorMaterial();
    // The default lightness of 0.5 gives the colour (0.5, 0.5, 0.5, 1).
    projectorMaterial().SetMainColor({m_lightness, m_lightness, m_lightness, 1});
    LoadFalloff();
}

void CharacterShadow::OnLateUpdate() {
    if (!mCamera || !m_projectCom) return;
    // True in the first frame and again after OnDisable has released the texture. This is also
    // where a new texture size takes effect.
    if (!m_shadowmap) CreateShadowMap();
    Aim();
}

void CharacterShadow::CreateShadowMap() {
    m_shadowmap = RenderTexture::GetTemporary(m_textureSize, m_textureSize, 0, RenderTextureFormat::RGB565);
    m_shadowmap->SetWrap(TextureWrap::Clamp);
    m_shadowmap->SetFilter(FilterMode::Bilinear);
    m_shadowmap->SetAntiAliasing(kSamples);
    mCamera->SetTargetTexture(m_shadowmap);
    // Enabled only now that the target texture is in place.
    mCamera->SetEnabled(true);
    projectorMaterial().SetTexture(kShadowTexture, m_shadowmap);
}

void CharacterShadow::Aim() {
    // Looked up by id in every frame, so no pointer to a model is held from one frame to the next.
    const ModelData* target = mTargetId != 0 ? ModelDataManager::Instance().GetModelData(mTargetId) : nullptr;
    const Transform* model = target ? target->GetTransform() : nullptr;
    if (!model) return;

    // The forward distance follows the model's facing, whereas m_targetOffset below is added in
    // world axes.
    const Vector3 aim = model->Position() + model->Forward() * m_targetForward;
    Transform& light = mCamera->GetTransform();
    light.SetPosition(model->Position() + m_targetOffset);
    light.LookAt(aim);
    // Measured after the light has moved, since all the clip planes below depend on it.
    const float distance = Length(aim - light.Position());

    mCamera->SetOrthographicSize(m_orthoSize);
    // The camera sees a slab as deep as m_orthoSize, centred on the aim point. With an offset of
    // (0, 8, 6), no forward distance and a size of 8, the distance is 10 and the planes are at 6
    // and 14.
    mCamera->SetNearClipPlane(distance - m_orthoSize / 2);
    mCamera->SetFarClipPlane(distance + m_orthoSize / 2);
    m_projectCom->orthographicSize = m_orthoSize;
    // The projector starts at the aim point, so nothing nearer to the light receives the shadow.
    // In the same example, with a casting distance of 6, it reaches from 10 to 16.
    m_projectCom->nearClipPlane = distance;
    m_projectCom->farClipPlane = distance + m_castingDistance;
}

void CharacterShadow::OnDisable() {
    mTargetId = 0;
    if (mCamera) {
        mCamera->SetEnabled(false);
        mCamera->SetTargetTexture(nullptr);
    }
    // Tests the member itself, because projectorMaterial() would create a material just to clear
    // it. Camera and material both let go of the texture before it is released.
    if (m_ProjectorMaterial) m_ProjectorMaterial->SetTexture(kShadowTexture, nullptr);
    RenderTexture::ReleaseTemporary(std::exchange(m_shadowmap, nullptr));
}

}  // namespace vyr
