#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "assets/pools/i_object_pool.h"
#include "platform/base/shared_object.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

class AnimationPlayer;
class BoxCollider;
class MeshRenderer;
class SkinnedMeshRenderer;

/// Holds the scene object of a model or an effect, and remembers the components that it has looked up on it.
///
/// An object that was destroyed counts as none. Without an object, setters do nothing and getters give zeros or null.
class Instance : public SharedObject, public IPooledObjSupporter {
public:
    using BoneList = std::vector<Handle<Transform>>;

    /// The index of no bone. A bone that really lies there cannot be found by name.
    static constexpr int kNoBone = 255;

    /// Takes `go`, which may be null. The object held before is destroyed at the frame's end, or else the caller's.
    virtual void Cast(SceneObject* go, bool destroyOldObject);
    /// Lets go of the object and returns it, untouched.
    virtual SceneObject* UnCast();
    /// Puts `go` in the held object's place in the hierarchy, and returns that one, untouched.
    SceneObject* ReplaceInstanceObject(SceneObject* go);
    /// Forgets the object. `MeshRenders` and `ObjAnimation` keep their answers until the next `Cast` or `UnCast`.
    void Reset() override;
    virtual void Dispose() {}

    SceneObject* InstanceObject() const { return mObject; }
    Transform* GetTransform() const { return mTransform; }
    bool Empty() const { return !mObject; }

    /// Of the object itself. An inactive object is activated for the moment of the look-up.
    Component* GetComponent(const ClassInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticClass()));
    }
    /// The object's own, or else the first on an active descendant.
    SkinnedMeshRenderer* Renderer();
    /// The object's own alone, or else all of its subtree, active or not.
    const std::vector<Handle<MeshRenderer>>& MeshRenders();
    /// The object's own, which then rests while unseen; or else the first on an active descendant, which never does.
    AnimationPlayer* ObjAnimation();
    /// The object's own.
    BoxCollider* Boxcollider();
    void SetBoxcollider(BoxCollider* collider);
    /// False only when `Renderer` has found a renderer that is enabled and that no camera sees.
    bool IsVisible() const;

    /// The transforms of the object and its active descendants in pre-order, as they were when first asked for.
    const BoneList& Bones();
    void SetBones(BoneList bones) { mBones = std::move(bones); }
    Transform* GetBoneByID(int boneID);
    int GetBoneIDByName(std::string_view boneName);
    Transform* GetBoneByName(std::string_view boneName);

    Vector3 Pos() const;
    void SetPos(Vector3 position);
    Vector3 LocalPos() const;
    void SetLocalPos(Vector3 position);
    /// The local scale.
    Vector3 Scale() const;
    void SetScale(Vector3 scale);
    void SetScale(float scale) { SetScale(Vector3(scale)); }
    /// Without an object all four numbers are 0, which is not the identity.
    Quaternion Rotate() const;
    void SetRotate(Quaternion rotation);
    Quaternion LocalRotate() const;
    void SetLocalRotate(Quaternion rotation);

    /// Hangs the object under `t`, or at the world's root for null: at `offset`, unturned, keeping its world scale.
    void Parent(Transform* t, Vector3 offset = {});
    /// Does nothing when `parent` is empty.
    void Parent(const Instance& parent);
    /// Keeps the world placement.
    void UnParent();

    /// Of the subtree; but the walk does not go below an object that has the layer already.
    virtual void SetLayer(int layer);
    int GetLayer() const;
    /// The object's own flag.
    bool IsActive() const;
    void SetActive(bool active);

private:
    void Hold(SceneObject* go);

    Handle<Transform> mTransform;
    Handle<SceneObject> mObject;
    Handle<SkinnedMeshRenderer> mRender;
    std::optional<std::vector<Handle<MeshRenderer>>> mMeshRenders;
    Handle<BoxCollider> mBoxCollider;
    Handle<AnimationPlayer> mAnimation;
    std::optional<BoneList> mBones;
};

}  // namespace vyr
