/*
 * Gives each property name a number, so that ids are compared without touching strings, and stores
 * values by id. The names live in one table shared by all ids, which only grows here. A
 * `PropertyTable` is a plain list searched from the front, with one entry to an id whatever the
 * type of its value.
 */
#include "platform/engine/render/material/property_table.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/base/immortal.h"

namespace vyr {
namespace {

struct PropertyNames {
    // An id's number is its position in `entries`. One blank entry takes 0, so new names count
    // from 1.
    struct Entry {
        std::string name;
        PropertyId placement;
    };

    std::deque<Entry> entries{1};  // A deque, so that the keys below stay where they are.
    std::unordered_map<std::string_view, uint32_t> indices{{"", 0}};
};

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& names = Immortal<PropertyNames>();
    if (const auto found = names.indices.find(name); found != names.indices.end()) {
        mIndex = found->second;
        return;
    }
    // The size before the push is the position that the new entry will have.
    mIndex = static_cast<uint32_t>(names.entries.size());
    names.entries.push_back({std::string(name)});
    // The key must view the stored string, since the caller's characters may not outlive the call.
    names.indices.emplace(names.entries.back().name, mIndex);
}

const std::string& PropertyId::Name() const {
    return Immortal<PropertyNames>().entries[mIndex].name;
}

PropertyId PropertyId::Placement() const {
    // Made on first use and then kept: "_MainTex" leads to "_MainTex_ST". Making it may append to
    // `entries`, but a deque's elements stay put, so the reference holds.
    PropertyId& placement = Immortal<PropertyNames>().entries[mIndex].placement;
    if (placement == PropertyId()) placement = Name() + "_ST";
    return placement;
}

// Adds an entry if there is none, so it is for setters only; `Find` leaves the table as it is.
PropertyTable::Entry& PropertyTable::Slot(PropertyId id) {
    const auto found = std::ranges::find(mEntries, id, &Entry::id);
    return found != mEntries.end() ? *found : mEntries.emplace_back(Entry{id});
}

template <class T>
const T* PropertyTable::Find(PropertyId id) const {
    const auto found = std::ranges::find(mEntries, id, &Entry::id);
    // Null for a missing entry, and also for one that holds another type.
    return found != mEntries.end() ? std::get_if<T>(&found->value) : nullptr;
}

void PropertyTable::SetVector(PropertyId id, Vector4 value) {
    Slot(id).value = value;
}

void PropertyTable::SetMatrix(PropertyId id, const Matrix4x4& value) {
    // `emplace` destroys the old matrix first, so the copy is needed in case `value` refers to the
    // one in this very slot.
    Slot(id).value.emplace<Matrix4x4>(Matrix4x4(value));
}

void PropertyTable::SetTexture(PropertyId id, Texture* value) {
    Slot(id).value = Ref<Texture>(value);
}

const Vector4* PropertyTable::FindVector(PropertyId id) const {
    return Find<Vector4>(id);
}

const Matrix4x4* PropertyTable::FindMatrix(PropertyId id) const {
    return Find<Matrix4x4>(id);
}

Texture* PropertyTable::FindTexture(PropertyId id) const {
    const auto* texture = Find<Ref<Texture>>(id);
    // Not set, set to null and set to another type all give null.
    return texture ? texture->Get() : nullptr;
}

}  // namespace vyr
