#pragma once

#include "platform/base/math.h"

namespace vyr::Engine::Utils {

/// Assignments that happen only when they change something, and tell whether they did.
class PropertyUtility {
public:
    static bool SetColor(Color& current, Color value) {
        if (current == value) return false;
        current = value;
        return true;
    }

    /// For pointers of any kind. What they point to is compared by its own equality, or by identity if it has none.
    template <class Pointer>
    static bool SetClass(Pointer& current, const Pointer& value) {
        if (!current ? !value : value && Same(*current, *value)) return false;
        current = value;
        return true;
    }

private:
    template <class T>
    static bool Same(const T& a, const T& b) {
        if constexpr (requires { a == b; }) {
            return a == b;
        } else {
            return &a == &b;
        }
    }
};

}  // namespace vyr::Engine::Utils
