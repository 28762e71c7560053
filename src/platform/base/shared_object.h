#pragma once

#include <cstdint>
#include <memory>

namespace vyr {

/// Base of the plain objects that Lua, a pool or a pending load may hold. Make them with `std::make_shared`.
class SharedObject : public std::enable_shared_from_this<SharedObject> {
public:
    virtual ~SharedObject() = default;

    /// Counts the uses of an object that serves one owner after another, from 1. Scripts get a handle of their own for
    /// each use.
    uint64_t Use() const { return mUse; }
    /// Ends the current use. The handles that scripts took of the object during it are dead from then on, as those of a
    /// destroyed object are, so that an old owner cannot reach the next one. A pool calls it when the object comes
    /// back.
    void EndUse() { ++mUse; }

private:
    uint64_t mUse = 1;
};

/// An owning pointer to `object`. A method that calls out holds itself alive with `auto self = Share(this);`.
template <class T>
std::shared_ptr<T> Share(T* object) {
    return object ? std::shared_ptr<T>(object->shared_from_this(), object) : nullptr;
}

}  // namespace vyr
