/*
 * Builds, activates, clones and destroys trees of scene objects, whose parent links live in their
 * transforms. An activity change first settles the flags of the affected subtree and then
 * refreshes the collected components, so callbacks see the final state. Clones are built dormant,
 * with structure before fields, and awakened last. Destruction hides the subtree, announces it to
 * the components, and then retires everything.
 */
#include "platform/engine/scene/scene_object.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {

VYR_DESCRIBE(SceneObject) {}

// The transform is made with the object and is its first component. CopyStructure counts on it
// being there already.
SceneObject::SceneObject(std::string name)
    : mName(std::move(name)), mTransform(new Transform()), mLentAt(Transform::sLinks) {
    mTransform->mSceneObject = this;
    mComponents.push_back(mTransform);
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    auto* object = new SceneObject(std::move(name));
    object->PlaceNew(parent);
    return object;
}

SceneObject* SceneObject::CreateKept(std::string name) {
    SceneObject* object = Create(std::move(name));
    object->KeepAcrossScenes();
    return object;
}

SceneObject* SceneObject::CreateDormant(std::string name) {
    auto* object = new SceneObject(std::move(name));
    object->mDormantRoot = true;
    // While the object is inactive, components added to it are attached but not created; Awaken
    // brings their first callbacks.
    object->mActive = false;
    return object;
}

void SceneObject::PlaceNew(Transform* parent) {
    try {
        mTransform->SetParent(parent, Keep::Local);
    } catch (const Error&) {
        // The caller has not yet received the new object, so it is destroyed here before the error
        // goes on.
        DestroyNow(this);
        throw;
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return EngineLog::Error("\"{0}\" cannot be on layer {1}", mName, layer);
    mLayer = layer;
}

void SceneObject::BeginUse() {
    mLentAt = Transform::sLinks;
}

void SceneObject::EndUse() {
    // No callback runs here, so the lists may be walked live. The depth of a tree is bounded.
    const uint64_t lent_at = std::exchange(mLentAt, Transform::sLinks);
    const auto end_use = [lent_at](const auto& self, SceneObject& object) -> void {
        // Qualified to run the base class's part alone; a plain call would start this walk again.
        object.Object::EndUse();
        for (Component* component : object.mComponents) component->EndUse();
        for (Transform* child : object.mTransform->mChildren) {
            if (child && child->mJoinedAt <= lent_at) self(self, child->GetSceneObject());
        }
    };
    end_use(end_use, *this);
}

Component* SceneObject::AddComponent(const ClassInfo& type) {
    if (!type.IsAddable()) throw Error("a {0} cannot be added to an object", type.Name());
    if (IsDying()) throw Error("\"{0}\" is being destroyed and cannot get a {1}", mName, type.Name());
    // Attaching runs no callbacks, which lets CopyStructure use it as well. The Refresh that
    // follows runs OnCreate and OnEnable if the object is active.
    Component* component = Attach(type);
    component->Refresh();
    return component;
}

Component* SceneObject::AddComponent(std::string_view class_name) {
    const ClassInfo* type = ClassInfo::Find(class_name);
    return type ? AddComponent(*type) : nullptr;
}

Component* SceneObject::Attach(const ClassInfo& type) {
    Component* component = type.mCreate();
    component->mSceneObject = this;
    mComponents.push_back(component);
    return component;
}

// Activity

void SceneObject::SetActive(bool active) {
    if (std::exchange(mActiveSelf, active) != active) RefreshActivity();
}

bool SceneObject::IsDormant() const {
    const Transform* parent = mTransform->Parent();
    return mDormantRoot || (parent && parent->GetSceneObject().IsDormant());
}

void SceneObject::Awaken() {
    mDormantRoot = false;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // One stack for all calls, the nested ones too, so that showing and hiding allocate nothing.
    static auto& affected = *new std::vector<Component*>();
    // Marks where this call's entries begin. If an outer call holds entries 0 to 4, a nested one
    // starts at 5 and shrinks the list back to 5 when done. Entries are reached by index because a
    // nested call may grow the vector and move its storage.
    const size_t first = affected.size();
    PropagateActivity(affected);
    for (size_t i = first, end = affected.size(); i < end; ++i) affected[i]->Refresh();
    affected.resize(first);
}

void SceneObject::PropagateActivity(std::vector<Component*>& affected) {
    const Transform* parent = mTransform->Parent();
    const bool active = mActiveSelf && !mDormantRoot && !IsDying() && (!parent || parent->GetSceneObject().mActive);
    // Descendants depend on this object only through its activity, so if that is unchanged the
    // walk can stop here.
    if (std::exchange(mActive, active) == active) return;
    for (Component* component : mComponents) {
        // A transform has no callbacks, so only its tasks matter.
        if (component != mTransform || component->mHasHostedTasks) affected.push_back(component);
    }
    for (Transform* child : mTransform->Children()) child->GetSceneObject().PropagateActivity(affected);
}

// Cloning

SceneObject* SceneObject::Clone(Transform* parent) const {
    SceneObject* copy = CloneDormant();
    // Placed while still dormant, so that the first callbacks find the final parent and the copied
    // fields.
    copy->PlaceNew(parent);
    copy->Awaken();
    return copy;
}

SceneObject* SceneObject::Clone(Vector3 position, Quaternion rotation) const {
    SceneObject* copy = CloneDormant();
    // Set before awakening, so that OnCreate already sees the position. The copy has no parent
    // here.
    copy->mTransform->SetLocalPosition(position);
    copy->mTransform->SetLocalRotation(rotation);
    copy->Awaken();
    return copy;
}

SceneObject* SceneObject::CloneDormant() const {
    if (!IsAlive()) ThrowDeadObject(true);
    CloneMap map;
    // The whole structure is copied before any field, so that the map knows every copy when a
    // field refers to an object or component elsewhere in the subtree.
    SceneObject* copy = CopyStructure(nullptr, map);
    copy->mName += "(Clone)";
    copy->mDormantRoot = true;
    // A copy comes whole: its descendants are its own, as though they had been there when it was made.
    copy->BeginUse();
    CopyFields(map);
    return copy;
}

SceneObject* SceneObject::CopyStructure(Transform* parent, CloneMap& map) const {
    auto* copy = new SceneObject(mName);
    copy->mTag = mTag;
    copy->mLayer = mLayer;
    copy->mActiveSelf = mActiveSelf;
    copy->mActive = false;
    copy->mTransform->Link(parent);
    map.Add(*this, *copy);
    for (const Component* component : mComponents) {
        // The copy's constructor has already made its transform, so that one is only mapped; the
        // other components are attached new.
        map.Add(*component, component == mTransform ? *copy->mTransform : *copy->Attach(component->Class()));
    }
    for (const Transform* child : mTransform->Children()) child->GetSceneObject().CopyStructure(copy->mTransform, map);
    return copy;
}

void SceneObject::CopyFields(const CloneMap& map) const {
    for (Component* component : mComponents) {
        Component& copy = *map(component);
        const ClassInfo& type = component->Class();
        // Guarded for each component, so an error while copying one leaves its remaining fields
        // uncopied but does not stop the others.
        Guarded(type.Name(), [&] {
            for (const FieldInfo& field : type.Fields()) field.copy(*component, copy, map);
        });
    }
    for (const Transform* child : mTransform->Children()) child->GetSceneObject().CopyFields(map);
}

// Destruction. The whole subtree is disabled, then told, and only then dies, so that no callback finds half a tree.

void SceneObject::Dismantle() {
    // A dying object counts as inactive, so the subtree gets its OnDisable callbacks here, before
    // the first OnDestroy. The links stay in place until the announcements are over.
    RefreshActivity();
    AnnounceDestruction();
    mTransform->Unlink();
    RetireSubtree();
}

void SceneObject::AnnounceDestruction() {
    // Walks a copy, since callbacks may add or remove components. The dying mark skips those whose
    // destruction has already begun.
    for (Component* component : std::vector(mComponents)) {
        if (!std::exchange(component->mDying, true)) component->AnnounceDestruction();
    }
    for (Transform* child : std::vector(mTransform->Children())) {
        // The list of children is a copy too. A callback may have moved this child to another
        // parent, and then it is not destroyed with this tree.
        if (child->Parent() != mTransform) continue;
        SceneObject& object = child->GetSceneObject();
        if (std::exchange(object.mDying, true)) {
            child->Unlink();  // Its own destruction is further up the stack, and will finish it.
        } else {
            object.AnnounceDestruction();
        }
    }
}

void SceneObject::RetireSubtree() {
    for (Transform* child : mTransform->Children()) {
        // The parent link is cleared directly and the list only after the loop, so the list does
        // not change while it is walked.
        child->mParent = nullptr;
        child->GetSceneObject().RetireSubtree();
    }
    mTransform->mChildren.clear();
    for (Component* component : mComponents) component->Retire();
    mComponents.clear();
    Retire();
}

}  // namespace vyr
