#pragma once

#include <compare>
#include <concepts>
#include <functional>

#include "platform/engine/object/object.h"

namespace vyr {

[[noreturn]] void ThrowDeadObject(bool was_set);

/// A weak reference to an engine object. It converts to a pointer, which is null once the object is destroyed.
/// Handles compare and hash by identity, alive or not, so they serve as map keys.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : mObject(object), mId(object ? object->Id() : 0) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Handle(const Handle<U>& other)
        : mObject(other.Get()), mId(other.Id()) {}

    T* Get() const { return Object::IsAlive(mId) ? mObject : nullptr; }
    operator T*() const { return Get(); }
    /// Throws `Error` when the handle is empty or its object dead.
    T* operator->() const {
        if (!Object::IsAlive(mId)) ThrowDeadObject(mId != 0);
        return mObject;
    }
    T& operator*() const { return *operator->(); }

    /// 0 for an empty handle; unchanged by the object's death.
    ObjectId Id() const { return mId; }

    bool operator==(const Handle& other) const { return mId == other.mId; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(U* object) const {
        return Get() == object;
    }
    std::strong_ordering operator<=>(const Handle& other) const { return mId <=> other.mId; }

private:
    T* mObject = nullptr;
    ObjectId mId = 0;
};

/// A handle for the use of the object in which it was taken: null, as for a destroyed object, once that use ends. For
/// the fields that point into a subtree that someone else owns, such as a follower's target, so that they let go when
/// the subtree is parked for its next owner.
template <class T>
class UseHandle {
public:
    UseHandle() = default;
    UseHandle(std::nullptr_t) {}
    UseHandle(T* object) : mHandle(object), mUse(object ? object->Use() : 0) {}

    T* Get() const {
        T* object = mHandle.Get();
        return object && object->Use() == mUse ? object : nullptr;
    }
    operator T*() const { return Get(); }
    /// Throws `Error` when the handle is empty, or its object dead or in another use.
    T* operator->() const {
        if (T* object = Get()) return object;
        ThrowDeadObject(mHandle.Id() != 0);
    }
    T& operator*() const { return *operator->(); }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(U* object) const {
        return Get() == object;
    }

private:
    Handle<T> mHandle;
    uint64_t mUse = 0;
};

}  // namespace vyr

template <class T>
struct std::hash<vyr::Handle<T>> {
    size_t operator()(const vyr::Handle<T>& handle) const noexcept { return handle.Id(); }
};
