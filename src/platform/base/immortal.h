#pragma once

namespace vyr {

/// The process's one `T`, made on first use and never destroyed, so that nothing depends on the order of exit.
template <class T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace vyr
