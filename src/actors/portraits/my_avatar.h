#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/shared_object.h"
#include "platform/engine/animation/wrap_mode.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class Camera;
class Material;
class ModelData;
class RenderTexture;
class SceneObject;
class UIAtlas;
class UIEventListener;
class UISprite;

/// A live picture of a model for a sprite of a window. The model, or a copy of it, stands far below the world before a
/// camera of its own, which draws into the texture of a one-picture atlas.
///
/// It has no camera when there is nothing to show, and nothing at all once it is cleared. What needs the missing piece
/// then does nothing, and gives false or null.
class MyAvatar final : public SharedObject {
public:
    /// `orsize` is half the height of the view, in world units. Throws `Error` for a size that no texture may have.
    MyAvatar(ModelData& entity, Vector3 position, int width, int height, float orsize, bool is_clone);

    /// Sizes the sprite and lets it be touched. With `is_drag`, dragging it turns the model.
    UIAtlas* SetUiSprite(UISprite* ui_sprite, bool is_drag);
    /// Makes the sprite show the portrait.
    void CreateAvatarPreview(UISprite* ui_sprite);
    /// The sprite's touch area.
    void SetBoxColliderInfo(Vector3 center, Vector3 size);
    UIEventListener* GetEventListener() const { return mEventListener; }

    void OnPress(SceneObject* /*go*/, bool pressed) { mCanRotate = pressed; }
    /// While a press is held, turns the model by a degree for each pixel.
    void OnDrag(SceneObject* go, Vector2 delta);
    void ReverseRotate(bool reverse) { mReverseRotate = reverse ? -1 : 1; }

    /// False unless the shown object itself has an `AnimationPlayer`.
    bool SetAvatarAnimation(const std::string& ani_name, WrapMode mode);
    /// Shows the model as it is now, at the angle of the last drag and with the last clip, looping.
    bool RefreshAvatar();

    /// Moves the camera by `offset`.
    void SetCameraPosition(Vector3 offset);
    void SetCameraArg(Vector3 offset, Vector3 euler_angle, float farclip);
    /// An inactive portrait keeps its last picture.
    void SetActive(bool flag);
    /// Draws the portrait now, and gives the material that shows it.
    Material* GetFullAvatar();

    // All may be repeated.
    void Destroy();
    /// Also takes it off the manager's list.
    void DestroyFromMgr();
    /// Lets go of the shown object. A copy is destroyed; the model's own stays where it is.
    void DestroyAvatar();
    /// Releases the camera, the texture, the atlas and the sprite.
    void Clear();

private:
    bool Show(ModelData& entity);
    void SetUpCamera();
    /// The model, while it is its own object that is shown.
    ModelData* ShownModel() const;

    Ref<Material> FullAvatarMat;
    Ref<RenderTexture> mFullRenderTexture;
    Handle<Camera> FullAvatarCam;
    const Vector3 mObjPos;
    Vector3 mCurRotate;
    const int mWidth;
    const int mHeight;
    const float mOrthographicSize;
    int mReverseRotate = 1;
    Handle<SceneObject> mGameObj;
    /// Models are pooled, so the portrait knows its own only by id.
    const int mEntityId;
    const bool mIsCloneObj;
    Handle<UIAtlas> mAvatarAtlas;
    Handle<UISprite> mUISprite;
    bool mCanRotate = false;
    std::string mCurPlayAnimName;
    Handle<UIEventListener> mEventListener;
    Subscription mOnPress = 0;
    Subscription mOnDrag = 0;
};

}  // namespace vyr
