#pragma once

#include <memory>

namespace vyr {

/// Base of the plain objects that Lua, a pool or a pending load may hold. Make them with `std::make_shared`.
class SharedObject : public std::enable_shared_from_this<SharedObject> {
public:
    virtual ~SharedObject() = default;
};

/// An owning pointer to `object`. A method that calls out holds itself alive with `auto self = Share(this);`.
template <class T>
std::shared_ptr<T> Share(T* object) {
    return object ? std::shared_ptr<T>(object->shared_from_this(), object) : nullptr;
}

}  // namespace vyr
