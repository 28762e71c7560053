#include "platform/lua/binding/class_registry.h"

#include <algorithm>

#include "platform/engine/object/class_info.h"
#include "platform/lua/binding/context.h"
#include "platform/lua/binding/metamethods.h"

namespace vyr::lua::detail {
namespace {

template <class Map, class Key>
typename Map::mapped_type Lookup(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

Overload::Overload(const Callable& callable, const NativeType* self) : callable(callable), self(self) {
    if (const Signature* signature = callable.signature) {
        parameters = std::span(signature->parameters, signature->count);
        if (callable.takes_self && !parameters.empty()) parameters = parameters.subspan(1);
        variadic = signature->variadic;
    }
}

Member* ClassRecord::FindOwn(std::string_view member) const {
    return Lookup(members_by_name, member);
}

ClassRecord& ClassRegistry::Add(lua_State* L, std::string_view prefix, std::string_view name, const NativeType* type) {
    ClassRecord& record = mRecords.emplace_back();
    record.context = &mContext;
    record.name = name;
    record.full_name = std::string(prefix).append(name);
    record.type = type;

    mByFullName[record.full_name] = &record;
    mByName.emplace(record.name, &record);
    mByKey[lua_topointer(L, -1)] = &record;
    if (type) mByKey.emplace(type, &record);
    if (const ClassInfo* engine_class = record.EngineClass()) mByKey.emplace(engine_class, &record);

    PushRegistered(L, ViewFor(L, &record, {.record = &record}).metatable);
    lua_setmetatable(L, -2);
    record.table = Register(L);
    Invalidate(L);
    return record;
}

ClassRecord* ClassRegistry::FindByFullName(std::string_view name) const {
    return Lookup(mByFullName, name);
}

ClassRecord* ClassRegistry::Find(std::string_view name) const {
    ClassRecord* record = FindByFullName(name);
    return record ? record : Lookup(mByName, name);
}

ClassRecord* ClassRegistry::FindByKey(const void* key) const {
    return Lookup(mByKey, key);
}

ClassRecord* ClassRegistry::FindByTable(lua_State* L, int index) const {
    return lua_istable(L, index) ? FindByKey(lua_topointer(L, index)) : nullptr;
}

ClassRecord* ClassRegistry::FindShared(const SharedObject& object) const {
    ClassRecord* best = nullptr;
    size_t best_depth = 0;
    for (const ClassRecord& record : mRecords) {
        if (!record.type || !record.type->is_instance || !record.type->is_instance(object)) continue;
        if (*record.type->id == typeid(object)) return Find(*record.type);
        if (const size_t depth = Lineage(record).size(); depth > best_depth) {
            best = Find(*record.type);
            best_depth = depth;
        }
    }
    return best;
}

ClassRecord* ClassRegistry::Resolve(View& view, const void* instance) {
    if (view.record) return view.record;
    NoteCacheUse(view);
    switch (view.kind) {
        case NativeType::Kind::Engine:
            for (const ClassInfo* type = view.engine_class; type && !view.record; type = type->Base()) {
                view.record = Find(*type);
            }
            break;
        case NativeType::Kind::Shared:
            if (instance) view.record = FindShared(*static_cast<const SharedObject*>(instance));
            break;
        case NativeType::Kind::Value: view.record = Find(*view.value_type); break;
    }
    return view.record;
}

std::vector<const ClassRecord*> ClassRegistry::Lineage(const ClassRecord& record) const {
    std::vector<const ClassRecord*> lineage;
    const auto add_with_named_bases = [&](const ClassRecord* next) {
        for (; next && std::ranges::find(lineage, next) == lineage.end(); next = Find(next->base)) {
            lineage.push_back(next);
        }
    };
    add_with_named_bases(&record);
    for (const ClassInfo* type = record.EngineClass(); type; type = type->Base()) add_with_named_bases(Find(*type));
    return lineage;
}

Member* ClassRegistry::FindMember(const ClassRecord& record, std::string_view name) const {
    for (const ClassRecord* owner : Lineage(record)) {
        if (Member* member = owner->FindOwn(name)) return member;
    }
    return nullptr;
}

View& ClassRegistry::ViewFor(lua_State* L, const void* key, const View& pattern) {
    View& view = mViews.try_emplace(key, pattern).first->second;
    if (view.metatable == LUA_NOREF) {
        view.context = &mContext;
        BuildMetatable(L, view);
    }
    return view;
}

void ClassRegistry::NoteCacheUse(View& view) {
    if (!std::exchange(view.cache_used, true)) mUsedViews.push_back(&view);
}

void ClassRegistry::Invalidate(lua_State* L) {
    for (View* view : mUsedViews) {
        view->cache_used = false;
        if (view->id) view->record = nullptr;
        PushRegistered(L, view->cache);
        for (lua_pushnil(L); lua_next(L, -2);) {
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, -4);
        }
        lua_pop(L, 1);
    }
    mUsedViews.clear();
}

}  // namespace vyr::lua::detail
