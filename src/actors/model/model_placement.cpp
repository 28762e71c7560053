/*
 * Keeps a model's position, scale and heading, and applies them to its scene object, also when
 * OnObjectBuilt brings a replacement. While the model rides, SetPosition and the turning act on
 * the mount instead. A ride is noted on both sides, as mMountModel in the rider and in mRiders of
 * the mount, so both must change together. SmoothDir and BindMount leave a rest to go in mRoAngle
 * and mMountSmoothOffset, which UpdateDir and UpdateMountOffset work off by one step a call.
 */
#include "actors/model/model_placement.h"

#include "actors/model/model_data.h"
#include "foundation/log/ylog.h"
#include "fx/model/fx_stick_mode.h"

namespace vyr {
namespace {

/// A turn or a slide with less than this to go is over.
constexpr float kAtRest = 0.001f;
/// A rider's forward offset from this size on is slid in, by at most the step in a frame.
constexpr float kSlideFrom = 0.05f;
constexpr float kSlideStep = 0.03f;

void SetYaw(Transform& transform, float yaw) {
    const Vector3 angles = transform.EulerAngles();
    transform.SetEulerAngles({angles.x, yaw, angles.z});
}

float YawOf(Vector3 direction) {
    return ToEuler(LookRotation(direction)).y;
}

}  // namespace

Transform* ModelPlacement::ValidTransform() const {
    return mModel.IsInstanceObjValid() ? mModel.GetTransform() : nullptr;
}

Transform* ModelPlacement::FacingTransform() const {
    const auto mount = mMountModel.lock();
    return (mount ? *mount : mModel).GetTransform();
}

// The new object must be in place. Its own scale is read before ApplyScale multiplies it. If the
// model rides, a replacement takes over the old object's parent and local pose, and the rest is
// skipped. A position of zero counts as none given.
void ModelPlacement::OnObjectBuilt(const SceneObject* replaced) {
    Transform& transform = *mModel.GetTransform();
    mOriginScale = transform.LocalScale();
    if (replaced && !mMountModel.expired()) {
        const Transform& seat = replaced->GetTransform();
        transform.SetParent(seat.Parent());
        transform.SetLocalPose(seat.LocalPosition(), seat.LocalRotation(), seat.LocalScale());
        return;
    }
    ApplyScale();
    if (mPosition != Vector3()) SetPosition(mPosition);
    if (replaced && mOrg != 0) FaceYaw();
}

// Has to run before Reset, which forgets mOriginScale. With an own scale of 1 and SetScale(2) the
// object stands at 2; left so, the next OnObjectBuilt would take 2 for its own scale.
void ModelPlacement::Restore(SceneObject& object) const {
    SetYaw(object.GetTransform(), 0);
    object.GetTransform().SetLocalScale(mOriginScale);
}

void ModelPlacement::Reset() {
    UnseatRiders();
    ForgetMount();
    mOldParent = nullptr;
    mPosition = {};
    mDynScale = 1;
    mOriginScale = Vector3(1);
    mOrg = mWantOrg = mRoAngle = 0;
    mRoSpeed = kDefaultTurnSpeed;
}

void ModelPlacement::SetPosition(Vector3 position) {
    // Noted even during a ride, so that UnBindMount can use it. A mount that rides in turn passes
    // the call on.
    mPosition = position;
    if (const auto mount = mMountModel.lock()) return mount->SetPosition(position);
    mModel.mInstance->SetPos(position);
    mModel.mCircleShadow.Follow(position);
}

void ModelPlacement::SetLocalPosition(Vector3 position) {
    Transform* transform = ValidTransform();
    if (transform && transform->Parent()) transform->SetLocalPosition(position);
}

bool ModelPlacement::IsObjectMoving() {
    // Compares with the position at the last call, so a second call without a move in between
    // gives false.
    return std::exchange(mPrePosition, mPosition) != mPosition;
}

void ModelPlacement::SetScale(float scale) {
    // This form refuses zero and NaN as well as negative numbers.
    if (!(scale > 0)) return YLog::LogWarning("SetScale:Scale can't be negative");
    mDynScale = scale;
    ApplyScale();
}

void ModelPlacement::ApplyScale() {
    // Starts from the object's own scale, so SetScale(2) and then SetScale(3) gives 3 times, not
    // 6.
    if (Transform* transform = ValidTransform()) transform->SetLocalScale(mOriginScale * mDynScale);
}

bool ModelPlacement::Want(Vector3 dir) {
    // Only the heading on the ground counts. A direction straight up, such as (0, 5, 0), leaves
    // nothing and gives false, and the callers then keep the old heading.
    mWantDir = Normalized(Vector3(dir.x, 0, dir.z));
    return mWantDir != Vector3();
}

void ModelPlacement::SmoothDir(Vector3 dir) {
    if (Want(dir)) SmoothDir(YawOf(mWantDir));
}

void ModelPlacement::SmoothDir(float yaw) {
    mWantOrg = yaw;
    // Picks the shorter way round: from 350 to 10 the difference of -340 becomes 20, and from 10
    // to 350 it becomes -20. One correction by 360 is enough while both yaws lie within the same
    // turn.
    const float difference = yaw - mOrg;
    if (difference > 0) mRoAngle = difference >= 180 ? difference - 360 : difference;
    if (difference < 0) mRoAngle = difference < -180 ? difference + 360 : difference;
}

void ModelPlacement::ImmediateDir(Vector3 dir) {
    if (!mModel.IsInstanceObjValid() || !Want(dir)) return;
    mOrg = mWantOrg = YawOf(mWantDir);
    FaceYaw();
}

// With mOrg 350, mRoAngle 20 and a speed of 15, the first call reaches 365, wraps to 5 and leaves
// 5 to go. The second reaches 20 and overshoots to -10, so mOrg snaps to the wanted 10 and the
// turn ends.
void ModelPlacement::UpdateDir() {
    if (std::abs(mRoAngle) <= kAtRest) return;
    const float sign = mRoAngle > 0 ? 1.0f : -1.0f;
    mOrg += sign * mRoSpeed;
    mRoAngle -= sign * mRoSpeed;
    if (sign > 0 ? mOrg > 360 : mOrg < 0) mOrg -= sign * 360;
    if (sign * mRoAngle <= 0) {
        mOrg = mWantOrg;
        mRoAngle = 0;
    }
    FaceYaw();
}

void ModelPlacement::FaceYaw() {
    if (Transform* transform = FacingTransform()) SetYaw(*transform, mOrg);
}

void ModelPlacement::SetRotateZ(float angle) {
    Transform* transform = FacingTransform();
    if (transform && mModel.IsInstanceObjValid()) transform->Rotate(kUp, angle, Space::World);
}

void ModelPlacement::SetRotateByEuler(Vector3 angles) {
    Transform* transform = FacingTransform();
    if (transform && mModel.IsInstanceObjValid()) transform->SetEulerAngles(angles);
}

void ModelPlacement::SetLocalRotate(Vector3 angles) {
    if (Transform* transform = ValidTransform()) transform->SetLocalEulerAngles(angles);
}

Vector3 ModelPlacement::GetForwardDir() const {
    const Transform* transform = ValidTransform();
    return transform ? transform->Forward() : Vector3();
}

Vector3 ModelPlacement::GetWantedEulerAngle() const {
    const Transform* transform = ValidTransform();
    if (!transform) return {};
    Vector3 angles = transform->EulerAngles();
    if (std::abs(mRoAngle) > kAtRest) angles.y = mWantOrg;
    return angles;
}

Transform* ModelPlacement::FindSocket(const char* operation, ModelData& host, const std::string& bone) const {
    Transform* socket = host.GetBoneByName(bone);
    if (!socket) {
        YLog::LogWarning("{0} : Can't Find bone socket, boneName = {1}, {2}", operation, bone, mModel.GetVisualInfo());
    }
    return socket;
}

// Keeps the bindings free of loops, which would also make this recursion endless. If model 1 rides
// 2 and 2 rides 3, then 3 carries 1, found through 2, and may not mount it. The caller must have
// checked that this model has an object.
bool ModelPlacement::Carries(const ModelData& other) const {
    if (&other == &mModel) return true;
    if (other.GetTransform() && other.GetTransform()->IsChildOf(*mModel.GetTransform())) return true;
    const auto mount = other.mPlacement.mMountModel.lock();
    return mount && Carries(*mount);
}

bool ModelPlacement::BindMount(ModelData* mount, Vector3 offset) {
    if (!mModel.RequireObject("BindMount failed")) return false;
    if (!mount) {
        YLog::LogWarning("BindMount failed: mount is null");
        return false;
    }
    if (Carries(*mount)) return false;
    // Comes before mOldParent is read, which would otherwise be the socket of the former mount.
    UnBindMount();
    Transform* socket = FindSocket("BindMount", *mount, "Ride");
    if (!socket) return false;

    Transform& transform = *mModel.GetTransform();
    mOldParent = transform.Parent();
    mMountModel = Share(mount);
    mount->mPlacement.mRiders.push_back(Share(&mModel));
    // Done before the model is parented to the socket, while the rotation is still its own.
    mount->GetInstance().SetRotate(transform.Rotation());

    // A z of 0.04 is applied at once. With 0.5 the model starts at the socket, and
    // UpdateMountOffset covers the way in 17 calls.
    const bool slides = std::abs(offset.z) >= kSlideFrom;
    mMountSmoothOffset = slides ? offset.z : 0;
    mModel.mInstance->Parent(socket, slides ? Vector3() : offset);
    transform.SetLocalEulerAngles({90, 0, 0});
    mount->SetLayer(mModel.mInstance->GetLayer());
    return true;
}

void ModelPlacement::UpdateMountOffset() {
    if (std::abs(mMountSmoothOffset) <= kAtRest) return;
    Transform* transform = ValidTransform();
    if (!transform) return;
    // The clamp cuts the last step to what is left: 0.07 goes as 0.03, 0.03 and 0.01.
    const float step = Clamp(mMountSmoothOffset, -kSlideStep, kSlideStep);
    mMountSmoothOffset -= step;
    transform->SetLocalPosition(transform->LocalPosition() + kForward * step);
}

void ModelPlacement::UnBindMount() {
    Transform* transform = ValidTransform();
    if (mMountModel.expired() || !transform) return;
    // Must come before SetPosition, which would otherwise move the mount. Of the rotation only the
    // yaw is kept, which drops the tilt from BindMount.
    ForgetMount();
    const float yaw = transform->EulerAngles().y;
    mModel.mInstance->Parent(mOldParent.Get());
    transform->SetEulerAngles({0, yaw, 0});
    SetPosition(mPosition);
}

void ModelPlacement::ForgetMount() {
    mMountSmoothOffset = 0;
    if (const auto mount = std::exchange(mMountModel, {}).lock()) {
        std::erase_if(mount->mPlacement.mRiders, [this](const auto& rider) { return rider.lock().get() == &mModel; });
    }
}

void ModelPlacement::UnseatRiders() {
    // The list is taken out first, because ForgetMount erases from mRiders during the loop.
    for (const auto& entry : std::exchange(mRiders, {})) {
        if (const auto rider = entry.lock()) {
            rider->UnBindMount();
            // UnBindMount returns early for a rider without a valid object, so the link is cut
            // here in that case.
            rider->mPlacement.ForgetMount();
        }
    }
}

// No mount is noted, so SetPosition still moves this model itself. The model takes the host's
// layer, while in BindMount the mount takes the rider's.
bool ModelPlacement::BindModel(const FxStickMode* mode, ModelData* model) {
    Transform* transform = ValidTransform();
    if (!mode || !model || !transform || Carries(*model)) return false;
    Transform* socket = FindSocket("BindModel", *model, mode->BoneName.value_or(""));
    if (!socket) return false;
    mOldParent = transform->Parent();
    mModel.mInstance->Parent(socket, mode->Offset);
    mModel.SetLayer(model->GetInstance().GetLayer());
    return true;
}

void ModelPlacement::UnBindModel() {
    if (!mModel.IsInstanceObjValid()) return;
    mModel.mInstance->Parent(mOldParent.Get());
    SetPosition(mPosition);
}

bool ModelPlacement::AttachObject(const FxStickMode* mode, SceneObject* go) {
    if (!mode || !go) return false;
    Transform* bone = FindSocket("AttachObject", mModel, mode->BoneName.value_or(""));
    // A bone below `go` is refused, as the object would become its own ancestor.
    if (!bone || bone->IsChildOf(go->GetTransform())) return false;
    go->GetTransform().SetParent(bone);
    go->GetTransform().SetLocalPosition(mode->Offset);
    return true;
}

}  // namespace vyr
