/*
 * Implements the list that scripts edit in place. The entry points turn a script's position into
 * an index and then call a table of operations for the element type, so one set of functions
 * serves vectors of different types. Size must run before any operation touches the vector,
 * because it is what detects a destroyed owner.
 */
#include "platform/lua/list_proxy.h"

#include "platform/base/error.h"
#include "platform/lua/glue.h"

namespace vyr::lua {

void ListProxy::Declare(State& lua) {
    // The Args parameter of __len absorbs the extra argument that Lua passes to a length
    // metamethod.
    lua.Class<ListProxy>("List")
        .Property("Count", &ListProxy::Size)
        .Method("__len(...)", [](const ListProxy& list, Args) { return list.Size(); })
        .RawMethod("__get(index)", &Get)
        .RawMethod("__set(index, item)", &Set)
        .RawMethod("Add(item)", &Add)
        .RawMethod("Insert(index, item)", &Insert)
        .Method("RemoveAt(position)",
                [](const ListProxy& list, int position) {
                    const size_t at = ToIndex(position, list.Size());
                    list.mOperations->erase(list.mList, at, at + 1);
                })
        .Method("Clear", [](const ListProxy& list) { list.mOperations->erase(list.mList, 0, list.Size()); });
}

size_t ListProxy::Size() const {
    // An id of 0 means no engine object owns the list, so there is nothing to check.
    if (mOwnerId != 0 && !Object::IsAlive(mOwnerId)) throw Error("the owner of the list was destroyed");
    return mOperations->size(mList);
}

size_t ListProxy::ToIndex(int position, size_t end) {
    if (position < 1 || static_cast<size_t>(position) > end) throw Error("position {0} is out of range", position);
    return static_cast<size_t>(position) - 1;
}

int ListProxy::Get(lua_State* L) {
    const ListProxy& list = Read<ListProxy>(L, 1);
    const int position = Read<int>(L, 2);
    // Out of range yields no result instead of an error, so ipairs can stop at the end.
    if (position < 1 || static_cast<size_t>(position) > list.Size()) return 0;
    list.mOperations->push(list.mList, static_cast<size_t>(position) - 1, L);
    return 1;
}

int ListProxy::Set(lua_State* L) {
    const ListProxy& list = Read<ListProxy>(L, 1);
    // One past the end is allowed and appends: with 3 items, list[4] gives index 3, which equals
    // the size and selects insertion.
    const size_t at = ToIndex(Read<int>(L, 2), list.Size() + 1);
    list.mOperations->store(list.mList, at, at == list.Size(), L, 3);
    return 0;
}

int ListProxy::Add(lua_State* L) {
    const ListProxy& list = Read<ListProxy>(L, 1);
    list.mOperations->store(list.mList, list.Size(), true, L, 2);
    return 0;
}

int ListProxy::Insert(lua_State* L) {
    const ListProxy& list = Read<ListProxy>(L, 1);
    list.mOperations->store(list.mList, ToIndex(Read<int>(L, 2), list.Size() + 1), true, L, 3);
    return 0;
}

}  // namespace vyr::lua
