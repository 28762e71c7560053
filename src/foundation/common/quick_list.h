#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "platform/base/error.h"

namespace vyr {

/// A list that lays its storage open. Indexes are held against the capacity, not the count, and clearing the list
/// leaves its items readable. A bad index throws `Error` and changes nothing.
template <class T>
class QuickList {
public:
    explicit QuickList(int capacity = 8) : buffer(std::max(capacity, 0)) {}

    int Count() const { return size; }
    int Capacity() const { return static_cast<int>(buffer.size()); }
    T& operator[](int i) { return buffer[Checked(i, Capacity())]; }
    const T& operator[](int i) const { return buffer[Checked(i, Capacity())]; }

    /// Doubles the capacity, to at least 32.
    void AllocateMore() { buffer.resize(std::max(2 * Capacity(), kSmallestGrownCapacity)); }
    /// Fits the storage to the count.
    void Trim() {
        buffer.resize(size);
        buffer.shrink_to_fit();
    }
    void Clear() { size = 0; }
    void Release() {
        Clear();
        Trim();
    }

    // Items come by value, so that one of the list's own survives the growth.
    void Add(T item) { Insert(size, std::move(item)); }
    /// An index at or past the count appends.
    void Insert(int index, T item) {
        index = Checked(std::min(index, size), size + 1);
        if (size == Capacity()) AllocateMore();
        std::shift_right(buffer.begin() + index, buffer.begin() + ++size, 1);
        buffer[index] = std::move(item);
    }

    /// Removes the first equal item.
    bool Remove(const T& item) {
        const int index = static_cast<int>(std::find(buffer.begin(), buffer.begin() + size, item) - buffer.begin());
        const bool found = index < size;
        RemoveAt(index);
        return found;
    }
    /// An index at or past the count does nothing.
    void RemoveAt(int index) {
        if (index >= size) return;
        std::shift_left(buffer.begin() + Checked(index, size), buffer.begin() + size, 1);
        buffer[--size] = T();
    }

    /// Trims, and gives the storage itself, which is good until the capacity next changes.
    std::span<T> ToArray() {
        Trim();
        return buffer;
    }

private:
    static constexpr int kSmallestGrownCapacity = 32;

    static int Checked(int index, int end) {
        if (index < 0 || index >= end) throw Error("QuickList: index {0} is out of range", index);
        return index;
    }

    std::vector<T> buffer;
    int size = 0;
};

}  // namespace vyr
