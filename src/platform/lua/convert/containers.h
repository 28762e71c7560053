#pragma once

#include "platform/lua/convert/objects.h"

// Lists and maps are copied to and from ordinary tables, without metamethods. Nil stands for an empty one.

namespace vyr::lua {
namespace detail {

template <class T>
concept Container = !HasIdentity<T> && requires(const T& container) {
    container.begin() != container.end();
}
&&!requires {
    typename T::json_pointer;
};

template <class T>
concept MapLike = Container<T> && requires {
    typename T::mapped_type;
};
template <class T>
concept ListLike = Container<T> && !MapLike<T> && requires {
    typename T::value_type;
};

Fit CheckList(lua_State* L, int index, Checker item);
Fit CheckMap(lua_State* L, int index, Checker key, Checker item);
/// Calls `add` with the stack index of each item.
void ReadList(lua_State* L, int index, void* list, void (*add)(lua_State*, int item, void* list));
/// Calls `add` with the stack index of each key. The item lies above it.
void ReadMap(lua_State* L, int index, void* map, void (*add)(lua_State*, int key, void* map));

void PushTable(lua_State* L);
// Each pops what it stores into the table below.
void StoreItem(lua_State* L, int position);
void StorePair(lua_State* L);

}  // namespace detail

/// Any range can be pushed; those that can grow can be read too.
template <detail::ListLike T>
struct Convert<T> {
    using Item = typename T::value_type;

    static std::string Name(lua_State* L) { return '{' + Convert<Item>::Name(L) + '}'; }
    static Fit Check(lua_State* L, int index) { return detail::CheckList(L, index, &Convert<Item>::Check); }
    static T Read(lua_State* L, int index) {
        T list;
        detail::ReadList(L, index, &list, [](lua_State* L, int item, void* target) {
            T& list = *static_cast<T*>(target);
            list.insert(list.end(), lua::Read<Item>(L, item));
        });
        return list;
    }
    static void Push(lua_State* L, const T& list) {
        detail::PushTable(L);
        int position = 0;
        for (const auto& item : list) {
            Convert<Item>::Push(L, item);
            detail::StoreItem(L, ++position);
        }
    }
};

template <detail::MapLike T>
struct Convert<T> {
    using Key = typename T::key_type;
    using Item = typename T::mapped_type;

    static std::string Name(lua_State* L) { return '{' + Convert<Key>::Name(L) + ": " + Convert<Item>::Name(L) + '}'; }
    static Fit Check(lua_State* L, int index) {
        return detail::CheckMap(L, index, &Convert<Key>::Check, &Convert<Item>::Check);
    }
    static T Read(lua_State* L, int index) {
        T map;
        detail::ReadMap(L, index, &map, [](lua_State* L, int key, void* target) {
            (*static_cast<T*>(target))[lua::Read<Key>(L, key)] = lua::Read<Item>(L, key + 1);
        });
        return map;
    }
    static void Push(lua_State* L, const T& map) {
        detail::PushTable(L);
        for (const auto& [key, item] : map) {
            Convert<Key>::Push(L, key);
            Convert<Item>::Push(L, item);
            detail::StorePair(L);
        }
    }
};

}  // namespace vyr::lua
