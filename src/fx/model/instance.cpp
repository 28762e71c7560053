/*
 * Wraps one scene object at a time behind handles that read as null once their target is
 * destroyed, and answers questions about it from caches filled on demand. Cast, UnCast and
 * ReplaceInstanceObject all pass through Hold, which swaps the object and empties the caches in
 * one step, so nothing found on one object is answered for the next. Component look-ups go through
 * GetComponent, bone queries through the list that Bones builds, and placement through mTransform.
 */
#include "fx/model/instance.h"

#include "platform/engine/animation/animation_player.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "platform/engine/render/scene/skinned_mesh_renderer.h"

namespace vyr {
namespace {

const Quaternion kNoRotation(0, 0, 0, 0);

// Asked for layer 8, a root on 0 with a child on 8 changes alone: a grandchild on 0 under that
// child keeps 0.
void SpreadLayer(SceneObject& object, int layer) {
    if (object.Layer() == layer) return;
    object.SetLayer(layer);
    for (Transform* child : object.GetTransform().Children()) SpreadLayer(child->GetSceneObject(), layer);
}

template <class T>
std::vector<Handle<T>> ToHandles(const std::vector<T*>& components) {
    return {components.begin(), components.end()};
}

}  // namespace

// The optionals are reset rather than emptied, because an empty list would count as an answer
// already found.
void Instance::Hold(SceneObject* go) {
    // What its owner hangs on it from now on is the owner's, and stays so when the object is parked.
    if (go) go->BeginUse();
    mObject = go;
    mTransform = go ? &go->GetTransform() : nullptr;
    mRender = nullptr;
    mMeshRenders.reset();
    mBoxCollider = nullptr;
    mAnimation = nullptr;
    mBones.reset();
}

void Instance::Cast(SceneObject* go, bool destroyOldObject) {
    // UnCast is virtual and runs before Destroy, so a derived class lets go of the object while it
    // still exists.
    if (destroyOldObject && mObject) Destroy(UnCast());
    Hold(go);
}

SceneObject* Instance::UnCast() {
    SceneObject* held = mObject;
    Hold(nullptr);
    return held;
}

SceneObject* Instance::ReplaceInstanceObject(SceneObject* go) {
    SceneObject* old = mObject ? UnCast() : nullptr;
    Cast(go, false);
    if (old && mTransform) {
        const Transform& place = old->GetTransform();
        // The pose is written as local numbers and Keep::Local holds on to them under the new
        // parent. Local (0, 1, 0) beneath an unturned, unscaled parent at (5, 0, 0) ends at world
        // (5, 1, 0), where the old object stood.
        mTransform->SetLocalPose(place.LocalPosition(), place.LocalRotation(), place.LocalScale());
        mTransform->SetParent(place.Parent(), Keep::Local);
    }
    return old;
}

void Instance::Reset() {
    mObject = nullptr;
    mTransform = nullptr;
    mRender = nullptr;
    mBoxCollider = nullptr;
    mBones.reset();
}

Component* Instance::GetComponent(const ClassInfo& type) const {
    // A handle of its own, so that the steps below keep to this object even if activating it makes
    // the instance let go of it.
    const Handle<SceneObject> object = mObject;
    if (!object) return nullptr;
    if (object->ActiveSelf()) return object->GetComponent(type);

    object->SetActive(true);
    // Activation may have destroyed the object, so the handle is tested again before use.
    if (!object) return nullptr;
    Component* component = object->GetComponent(type);
    object->SetActive(false);
    return component;
}

// A miss is not remembered: the handle stays null and the next call searches again, which finds a
// renderer added later.
SkinnedMeshRenderer* Instance::Renderer() {
    if (!mRender) mRender = GetComponent<SkinnedMeshRenderer>();
    if (!mRender && mObject) mRender = mObject->GetComponentInChildren<SkinnedMeshRenderer>();
    return mRender;
}

const std::vector<Handle<MeshRenderer>>& Instance::MeshRenders() {
    static const std::vector<Handle<MeshRenderer>> kNone;
    if (mMeshRenders) return *mMeshRenders;
    if (MeshRenderer* own = GetComponent<MeshRenderer>()) return mMeshRenders.emplace(1, own);
    if (!mObject) return kNone;
    // Even an empty result is kept here, so a subtree without renderers is searched once per
    // object.
    return mMeshRenders.emplace(ToHandles(mObject->GetComponentsInChildren<MeshRenderer>(Inactive::Include)));
}

// Culling is set only at the moment of finding. Later calls return the cached player and leave
// alone whatever mode it has by then.
AnimationPlayer* Instance::ObjAnimation() {
    if (mAnimation) return mAnimation;
    if ((mAnimation = GetComponent<AnimationPlayer>())) {
        mAnimation->SetCulling(AnimationCulling::BasedOnRenderers);
    } else if (mObject && (mAnimation = mObject->GetComponentInChildren<AnimationPlayer>())) {
        mAnimation->SetCulling(AnimationCulling::AlwaysAnimate);
    }
    return mAnimation;
}

BoxCollider* Instance::Boxcollider() {
    if (!mBoxCollider) mBoxCollider = GetComponent<BoxCollider>();
    return mBoxCollider;
}

void Instance::SetBoxcollider(BoxCollider* collider) {
    mBoxCollider = collider;
}

bool Instance::IsVisible() const {
    return !mRender || !mRender->Enabled() || mRender->IsVisible();
}

// The position in the list is the bone's ID. A root with children A and B, where A has a child C,
// gives root 0, A 1, C 2, B 3. With A inactive, C drops out as well and B becomes 1.
const Instance::BoneList& Instance::Bones() {
    static const BoneList kNone;
    if (!mBones && mObject) {
        // By the objects' own flags: a model that is hidden as a whole still has its bones.
        const auto collect = [&bones = mBones.emplace()](const auto& self, Transform& bone) -> void {
            bones.emplace_back(&bone);
            for (Transform* child : bone.Children()) {
                if (child->GetSceneObject().ActiveSelf()) self(self, *child);
            }
        };
        collect(collect, *mTransform);
    }
    return mBones ? *mBones : kNone;
}

// Null also for a bone destroyed since the list was built, as its handle stays in place and the
// IDs after it do not shift.
Transform* Instance::GetBoneByID(int boneID) {
    const BoneList& bones = Bones();
    return boneID >= 0 && boneID < std::ssize(bones) ? bones[boneID].Get() : nullptr;
}

// Of several bones with one name, the first in list order wins.
int Instance::GetBoneIDByName(std::string_view boneName) {
    const BoneList& bones = Bones();
    for (int id = 0; id < std::ssize(bones); ++id) {
        if (bones[id] && bones[id]->Name() == boneName) return id;
    }
    return kNoBone;
}

Transform* Instance::GetBoneByName(std::string_view boneName) {
    const int id = boneName.empty() ? kNoBone : GetBoneIDByName(boneName);
    // Without this test, a name not found in a list of more than 255 bones would yield the bone at
    // index 255.
    return id == kNoBone ? nullptr : GetBoneByID(id);
}

Vector3 Instance::Pos() const {
    return mTransform ? mTransform->Position() : Vector3();
}

void Instance::SetPos(Vector3 position) {
    if (mTransform) mTransform->SetPosition(position);
}

Vector3 Instance::LocalPos() const {
    return mTransform ? mTransform->LocalPosition() : Vector3();
}

void Instance::SetLocalPos(Vector3 position) {
    if (mTransform) mTransform->SetLocalPosition(position);
}

Vector3 Instance::Scale() const {
    return mTransform ? mTransform->LocalScale() : Vector3();
}

void Instance::SetScale(Vector3 scale) {
    if (mTransform) mTransform->SetLocalScale(scale);
}

Quaternion Instance::Rotate() const {
    return mTransform ? mTransform->Rotation() : kNoRotation;
}

void Instance::SetRotate(Quaternion rotation) {
    if (mTransform) mTransform->SetRotation(rotation);
}

Quaternion Instance::LocalRotate() const {
    return mTransform ? mTransform->LocalRotation() : kNoRotation;
}

void Instance::SetLocalRotate(Quaternion rotation) {
    if (mTransform) mTransform->SetLocalRotation(rotation);
}

void Instance::Parent(Transform* t, Vector3 offset) {
    // Comes first, because this SetParent keeps the world placement by rewriting the local one,
    // and would undo an offset set earlier.
    if (mTransform) mTransform->SetParent(t);
    SetLocalPos(offset);
    SetLocalRotate({});
}

void Instance::Parent(const Instance& parent) {
    // The test matters because a null transform would mean the world's root, whereas an empty
    // parent leaves the object where it hangs.
    if (!parent.Empty()) Parent(parent.GetTransform());
}

void Instance::UnParent() {
    if (mTransform) mTransform->SetParent(nullptr);
}

void Instance::SetLayer(int layer) {
    if (mObject) SpreadLayer(*mObject, layer);
}

int Instance::GetLayer() const {
    return mObject ? mObject->Layer() : 0;
}

bool Instance::IsActive() const {
    return mObject && mObject->ActiveSelf();
}

void Instance::SetActive(bool active) {
    if (mObject) mObject->SetActive(active);
}

}  // namespace vyr
