#pragma once

#include <algorithm>
#include <span>
#include <vector>

namespace vyr::Navigation {

/// A min-heap by `operator<`. Unlike the standard one it fixes how ties fall, on which found routes depend.
template <class T>
class BinaryHeap {
public:
    static constexpr int DEFAULT_SIZE = 4;

    BinaryHeap() : _data(DEFAULT_SIZE) {}
    /// `data` must be in heap order.
    explicit BinaryHeap(std::span<const T> data) : _data(data.begin(), data.end()), _count(Capacity()) {}
    BinaryHeap Copy() const { return BinaryHeap(std::span(_data).first(_count)); }

    int Count() const { return _count; }
    int Capacity() const { return static_cast<int>(_data.size()); }
    /// Never below `Count`.
    void SetCapacity(int capacity) { _data.resize(std::max(capacity, _count)); }
    bool IsReadOnly() const { return false; }
    void Clear() { _count = 0; }

    /// The first slot, whether it is in use or not.
    T Peek() const { return _data.empty() ? T() : _data[0]; }
    bool Front(T& item) const {
        if (_count > 0) item = _data[0];
        return _count > 0;
    }

    void Add(const T& item) {
        if (_count == Capacity()) SetCapacity(std::max(2 * _count, DEFAULT_SIZE));
        size_t slot = _count++;
        for (; slot > 0 && item < _data[(slot - 1) / 2]; slot = (slot - 1) / 2) _data[slot] = _data[(slot - 1) / 2];
        _data[slot] = item;
        _sorted = false;
    }

    /// Takes the least element; `T()` from an empty heap.
    T Remove() {
        if (_count == 0) return T();
        const T least = _data[0];
        const T last = _data[--_count];
        _data[_count] = T();
        if (_count > 0) SiftDown(last);
        return least;
    }

    // These sort the heap, and match by order alone.

    bool Contains(const T& item) { return Find(item) != End(); }
    bool Remove(const T& item) {
        const auto found = Find(item);
        if (found == End()) return false;
        *std::move(found + 1, End(), found) = T();
        --_count;
        return true;
    }
    void CopyTo(std::span<T> array) {
        EnsureSort();
        std::copy_n(_data.begin(), std::min<size_t>(_count, array.size()), array.begin());
    }

private:
    auto End() { return _data.begin() + _count; }

    /// Sinks the gap at the root to a leaf, and lets `item` rise from there past all that is not less. It ends where a
    /// plain descent would, with fewer comparisons that the processor cannot predict.
    void SiftDown(const T item) {
        T* const data = _data.data();
        const size_t count = _count;
        size_t slot = 0;
        for (size_t child = 1; child < count; child = 2 * slot + 1) {
            if (child + 1 < count) child += !(data[child] < data[child + 1]);
            data[slot] = data[child];
            slot = child;
        }
        for (; slot > 0 && !(data[(slot - 1) / 2] < item); slot = (slot - 1) / 2) data[slot] = data[(slot - 1) / 2];
        data[slot] = item;
        _sorted = false;
    }

    void EnsureSort() {
        if (!_sorted) std::sort(_data.begin(), End());
        _sorted = true;
    }

    auto Find(const T& item) {
        EnsureSort();
        const auto found = std::lower_bound(_data.begin(), End(), item);
        return found != End() && !(item < *found) ? found : End();
    }

    std::vector<T> _data;
    int _count = 0;
    bool _sorted = false;
};

}  // namespace vyr::Navigation
