#include "platform/engine/scene/transform.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {
namespace {

Vector3 DivideOrZero(Vector3 v, Vector3 by) {
    const auto divide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {divide(v.x, by.x), divide(v.y, by.y), divide(v.z, by.z)};
}

}  // namespace

VYR_DESCRIBE(Transform) {
    type.NotAddable()
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
}

void Transform::SetLocalPosition(Vector3 position) {
    if (std::exchange(mLocalPosition, position) != position) Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (rotation == mLocalRotation) return;
    mLocalRotation = Normalized(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(mLocalScale, scale) != scale) Invalidate();
}

Quaternion Transform::Rotation() const {
    Quaternion rotation = mLocalRotation;
    for (const Transform* above = mParent; above; above = above->mParent) rotation = above->mLocalRotation * rotation;
    return rotation;
}

Vector3 Transform::WorldScale() const {
    if (!mParent) return mLocalScale;
    const Matrix4x4& matrix = LocalToWorld();
    const Quaternion rotation = Rotation();
    return {Dot(Vector3(matrix[0]), rotation * kRight), Dot(Vector3(matrix[1]), rotation * kUp),
            Dot(Vector3(matrix[2]), rotation * kForward)};
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(mParent ? mParent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(mParent ? Inverse(mParent->Rotation()) * rotation : rotation);
}

void Transform::Translate(Vector3 offset, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 angles, Space space) {
    if (space == Space::Self) return SetLocalRotation(mLocalRotation * FromEuler(angles));
    SetRotation(FromEuler(angles) * Rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) return SetLocalRotation(mLocalRotation * AngleAxis(angle, axis));
    SetRotation(AngleAxis(angle, axis) * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    SetPosition(point + AngleAxis(angle, axis) * (Position() - point));
    Rotate(axis, angle, Space::World);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 direction = Normalized(target - Position());
    if (direction != Vector3()) SetRotation(LookRotation(direction, up));
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    // Level by level: unlike the inverse matrix, this stays defined for flattened objects.
    if (mParent) point = mParent->InverseTransformPoint(point);
    return DivideOrZero(Inverse(mLocalRotation) * (point - mLocalPosition), mLocalScale);
}

void Transform::SetChanged(bool changed) {
    if (mStale) Recompute();
    mChanged = changed;
}

void Transform::InvalidateSubtree() {
    mStale = true;
    for (Transform* child : mChildren) {
        if (child) child->Invalidate();
    }
}

void Transform::Recompute() const {
    const Matrix4x4 local = Compose(mLocalPosition, mLocalRotation, mLocalScale);
    if (mParent) {
        // Both are affine, which saves a quarter of a full product.
        const Matrix4x4& parent = mParent->LocalToWorld();
        for (int column = 0; column < 4; ++column) {
            const Vector4& v = local[column];
            mLocalToWorld[column] = parent[0] * v.x + parent[1] * v.y + parent[2] * v.z;
        }
        mLocalToWorld[3] += parent[3];
    } else {
        mLocalToWorld = local;
    }
    mStale = false;
    mChanged = true;
    ++mVersion;
}

void Transform::SetParent(Transform* parent, Keep keep) {
    if (parent == mParent || GetSceneObject().IsDying()) return;
    if (parent) parent->CheckCanAdopt(*this);

    if (keep == Keep::Local) {
        Link(parent);
    } else {
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        const Vector3 scale = WorldScale();
        Link(parent);
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(Vector3(1));
        SetLocalScale(DivideOrZero(scale, WorldScale()));
    }
    GetSceneObject().RefreshActivity();
}

void Transform::CheckCanAdopt(const Transform& child) const {
    if (GetSceneObject().IsDying()) throw Error("\"{0}\" is being destroyed and cannot get a child", Name());
    int depth = child.Height();
    for (const Transform* above = this; above; above = above->mParent, ++depth) {
        if (above == &child) throw Error("\"{0}\" cannot become its own descendant", child.Name());
    }
    if (depth > kMaxDepth) throw Error("the tree above \"{0}\" would be deeper than {1}", child.Name(), kMaxDepth);
}

int Transform::Height() const {
    int below = 0;
    for (const Transform* child : mChildren) {
        if (child) below = std::max(below, child->Height());
    }
    return below + 1;
}

void Transform::Link(Transform* parent) {
    Unlink();
    if (parent) {
        mParent = parent;
        mJoinedAt = ++sLinks;
        if (parent->mVacancies > parent->ChildCount()) parent->Children();
        mPlaceInParent = static_cast<int>(parent->mChildren.size());
        parent->mChildren.push_back(this);
    }
    Invalidate();
}

void Transform::Unlink() {
    if (Transform* parent = std::exchange(mParent, nullptr)) {
        parent->mChildren[mPlaceInParent] = nullptr;
        ++parent->mVacancies;
    }
}

Transform& Transform::Root() {
    return mParent ? mParent->Root() : *this;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return this == &ancestor || (mParent && mParent->IsChildOf(ancestor));
}

const std::vector<Transform*>& Transform::Children() const {
    if (std::exchange(mVacancies, 0) > 0) {
        std::erase(mChildren, nullptr);
        for (int place = 0; Transform * child : mChildren) child->mPlaceInParent = place++;
    }
    return mChildren;
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("\"{0}\" has no child {1}", Name(), index);
    return *Children()[index];
}

int Transform::SiblingIndex() const {
    if (!mParent) return 0;
    mParent->Children();
    return mPlaceInParent;
}

void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    const int from = SiblingIndex();
    std::vector<Transform*>& siblings = mParent->mChildren;
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
    for (int place = 0; Transform * sibling : siblings) sibling->mPlaceInParent = place++;
}

Transform* Transform::Find(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Transform* child : Children()) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (Transform* found = child->Find(rest)) return found;
    }
    return nullptr;
}

void Transform::Dismantle() {
    DestroyNow(&GetSceneObject());
}

}  // namespace vyr
