#pragma once

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/immortal.h"
#include "platform/base/math.h"
#include "platform/engine/frame/time.h"

namespace vyr {

/// A growable list whose buffers can come from a pool, one for each element type. Main thread only.
template <class T>
class BetterList {
public:
    struct BufferInfo {
        std::unique_ptr<T[]> buff;
        int size = 0;
        /// The real time at which it became idle.
        float tm = 0;
    };
    struct BufferPair {
        /// Oldest first.
        std::vector<BufferInfo> emptyList;
    };

    /// May be switched at any time; a list follows it at its next growth.
    static inline bool UsePool = false;
    /// Seconds after which an idle buffer may be dropped.
    static inline float timeOut = 30;

    /// The idle buffers by length.
    static std::map<int, BufferPair>& sPool() { return Immortal<std::map<int, BufferPair>>(); }
    static int GetMinSize(int s) { return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(s, 2)))); }

    /// A reused buffer holds stale items.
    static BufferInfo GetBufferFromPool(int length) {
        auto& idle = sPool()[length].emptyList;
        if (idle.empty()) return {std::make_unique<T[]>(length), length};
        BufferInfo info = std::move(idle.front());
        idle.erase(idle.begin());
        return info;
    }
    static void Push(BufferInfo info) {
        if (!info.buff) return;
        info.tm = Time::RealTime();
        auto& idle = sPool()[info.size].emptyList;
        idle.push_back(std::move(info));
    }
    /// Drops at most one timed-out buffer of each length.
    static void Update() {
        const float now = Time::RealTime();
        for (auto& [length, pair] : sPool()) {
            auto& idle = pair.emptyList;
            if (!idle.empty() && now - idle.front().tm > timeOut) idle.erase(idle.begin());
        }
    }

    BetterList() = default;
    BetterList(const BetterList& other) {
        if (other.mSize > 0) Reallocate(other.mSize);
        mSize = other.mSize;
        std::copy(other.begin(), other.end(), begin());
    }
    BetterList(BetterList&& other) noexcept
        : mInfo(std::exchange(other.mInfo, {})), mSize(std::exchange(other.mSize, 0)) {}
    BetterList& operator=(BetterList other) noexcept {
        std::swap(mInfo, other.mInfo), std::swap(mSize, other.mSize);
        return *this;
    }

    int size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    /// The length of the buffer.
    int Capacity() const { return mInfo.size; }
    T* begin() { return mInfo.buff.get(); }
    T* end() { return begin() + mSize; }
    const T* begin() const { return mInfo.buff.get(); }
    const T* end() const { return begin() + mSize; }
    T& operator[](int index) { return begin()[index]; }
    const T& operator[](int index) const { return begin()[index]; }
    std::span<const T> Items() const { return {begin(), end()}; }

    void Add(T item) {
        if (mSize == Capacity()) AllocateMore();
        begin()[mSize++] = std::move(item);
    }
    /// Only lists of vectors take coordinates; the others throw `Error`.
    void Add(float x, float y) {
        if constexpr (std::same_as<T, Vector2>) {
            Add(T(x, y));
        } else {
            Add(x, y, 0);
        }
    }
    void Add([[maybe_unused]] float x, [[maybe_unused]] float y, [[maybe_unused]] float z) {
        if constexpr (std::same_as<T, Vector3>) {
            Add(T(x, y, z));
        } else {
            throw Error("function not inherit");
        }
    }
    /// Lengthens the list by `count` items, which the caller must write, and returns the first of them.
    T* Extend(int count) {
        if (mSize + count > Capacity()) AllocateMoreWithSize(mSize + count);
        return begin() + std::exchange(mSize, mSize + count);
    }
    void AddRange(const BetterList& other) {
        const int count = other.mSize;
        T* to = Extend(count);
        std::copy_n(other.begin(), count, to);
    }
    /// Replaces the content with the items of `other`, transformed and flattened to z = 0.
    void AddRangeWithMatrix(const BetterList& other, const Matrix4x4& m) requires std::same_as<T, Vector3> {
        mSize = 0;
        T* to = Extend(other.mSize);
        const Vector2 x = m[0], y = m[1], z = m[2], origin = m[3];
        for (const T& v : other) *to++ = {x * v.x + y * v.y + z * v.z + origin, 0};
    }
    /// An index outside the list appends.
    void Insert(int index, T item) {
        Add(std::move(item));
        if (index >= 0 && index < mSize) std::rotate(begin() + index, end() - 1, end());
    }

    /// -1 when it is not there.
    int IndexOf(const T& item) const {
        const T* found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }
    /// Ignores an index outside the list.
    void RemoveAt(int index) {
        if (index < 0 || index >= mSize) return;
        std::move(begin() + index + 1, end(), begin() + index);
        Pop();
    }
    /// An empty list gives `T{}`.
    T Pop() { return empty() ? T{} : std::exchange(begin()[--mSize], T{}); }
    template <class Less>
    void Sort(Less less) {
        std::stable_sort(begin(), end(), less);
    }

    void AllocateMore() { Reallocate(std::max(2 * Capacity(), kFirstLength)); }
    void AllocateMoreWithSize(int count) {
        int length = UsePool ? GetMinSize(count) : std::max(Capacity(), kFirstLength);
        while (!UsePool && length <= count) length *= 2;
        if (length > Capacity()) Reallocate(length);
    }
    /// Shrinks the buffer to the content.
    void Trim() {
        if (empty()) return Release();
        if (mSize < Capacity()) Reallocate(mSize);
    }
    std::span<const T> ToArray() {
        Trim();
        return Items();
    }
    /// Keeps the buffer.
    void Clear() {
        if constexpr (!std::is_trivially_destructible_v<T>) std::fill(begin(), end(), T{});
        mSize = 0;
    }
    /// Empties the list and gives its buffer up.
    void Release() {
        Clear();
        GiveUp(std::exchange(mInfo, {}));
    }
    /// `Release` for a pooled type; nothing for the others.
    void Destroy() {
        if (UsePool) Release();
    }

private:
    static constexpr int kFirstLength = 32;

    static void GiveUp(BufferInfo info) {
        if (UsePool) Push(std::move(info));
    }
    void Reallocate(int length) {
        BufferInfo next = UsePool ? GetBufferFromPool(length) : BufferInfo{std::make_unique<T[]>(length), length};
        std::move(begin(), end(), next.buff.get());
        GiveUp(std::exchange(mInfo, std::move(next)));
    }

    BufferInfo mInfo;
    int mSize = 0;
};

using BetterListVector3 = BetterList<Vector3>;
using BetterListVector2 = BetterList<Vector2>;
using BetterListColor32 = BetterList<Color32>;

}  // namespace vyr
