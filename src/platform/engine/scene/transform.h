#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/scene/component.h"

namespace vyr {

/// What an object keeps when it gets another parent.
enum class Keep { World, Local };
enum class Space { Self, World };

/// The place of a scene object in the hierarchy and in space. Every scene object has exactly one, and they are
/// destroyed together.
class Transform final : public Component {
    VYR_CLASS(Transform, Component);

public:
    /// No tree is deeper, so that walking one by recursion is safe.
    static constexpr int kMaxDepth = 512;

    Vector3 LocalPosition() const { return mLocalPosition; }
    Quaternion LocalRotation() const { return mLocalRotation; }
    Vector3 LocalEulerAngles() const { return ToEuler(mLocalRotation); }
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(FromEuler(angles)); }
    void SetLocalScale(Vector3 scale);
    /// All three at the cost of one. `rotation` must be normalised.
    void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
        mLocalPosition = position, mLocalRotation = rotation, mLocalScale = scale;
        Invalidate();
    }
    /// Puts the object at its parent's origin, unturned and unscaled.
    void ResetLocalPose() { SetLocalPose({}, {}, Vector3(1)); }

    Vector3 Position() const { return LocalToWorld()[3]; }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    /// Exact unless a turned child lies under an unevenly scaled parent.
    Vector3 WorldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 angles) { SetRotation(FromEuler(angles)); }

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }
    void SetForward(Vector3 direction) { SetRotation(LookRotation(direction)); }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 angles, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    /// Does nothing when `target` is the object's own position.
    void LookAt(Vector3 target, Vector3 up = kUp);

    const Matrix4x4& LocalToWorld() const {
        if (mStale) Recompute();
        return mLocalToWorld;
    }
    Matrix4x4 WorldToLocal() const { return Inverse(LocalToWorld()); }
    Vector3 TransformPoint(Vector3 point) const { return vyr::TransformPoint(LocalToWorld(), point); }
    /// Gives 0 along an axis whose scale is 0.
    Vector3 InverseTransformPoint(Vector3 point) const;
    // Directions are only turned, never scaled.
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Inverse(Rotation()) * direction; }

    /// Whether the object or an ancestor was moved, turned, scaled or re-parented since the flag was cleared.
    bool HasChanged() const { return mStale || mChanged; }
    void SetChanged(bool changed);
    /// Differs after every such change. For any number of observers, where the flag serves only one.
    uint32_t Version() const {
        if (mStale) Recompute();
        return mVersion;
    }

    Transform* Parent() const { return mParent; }
    /// Makes the object the last child of `parent`, or a root for null; nothing happens when it is there already.
    /// Throws `Error` when `parent` lies in its own subtree or is being destroyed, or the tree would be too deep.
    void SetParent(Transform* parent, Keep keep = Keep::World);
    Transform& Root();
    /// True for the transform itself too.
    bool IsChildOf(const Transform& ancestor) const;

    /// The live list: copy it before doing anything that can run callbacks or re-parent.
    const std::vector<Transform*>& Children() const;
    int ChildCount() const { return static_cast<int>(mChildren.size()) - mVacancies; }
    /// Throws `Error` for an index out of range.
    Transform& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// The descendant at a path such as "a/b/c", active or not; null when there is none. "" is this transform.
    Transform* Find(std::string_view path);

private:
    friend class SceneObject;

    Transform() = default;
    void Invalidate() {
        if (!mStale) InvalidateSubtree();
    }
    void InvalidateSubtree();
    void Recompute() const;
    void CheckCanAdopt(const Transform& child) const;
    int Height() const;
    void Link(Transform* parent);
    void Unlink();
    void Dismantle() override;

    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale{1};

    // The descendants of a stale transform are stale too.
    mutable bool mStale = true;
    mutable bool mChanged = true;
    mutable uint32_t mVersion = 0;
    mutable Matrix4x4 mLocalToWorld;

    /// Counts the links made, so that a subtree can tell what joined it after it was lent (`SceneObject::BeginUse`).
    static inline uint64_t sLinks = 0;
    /// The count of links when this one got its parent.
    uint64_t mJoinedAt = 0;
    Transform* mParent = nullptr;
    // A child that leaves only nulls its place, so that emptying a large parent takes linear time.
    mutable std::vector<Transform*> mChildren;
    mutable int mVacancies = 0;
    mutable int mPlaceInParent = 0;
};

}  // namespace vyr
