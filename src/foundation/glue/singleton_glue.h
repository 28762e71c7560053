#pragma once

#include "foundation/common/singleton.h"
#include "platform/lua/glue.h"

namespace vyr {

/// Declares the singleton base of the manager `T` under `name`, which the manager's own glue gives to `Base`.
template <class T>
void SingletonWrap(lua::State& lua, std::string_view name) {
    lua.Library(name)
        .StaticProperty("Instance", &Singleton<T>::Instance)
        .Function("GetInstance", &Singleton<T>::Instance)
        .Function("GetInstance(i)", [](int i) { return Singleton<T>::GetInstance(i); })
        .Function("CreateInstance", &Singleton<T>::CreateInstance)
        .Function("DestroyInstance", &Singleton<T>::DestroyInstance);
}

}  // namespace vyr
