#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/object/handle.h"

namespace vyr {

class ModelData;
class SceneObject;
class Transform;
struct FxStickMode;

/// Where a model stands, which way it faces, and what it rides or hangs on. `ModelData` states the contracts.
class ModelPlacement {
public:
    explicit ModelPlacement(ModelData& model) : mModel(model) {}

    /// Gives a new object the model's scale and position, and the facing or the seat of the one that it replaces.
    void OnObjectBuilt(const SceneObject* replaced);
    /// Undoes the yaw and the scale of an object that has left the model.
    void Restore(SceneObject& object) const;
    void Reset();
    void UpdateDir();
    void UpdateMountOffset();

    Vector3 GetPosition() const { return mPosition; }
    void SetPosition(Vector3 position);
    void SetLocalPosition(Vector3 position);
    bool IsObjectMoving();
    void SetScale(float scale);

    void SmoothDir(Vector3 dir);
    void SmoothDir(float yaw);
    void ImmediateDir(Vector3 dir);
    void SetSmoothRotateSpeed(float speed) { mRoSpeed = speed; }
    void SetRotateZ(float angle);
    void SetRotateByEuler(Vector3 angles);
    void SetLocalRotate(Vector3 angles);
    Vector3 GetForwardDir() const;
    Vector3 GetWantedEulerAngle() const;
    Vector3 GetWantDir() const { return mWantDir; }

    bool BindMount(ModelData* mount, Vector3 offset);
    void UnBindMount();
    /// Sets down everyone who rides this model, so that their objects do not go where its object goes.
    void UnseatRiders();
    bool BindModel(const FxStickMode* mode, ModelData* model);
    void UnBindModel();
    bool AttachObject(const FxStickMode* mode, SceneObject* go);

private:
    /// Null unless the model's object is valid.
    Transform* ValidTransform() const;
    /// The mount's while riding. A dummy's too.
    Transform* FacingTransform() const;
    void ApplyScale();
    void FaceYaw();
    /// Stores the level part of `dir`. False when there is none.
    bool Want(Vector3 dir);
    /// Warns in the name of `operation` when `host` has no such bone.
    Transform* FindSocket(const char* operation, ModelData& host, const std::string& bone) const;
    /// Whether `other` is this model, or rides or hangs on it by way of any others.
    bool Carries(const ModelData& other) const;
    void ForgetMount();

    ModelData& mModel;
    Vector3 mPosition;
    Vector3 mPrePosition;
    float mDynScale = 1;
    Vector3 mOriginScale{1};

    // Degrees of yaw: the present one, the wanted one, what is left to turn, and the step of one frame.
    static constexpr float kDefaultTurnSpeed = 20;
    float mOrg = 0;
    float mWantOrg = 0;
    float mRoAngle = 0;
    float mRoSpeed = kDefaultTurnSpeed;
    Vector3 mWantDir;

    std::weak_ptr<ModelData> mMountModel;
    std::vector<std::weak_ptr<ModelData>> mRiders;
    /// What is left of the slide along the saddle.
    float mMountSmoothOffset = 0;
    Handle<Transform> mOldParent;
};

}  // namespace vyr
