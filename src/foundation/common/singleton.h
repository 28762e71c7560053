#pragma once

#include <memory>

#include "platform/base/immortal.h"
#include "platform/base/shared_object.h"

namespace vyr {

/// Base of the managers that exist once per process: `class Aoi : public Singleton<Aoi>`.
///
/// Nothing is destroyed at exit. No lock is taken, so a manager that a worker uses is first created on the main thread.
template <class T>
class Singleton : public SharedObject {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        if (!sInstance) CreateInstance();
        return *sInstance;
    }
    static T& GetInstance() { return Instance(); }
    /// Never creates: 0 gives the instance if there is one, any other number null.
    static T* GetInstance(int i) { return i == 0 ? sInstance : nullptr; }

    static void CreateInstance() {
        if (sInstance) return;
        Owner().reset(new T());
        sInstance = Owner().get();
    }
    /// Forgets the instance. It lives on for as long as Lua or a `Share` holds it.
    static void DestroyInstance() {
        sInstance = nullptr;
        Owner().reset();
    }

protected:
    Singleton() = default;

private:
    struct Slot {
        std::shared_ptr<T> owner;
    };
    static std::shared_ptr<T>& Owner() { return Immortal<Slot>().owner; }

    static inline T* sInstance = nullptr;
};

}  // namespace vyr
