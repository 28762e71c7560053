#pragma once

#include <any>
#include <vector>

namespace vyr {

/// What requesters attach to a load or a batch for their completion callbacks: values of any type, by position.
struct LoadParams : std::vector<std::any> {
    using vector::vector;

    /// Null when there is no such item or it is of another type.
    template <class T>
    const T* Find(size_t index) const {
        return index < size() ? std::any_cast<T>(&(*this)[index]) : nullptr;
    }
};

}  // namespace vyr
