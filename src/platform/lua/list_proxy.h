#pragma once

#include "platform/lua/state.h"

namespace vyr::lua {

/// A list that scripts change in place, where any other would reach them as a copy:
///
///     .Property("points", [](Path& path) { return lua::ListProxy(path, path.points); })
///
/// Scripts see a `List`, counted from 1: `#list`, `list[i]`, `list[i] = item`, `Add`, `Insert`, `RemoveAt`, `Clear`.
class ListProxy {
public:
    /// `list` lives as long as `owner`. A shared owner is kept alive; the list of an engine object dies with it.
    template <detail::HasIdentity Owner, class T>
    ListProxy(Owner& owner, std::vector<T>& list) : ListProxy(list) {
        if constexpr (detail::EngineClass<Owner>) {
            mOwnerId = owner.Id();
        } else {
            mOwner = owner.shared_from_this();
        }
    }
    /// For a list that lives as long as the process.
    template <class T>
    explicit ListProxy(std::vector<T>& list) : mList(&list), mOperations(&Of<T>::kOperations) {}

    /// Declares the global `List`. Every state does so as it starts.
    static void Declare(State& lua);

private:
    struct Operations {
        size_t (*size)(void* list);
        void (*push)(void* list, size_t at, lua_State*);
        /// Puts the value at a stack index in place of the item at `at` or before it.
        void (*store)(void* list, size_t at, bool insert, lua_State*, int index);
        void (*erase)(void* list, size_t from, size_t to);
    };

    template <class T>
    struct Of {
        static std::vector<T>& List(void* list) { return *static_cast<std::vector<T>*>(list); }
        static constexpr Operations kOperations{
            [](void* list) { return List(list).size(); },
            [](void* list, size_t at, lua_State* L) { Push(L, T(List(list)[at])); },
            [](void* list, size_t at, bool insert, lua_State* L, int index) {
                T item = Read<T>(L, index);
                // Checked again, since reading can run a script's finaliser.
                if (at + !insert > List(list).size()) return;
                insert ? void(List(list).insert(List(list).begin() + at, std::move(item)))
                       : void(List(list)[at] = std::move(item));
            },
            [](void* list, size_t from, size_t to) {
                List(list).erase(List(list).begin() + from, List(list).begin() + to);
            }};
    };

    /// Throws `Error` once the owner is destroyed.
    size_t Size() const;
    /// From a script's position to an index below `end`. Throws `Error` when it is out of range.
    static size_t ToIndex(int position, size_t end);

    static int Get(lua_State* L);
    static int Set(lua_State* L);
    static int Add(lua_State* L);
    static int Insert(lua_State* L);

    void* mList;
    const Operations* mOperations;
    std::shared_ptr<SharedObject> mOwner;
    ObjectId mOwnerId = 0;
};

}  // namespace vyr::lua
