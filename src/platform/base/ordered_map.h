/*
 * Keeps the entries in a linked list, which gives the order, and a hash index from each key to its
 * list node. Both must always describe the same entries, so additions go through `try_emplace`,
 * and single removals through the `erase` that takes an iterator. List nodes do not move, so the
 * iterators in the index stay good while other entries come and go.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/error.h"

namespace vyr {

/// A hash map that is walked in the order of insertion. Look-up, insertion and removal take constant time, and leave
/// the iterators and references to other entries good. Assigning to a key that is present keeps its place.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) insert(entry);
    }
    // The index holds iterators into its own list, so a copy has to build a new index rather than
    // copy the other's.
    OrderedMap(const OrderedMap& other) {
        for (const value_type& entry : other) insert(entry);
    }
    // The source is left empty.
    OrderedMap(OrderedMap&& other) noexcept { swap(other); }
    // The argument is already a finished copy or a moved map, so a copy that throws leaves this
    // map untouched. The old entries go with `other`.
    OrderedMap& operator=(OrderedMap other) noexcept {
        swap(other);
        return *this;
    }
    // Order counts: the same entries inserted in another order are not equal.
    bool operator==(const OrderedMap& other) const { return mEntries == other.mEntries; }

    iterator begin() { return mEntries.begin(); }
    iterator end() { return mEntries.end(); }
    const_iterator begin() const { return mEntries.begin(); }
    const_iterator end() const { return mEntries.end(); }
    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }

    bool contains(const K& key) const { return mIndex.contains(key); }
    iterator find(const K& key) {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? end() : found->second;
    }
    const_iterator find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    /// Throws `Error` when the key is absent.
    V& at(const K& key) {
        const iterator found = find(key);
        if (found == end()) throw Error("The key is not in the map");
        return found->second;
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    // An absent key is added with a value-initialized `V`, such as 0 for an int.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        // When the key is present, `args` are not moved from; `insert_or_assign` relies on this.
        if (const iterator found = find(key); found != end()) return {found, false};
        const iterator added = mEntries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                                std::forward_as_tuple(std::forward<Args>(args)...));
        mIndex.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(const K& key, V value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(const value_type& entry) { return try_emplace(entry.first, entry.second); }
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        const auto result = try_emplace(key, std::move(value));
        // The first move was only a cast if the key was present, so `value` is still whole here.
        if (!result.second) result.first->second = std::move(value);
        return result;
    }

    // A removed value is destroyed only once the map is whole again, so its destructor may use the map.
    iterator erase(const_iterator entry) {
        // Erasing an empty range removes nothing but turns the const iterator into a mutable one.
        // `entry` must not be `end()`, and its successor is taken before the node leaves the list.
        const iterator next = std::next(mEntries.erase(entry, entry));
        std::list<value_type> removed;
        mIndex.erase(entry->first);
        // Moves the node without copying it; the entry lives until `removed` goes out of scope.
        removed.splice(removed.end(), mEntries, entry);
        return next;
    }
    size_t erase(const K& key) {
        const iterator found = find(key);
        if (found == end()) return 0;
        // `key` may refer to the entry's own key, so it must not be read after this.
        erase(found);
        return 1;
    }
    // The entries move to a temporary, which destroys them when this map is already empty.
    void clear() { OrderedMap().swap(*this); }
    // List iterators follow their nodes to the other map, so the two indexes stay right as long as
    // both members are swapped.
    void swap(OrderedMap& other) noexcept {
        mEntries.swap(other.mEntries);
        mIndex.swap(other.mIndex);
    }

    // Snapshots, for a walk during which callbacks may change the map.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const value_type& entry : mEntries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(size());
        for (const value_type& entry : mEntries) values.push_back(entry.second);
        return values;
    }

private:
    std::list<value_type> mEntries;
    // Holds its own copy of each key, so `K` must be copyable.
    std::unordered_map<K, iterator, Hash, Equal> mIndex;
};

}  // namespace vyr
