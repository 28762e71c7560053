/*
 * Stands a model or a copy of it before a private camera, draws it into a temporary texture, and
 * brings that to a UI sprite through a material and an atlas. Show is the centre: the constructor
 * and RefreshAvatar both go through it to swap the shown object and to make whatever the camera
 * side still lacks. Drags and clip requests act on the shown object and are remembered, so that
 * RefreshAvatar can repeat them on a new one. SetUiSprite has to come before SetBoxColliderInfo,
 * which works on the sprite stored there. Destroy lets go of the object first and then of the
 * rest.
 */
#include "actors/portraits/my_avatar.h"

#include "actors/model/model_data.h"
#include "actors/model/model_data_manager.h"
#include "actors/portraits/avatar_manager.h"
#include "assets/shading/shader_manager.h"
#include "client/core/config/common_const.h"
#include "foundation/log/ylog.h"
#include "foundation/scene/object_common.h"
#include "platform/engine/animation/animation_player.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/scene/camera.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"
#include "platform/engine/render/texture/render_texture.h"
#include "ui/toolkit/events/ui_event_listener.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"

namespace vyr {
namespace {

constexpr char kSpriteName[] = "playerAvatar";
constexpr int kDepthBits = 16;
// The camera looks back at the model from slightly above.
const Vector3 kCameraOffset(0, 1, 10);
const Vector3 kCameraAngles(5, 180.1f, 0);
constexpr float kFarClip = 60;
/// Before the cameras that show its picture.
constexpr float kCameraDepth = -50;

// Destroys the whole scene object that carries the component, not just the component. Null is let
// through.
void DestroyObjectOf(const Component* component) {
    if (component) Destroy(&component->GetSceneObject());
}

}  // namespace

// Members are initialised in the order in which the header declares them, so mFullRenderTexture
// must stay declared ahead of mAvatarAtlas, whose initialiser creates a scene object.
MyAvatar::MyAvatar(ModelData& entity, Vector3 position, int width, int height, float orsize, bool is_clone)
    // The texture comes first: a bad size must be refused before any object is made or moved.
    : mFullRenderTexture(RenderTexture::GetTemporary(width, height, kDepthBits)),
      mObjPos(position),
      mWidth(width),
      mHeight(height),
      mOrthographicSize(orsize),
      mEntityId(entity.GetId()),
      mIsCloneObj(is_clone),
      mAvatarAtlas(SceneObject::Create("AvatarObject")->AddComponent<UIAtlas>()) {
    // The result is dropped on purpose of the design: a model without an object gives a portrait
    // without a camera, and a later RefreshAvatar can still fill it.
    Show(entity);
}

// The shown object

bool MyAvatar::Show(ModelData& entity) {
    // The new object is fetched before the old one is let go, so a failure leaves the present
    // picture as it was.
    SceneObject* object = mIsCloneObj ? entity.GetAvatarInstance() : entity.GetInstanceObj();
    if (!object) return false;
    DestroyAvatar();
    mGameObj = object;
    ObjectCommon::SetObjectAndChildrenLayer(object, CommonConst::AvatarLayer);
    if (mIsCloneObj) {
        object->SetName("avatar");
        object->GetTransform().SetPosition(mObjPos);
    } else {
        entity.SetPosition(mObjPos);
    }
    auto* skin = object->GetComponent<SkinnedMeshRenderer>();
    if (!skin) skin = object->GetComponentInChildren<SkinnedMeshRenderer>();
    // Only a quality of exactly 1 is raised; other settings stay as they are.
    if (skin && skin->Quality() == 1) skin->SetQuality(2);
    // Has to follow the placing above, because a new camera takes its position from the shown
    // object.
    SetUpCamera();
    return true;
}

// A null answer has two meanings: a copy is shown, or the manager has no model under the id.
// Callers tell them apart by mIsCloneObj.
ModelData* MyAvatar::ShownModel() const {
    return mIsCloneObj ? nullptr : ModelDataManager::Instance().GetModelData(mEntityId);
}

bool MyAvatar::RefreshAvatar() {
    ModelData* entity = ModelDataManager::Instance().GetModelData(mEntityId);
    if (!entity || !Show(*entity)) return false;
    // A copy has no model behind it and is turned by its transform; a model's own object is turned
    // through the model.
    mIsCloneObj ? mGameObj->GetTransform().SetEulerAngles(mCurRotate) : entity->SetRotateByEuler(mCurRotate);
    if (!mCurPlayAnimName.empty()) SetAvatarAnimation(mCurPlayAnimName, WrapMode::Loop);
    return true;
}

void MyAvatar::OnDrag(SceneObject* /*go*/, Vector2 delta) {
    if (!mCanRotate || !mGameObj) return;
    // A drag of 10 pixels to the right gives -10 degrees, or 10 after ReverseRotate(true).
    const float angle = -delta.x * static_cast<float>(mReverseRotate);
    if (mIsCloneObj) {
        mGameObj->GetTransform().Rotate(kUp, angle, Space::World);
    } else if (ModelData* model = ShownModel()) {
        model->SetRotateZ(angle);
    }
    // Read back from the object rather than summed up, so it holds the full world angles that
    // RefreshAvatar sets again.
    mCurRotate = mGameObj->GetTransform().EulerAngles();
}

bool MyAvatar::SetAvatarAnimation(const std::string& ani_name, WrapMode mode) {
    auto* player = mGameObj ? mGameObj->GetComponent<AnimationPlayer>() : nullptr;
    ModelData* model = ShownModel();
    if (!player || (!mIsCloneObj && !model)) return false;
    // Stored only after the checks, so a refused request does not replace the clip that
    // RefreshAvatar will repeat. The mode is not stored.
    mCurPlayAnimName = ani_name;
    if (model) {
        model->SetAnimation(ani_name, mode, EAnimCrossFadeType::Default, 0);
    } else {
        player->Play(ani_name);
        player->SetWrapMode(mode);
    }
    return true;
}

// The camera

void MyAvatar::SetUpCamera() {
    // Each piece is made only when it is missing, so repeated calls are cheap. If the shader
    // cannot be found no camera is made, and the next Show tries again.
    if (!FullAvatarMat) {
        Shader* shader = ShaderManager::Instance().FindShader("S5/UI/UIHeadMask");
        if (!shader) return;
        FullAvatarMat = MakeAsset<Material>(shader);
    }
    // The constructor has already made the texture; this serves a Show that comes after Clear has
    // released it.
    if (!mFullRenderTexture) mFullRenderTexture = RenderTexture::GetTemporary(mWidth, mHeight, kDepthBits);
    mFullRenderTexture->SetFilter(FilterMode::Bilinear);
    // An existing camera is left alone, so changes made by SetCameraPosition and SetCameraArg
    // outlast a refresh. It still fits, as mObjPos never changes.
    if (FullAvatarCam) return;

    Camera& camera = *SceneObject::Create("FullAvatarCam")->AddComponent<Camera>();
    camera.SetClearMode(ClearMode::Color);
    camera.SetBackgroundColor({0, 0, 0, 0});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(mOrthographicSize);
    camera.SetAspect(1);
    camera.SetNearClipPlane(0);
    camera.SetFarClipPlane(kFarClip);
    camera.SetDepth(kCameraDepth);
    camera.SetTargetTexture(mFullRenderTexture);
    camera.GetTransform().SetPosition(mGameObj->GetTransform().Position() + kCameraOffset);
    camera.GetTransform().SetLocalEulerAngles(kCameraAngles);
    FullAvatarCam = &camera;
}

void MyAvatar::SetCameraPosition(Vector3 offset) {
    // The move is relative and adds up: two calls with (0, 1, 0) raise the camera by 2.
    if (FullAvatarCam) FullAvatarCam->GetTransform().Translate(offset, Space::World);
}

void MyAvatar::SetCameraArg(Vector3 offset, Vector3 euler_angle, float farclip) {
    if (!FullAvatarCam) return;
    // The offset adds to the present position, while the angles and the far plane below replace
    // the old values.
    SetCameraPosition(offset);
    FullAvatarCam->GetTransform().SetLocalEulerAngles(euler_angle);
    FullAvatarCam->SetFarClipPlane(farclip);
}

void MyAvatar::SetActive(bool flag) {
    if (FullAvatarCam) FullAvatarCam->SetEnabled(flag);
}

Material* MyAvatar::GetFullAvatar() {
    if (!FullAvatarCam || !FullAvatarMat) return nullptr;
    // Set on every call, since SetUpCamera may have made a new texture while the material stayed
    // the same.
    FullAvatarMat->SetMainTexture(mFullRenderTexture);
    RenderTexture::SetActive(mFullRenderTexture);
    FullAvatarCam->Render();
    return FullAvatarMat;
}

// The sprite

UIAtlas* MyAvatar::SetUiSprite(UISprite* ui_sprite, bool is_drag) {
    if (!ui_sprite) YLog::LogWarning("Create avatar failed, uiSprite is null");
    if (!ui_sprite || !mAvatarAtlas) return nullptr;
    mUISprite = ui_sprite;
    ui_sprite->SetDimensions(mWidth, mHeight);
    // The one entry covers the whole picture, under the name that CreateAvatarPreview asks for.
    mAvatarAtlas->SetSpriteList({{.name = kSpriteName, .width = mWidth, .height = mHeight}});

    SceneObject& object = ui_sprite->GetSceneObject();
    // A collider that is already there keeps its size; SetBoxColliderInfo can change it
    // afterwards.
    if (!object.GetComponent<BoxCollider>()) {
        object.AddComponent<BoxCollider>()->SetSize({ui_sprite->Width(), ui_sprite->Height(), 0});
    }
    if (!mEventListener) mEventListener = UIEventListener::Get(object);
    if (is_drag) {
        // The listener keeps the portrait alive, until the portrait is cleared or the sprite destroyed.
        mEventListener->onPress.Clear();
        // Clearing drops every earlier subscriber, so another portrait that used this sprite no
        // longer turns with it.
        mEventListener->onDrag.Clear();
        // OnPress opens and closes the gate that OnDrag checks. The returned ids are kept so that
        // Clear can remove just these two.
        mOnPress = mEventListener->onPress.Add(std::bind_front(&MyAvatar::OnPress, Share(this)));
        mOnDrag = mEventListener->onDrag.Add(std::bind_front(&MyAvatar::OnDrag, Share(this)));
    }
    return mAvatarAtlas;
}

void MyAvatar::CreateAvatarPreview(UISprite* ui_sprite) {
    if (!ui_sprite || !mAvatarAtlas) return;
    // GetFullAvatar draws at once, so the picture is ready before the sprite gets the atlas.
    // Without a camera the material is null.
    mAvatarAtlas->SetSpriteMaterial(GetFullAvatar());
    if (auto* animated = Cast<UIExFrameASprite>(ui_sprite)) animated->Clear();
    ui_sprite->SetAtlas(mAvatarAtlas);
    ui_sprite->ShowSprite(kSpriteName);
}

void MyAvatar::SetBoxColliderInfo(Vector3 center, Vector3 size) {
    if (!mUISprite) {
        return YLog::LogWarning(
            "Set Avatar info error: mUISprite is null, use SetUiSprite before SetBoxColliderInfo !!!");
    }
    if (auto* box = mUISprite->GetSceneObject().GetComponent<BoxCollider>()) {
        box->SetSize(size);
        box->SetCenter(center);
    }
}

// The end

void MyAvatar::Destroy() {
    DestroyAvatar();
    Clear();
}

void MyAvatar::DestroyFromMgr() {
    // The manager calls Destroy in turn, but only for a portrait that is on its list.
    AvatarManager::Instance().DestroyAvatar(this);
}

void MyAvatar::DestroyAvatar() {
    // The qualifier is needed: inside the class, plain Destroy would name the member function.
    if (mIsCloneObj) vyr::Destroy(mGameObj);
    mGameObj = nullptr;
}

void MyAvatar::Clear() {
    // The drag and press subscriptions hold references to this portrait, and removing them below
    // could free it halfway through.
    const auto self = Share(this);
    if (Camera* camera = std::exchange(FullAvatarCam, nullptr)) {
        // Without its texture it would draw over the screen.
        camera->SetEnabled(false);
        camera->SetTargetTexture(nullptr);
        DestroyObjectOf(camera);
    }
    // GetFullAvatar leaves the texture active, so it is unset before the texture is given back.
    RenderTexture::SetActive(nullptr);
    RenderTexture::ReleaseTemporary(std::exchange(mFullRenderTexture, nullptr));
    vyr::Destroy(std::exchange(FullAvatarMat, nullptr));

    if (mEventListener) {
        mEventListener->onPress.Remove(std::exchange(mOnPress, 0));
        mEventListener->onDrag.Remove(std::exchange(mOnDrag, 0));
    }
    // The sprite may have gone on to show another portrait.
    if (mUISprite && mUISprite->Atlas() == mAvatarAtlas.Get()) mUISprite->SetAtlas(nullptr);
    mUISprite = nullptr;
    // Comes last, because the check above still compares the sprite's atlas with this one.
    DestroyObjectOf(std::exchange(mAvatarAtlas, nullptr));
}

}  // namespace vyr
