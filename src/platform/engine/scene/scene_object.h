#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/transform.h"

namespace vyr {

/// Whether a search of the hierarchy looks at inactive objects.
enum class Inactive { Skip, Include };

/// A node of the scene: a name, a transform and a list of components.
class SceneObject final : public Object {
    VYR_CLASS(SceneObject, Object);

public:
    /// An active object at the origin of `parent`, or of the world.
    static SceneObject* Create(std::string name = "New Object", Transform* parent = nullptr);
    /// A root that is kept across scenes.
    static SceneObject* CreateKept(std::string name);
    /// The root of a dormant tree, on which no callback runs whatever its flags say. It is outside the scene: no
    /// search finds it and scene changes leave it alone. Its clones are ordinary objects.
    static SceneObject* CreateDormant(std::string name);

    // These see active objects only, and prefer the oldest.
    /// By name, or by a path "a/b/c" that begins at any object; with a leading "/", at a root.
    static SceneObject* Find(std::string_view path);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

    /// A deep copy named with "(Clone)", with the same local pose, under `parent` or as a root. Described fields are
    /// copied, and those that refer into the tree are pointed at the copies. Callbacks run once the copy is complete.
    SceneObject* Clone(Transform* parent = nullptr) const;
    /// The same, placed in the world before any callback runs.
    SceneObject* Clone(Vector3 position, Quaternion rotation) const;

    const std::string& Name() const override { return mName; }
    /// Marks the start of a use, when the object is handed to an owner: the subtree as it stands is lent with it, and
    /// what joins the subtree from then on was hung on it by the owner. A use begins when an object is made, a copy's
    /// when it is complete, and the next one when a use ends.
    void BeginUse();
    /// Also ends the use of the whole subtree that was lent, however a handle into it was reached: each descendant
    /// and each component (the transforms among them, and what a component hands out, such as clip states). What was
    /// hung on the subtree during the use keeps its handles, with everything below it, since it is its hanger's to
    /// take off.
    void EndUse() override;
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    int Layer() const { return mLayer; }
    /// Of this object alone. A number outside 0..31 is logged and ignored.
    void SetLayer(int layer);
    Transform& GetTransform() const { return *mTransform; }

    /// The object's own flag.
    bool ActiveSelf() const { return mActiveSelf; }
    /// Whether it and all its ancestors are active.
    bool IsActive() const { return mActive; }
    void SetActive(bool active);

    /// Lets the tree survive scene changes. It counts only while this object is a root.
    void KeepAcrossScenes() { mKeptAcrossScenes = true; }
    bool IsKeptAcrossScenes() const { return mKeptAcrossScenes; }
    /// Whether it lies in a dormant tree.
    bool IsDormant() const;
    /// Puts the dormant tree of this root into the scene.
    void Awaken();

    /// Throws `Error` for a class that cannot be added, or an object that is being destroyed.
    Component* AddComponent(const ClassInfo& type);
    /// Null for an unknown name.
    Component* AddComponent(std::string_view class_name);

    // Look-ups match derived classes too and give null when they find nothing. Those in children and in parents
    // begin with this object; subtrees are searched in pre-order.

    /// The live list, with the transform first: copy it before doing anything that can run callbacks.
    const std::vector<Component*>& Components() const { return mComponents; }
    Component* GetComponent(const ClassInfo& type) const;
    Component* GetComponent(std::string_view class_name) const;
    Component* GetComponentInParents(const ClassInfo& type, Inactive inactive = Inactive::Include) const;
    Component* GetComponentInChildren(const ClassInfo& type, Inactive inactive = Inactive::Skip) const;
    std::vector<Component*> GetComponents(const ClassInfo& type) const;
    std::vector<Component*> GetComponentsInChildren(const ClassInfo& type, Inactive inactive = Inactive::Skip) const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticClass()));
    }
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticClass()));
    }
    template <class T>
    T* GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }
    template <class T>
    T* GetComponentInParents(Inactive inactive = Inactive::Include) const {
        return static_cast<T*>(GetComponentInParents(T::StaticClass(), inactive));
    }
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(GetComponentInChildren(T::StaticClass(), inactive));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return Downcast<T>(GetComponents(T::StaticClass()));
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Downcast<T>(GetComponentsInChildren(T::StaticClass(), inactive));
    }

    // A message reaches every component, enabled or not, that describes one of that name and lies on an active
    // object. A receiver that throws is logged. Each returns whether there was a receiver.
    bool SendMessage(std::string_view name);
    bool SendMessage(std::string_view name, const Value& argument);
    bool SendMessageToAncestors(std::string_view name, const Value& argument);
    bool SendMessageToDescendants(std::string_view name, const Value& argument);

private:
    friend class Component;
    friend class Transform;

    explicit SceneObject(std::string name);
    /// Gives a new object its parent, or destroys it and throws.
    void PlaceNew(Transform* parent);
    Component* Attach(const ClassInfo& type);
    SceneObject* CloneDormant() const;
    SceneObject* CopyStructure(Transform* parent, CloneMap& map) const;
    void CopyFields(const CloneMap& map) const;
    /// Brings the subtree's inherited activity up to date, then runs the callbacks that follow from it.
    void RefreshActivity();
    void PropagateActivity(std::vector<Component*>& affected);
    void Dismantle() override;
    void AnnounceDestruction();
    void RetireSubtree();

    template <class T>
    static std::vector<T*> Downcast(const std::vector<Component*>& components) {
        std::vector<T*> result;
        result.reserve(components.size());
        for (Component* component : components) result.push_back(static_cast<T*>(component));
        return result;
    }

    std::string mName;
    std::string mTag = "Untagged";
    Transform* mTransform = nullptr;
    std::vector<Component*> mComponents;
    int mLayer = 0;
    bool mActiveSelf = true;
    bool mActive = true;
    bool mDormantRoot = false;
    bool mKeptAcrossScenes = false;
    /// When the current use began, counted in the links that `Transform` has made.
    uint64_t mLentAt;
};

}  // namespace vyr
