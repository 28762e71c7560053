#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vyr {

class ClassInfo;
template <class T>
class ClassDescription;

/// Names one object for the life of the process: ids are never reused, and later objects have larger ones. 0 is none.
using ObjectId = uint64_t;

/// Opens the body of every class derived from `Object`. Its source file holds the matching `VYR_DESCRIBE`.
#define VYR_CLASS(Type, BaseType)                    \
public:                                              \
    using Super = BaseType;                          \
    static const ::vyr::ClassInfo& StaticClass();    \
    const ::vyr::ClassInfo& Class() const override { \
        return StaticClass();                        \
    }                                                \
                                                     \
private:                                             \
    friend class ::vyr::ClassDescription<Type>;      \
    static void Describe(::vyr::ClassDescription<Type>& type)

/// Base of everything that the engine owns: scene objects, components and assets. Main thread only.
///
/// Destroying an object marks it dead; its memory is freed only after the frame. So a raw pointer is good for the call
/// in hand, whatever callbacks run meanwhile, and what is kept for longer is a `Handle` or a `Ref`.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const ClassInfo& StaticClass();
    virtual const ClassInfo& Class() const { return StaticClass(); }
    bool IsA(const ClassInfo& type) const;

    ObjectId Id() const { return mId; }
    /// A positive number that no other live object has, for scripts and pools.
    int32_t Key() const { return mKey; }
    bool IsAlive() const { return IsAlive(mId); }
    static bool IsAlive(ObjectId id) { return id != 0 && sLiveIds[id & kSlotMask] == id; }

    /// Counts the uses of an object that a cache lends to one owner after another, from 1. Scripts get a handle of
    /// their own for each use.
    uint64_t Use() const { return mUse; }
    /// Ends the current use: the handles that scripts took of the object during it are dead from then on, as those of
    /// a destroyed object are, and a destroy asked for during it that has not yet fallen due is dropped, so that an old
    /// owner cannot reach the next one. A cache calls it when it parks the object. A scene object ends with its own
    /// the use of its subtree (see `SceneObject::EndUse`).
    virtual void EndUse();

    /// A component has the name of its scene object.
    virtual const std::string& Name() const = 0;
    /// The bytes that the object holds, in main and graphics memory.
    virtual size_t MemorySize() const;

protected:
    Object();
    virtual ~Object();

    /// Tears the object down and ends by calling `Retire`. Called at most once.
    virtual void Dismantle() = 0;
    /// Marks the object dead and gives its memory to the frame's end.
    void Retire();
    /// Whether the memory of this dead object is still referred to.
    virtual bool IsPinned() const { return false; }
    /// Hands back a dead object that was passed over as pinned.
    void Unpin();
    bool IsDying() const { return mDying; }

private:
    friend class ObjectRegistry;
    friend class SceneObject;
    friend class Transform;
    friend void DestroyNow(Object* object);

    static constexpr int kSlotBits = 24;
    static constexpr ObjectId kSlotMask = (ObjectId{1} << kSlotBits) - 1;
    static inline const ObjectId* sLiveIds = nullptr;

    ObjectId mId = 0;
    uint64_t mUse = 1;
    int32_t mKey = 0;
    bool mDying = false;
    bool mAwaitsFree = false;
};

// All three accept null and dead objects. A scene object takes its components and its subtree with it.

/// Destroys the object at the end of the frame's updates, before drawing. Until then it stays as it is.
void Destroy(Object* object);
/// Destroys the object once `delay` seconds of game time have passed.
void DestroyAfter(Object* object, float delay);
void DestroyNow(Object* object);
/// Whether the object is gone by the end of this frame's updates: it is dead, or a destroy of it falls due by then.
bool IsDestroyDue(const Object* object);

/// `object` as a `T`; null when it is null or of another class.
template <class T>
T* Cast(Object* object) {
    return object && object->IsA(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

/// The list of all live objects.
class ObjectRegistry {
public:
    /// The live objects of a class and of those derived from it, oldest first: `SceneObject`, `Component` and `Asset`
    /// give the three kinds. Inactive objects and templates are included.
    static std::vector<Object*> All(const ClassInfo& type);
    static size_t Count(const ClassInfo& type);
    /// The same objects in no order, which is quicker.
    static std::vector<Object*> Unordered(const ClassInfo& type);

    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> result;
        for (Object* object : All(T::StaticClass())) result.push_back(static_cast<T*>(object));
        return result;
    }
    template <class T = Object>
    static size_t Count() {
        return Count(T::StaticClass());
    }

    /// Carries out the deferred destroys that are due. The frame loop calls it.
    static void FlushDestroys();
    /// Also destroys unreferenced assets, and frees the memory of the dead. The frame loop calls it after each frame;
    /// anyone else only where no callback is on the stack and no raw pointer is held.
    static void Collect();
};

}  // namespace vyr
