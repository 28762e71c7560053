// The conversions of the two types that nest to any depth: JSON and the engine's `Value`.

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/engine/object/value.h"
#include "platform/lua/glue.h"

namespace vyr::lua {
namespace {

/// Reads nested tables as a `Tree`, refusing those that are cyclic or that unfold to an absurd size.
template <class Tree, class List, class Record>
class TreeReader {
public:
    using LeafReader = Tree (*)(lua_State*, int index);

    // One reader serves one top-level value: `mNodes` is not reset, so a second `Read` from
    // outside would go on counting from the first tree.
    TreeReader(lua_State* state, LeafReader read_leaf) : L(state), mReadLeaf(read_leaf) {}

    // `index` has to be positive: the recursion pushes onto the stack, after which a negative one
    // would name another slot. `depth` is the number of tables around the value, 0 for the
    // outermost.
    Tree Read(int index, int depth = 0) {
        // Counts visits, not distinct tables. Forty levels that each hold the next one twice pass
        // the depth limit, yet unfold to 2^40 leaves; this count stops them.
        if (++mNodes > kMaxNodes) throw Error("the table is too large");
        switch (lua_type(L, index)) {
            case LUA_TNONE:
            case LUA_TNIL: return Tree();
            case LUA_TBOOLEAN: return Tree(Convert<bool>::Read(L, index));
            case LUA_TSTRING: return Tree(Convert<std::string>::Read(L, index));
            case LUA_TNUMBER:
                // Reading an integer truncates, so a number that is less than an exact fit is kept
                // as a double.
                return Convert<int64_t>::Check(L, index) == Fit::Exact ? Tree(Convert<int64_t>::Read(L, index))
                                                                       : Tree(lua_tonumber(L, index));
            case LUA_TTABLE: break;
            default: return mReadLeaf(L, index);
        }
        // A cycle has no end of its own and is caught here: tables at depths 0 to 63 are read, and
        // one inside 64 others is refused.
        if (depth == kMaxDepth) throw Error("the table is cyclic or nested too deeply");
        // Each level keeps up to three slots in use while its members are read, so a deep nest
        // would outgrow the stack that Lua grants a C function by default.
        luaL_checkstack(L, LUA_MINSTACK, "nested tables");
        return IsList(index) ? ReadList(index, depth + 1) : ReadRecord(index, depth + 1);
    }

private:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 1 << 20;

    // True when the keys are exactly 1..n. Keys are distinct, so n whole ones within 1..n leave no
    // gap. {10, 20} has length 2 and count 2; with x = 1 added, that key counts as 0, which is out
    // of range, and the table is a record. An empty table has 0 for both and is a list.
    bool IsList(int index) const {
        const auto length = static_cast<double>(lua_objlen(L, index));
        int count = 0;
        bool in_range = true;
        for (lua_pushnil(L); lua_next(L, index); lua_pop(L, 1), ++count) {
            // The type comes first because `lua_tonumber` would also take the string key "1" for a
            // number.
            const double key = lua_type(L, -2) == LUA_TNUMBER ? lua_tonumber(L, -2) : 0;
            in_range = in_range && key >= 1 && key <= length && key == std::floor(key);
        }
        return in_range && count == length;
    }

    // Popping each element once it is read keeps the stack level however long the list is.
    Tree ReadList(int index, int depth) {
        List list;
        for (int position = 1, length = static_cast<int>(lua_objlen(L, index)); position <= length; ++position) {
            lua_rawgeti(L, index, position);
            list.push_back(Read(lua_gettop(L), depth));
            lua_pop(L, 1);
        }
        return Tree(std::move(list));
    }

    Tree ReadRecord(int index, int depth) {
        std::vector<std::pair<std::string, Tree>> members;
        // The slots from here on are the key, its value, and a copy of the key. A nested table
        // works above them.
        const int key = lua_gettop(L) + 1;
        // Cutting back to the key drops the value and the copy, and leaves `lua_next` the key that
        // it continues from.
        for (lua_pushnil(L); lua_next(L, index); lua_settop(L, key)) {
            // Taking the text of a number key can turn it into a string in place, which would
            // confuse `lua_next`; hence the copy.
            lua_pushvalue(L, key);
            std::string name = lua::Read<std::string>(L, key + 2);
            members.emplace_back(std::move(name), Read(key + 1, depth));
        }
        // `lua_next` gives no fixed order. Sorting by name makes the result independent of it.
        std::ranges::sort(members, {}, &std::pair<std::string, Tree>::first);
        return Tree(Record(std::move_iterator(members.begin()), std::move_iterator(members.end())));
    }

    lua_State* L;
    LeafReader mReadLeaf;
    int mNodes = 0;
};

// Looks at the outermost value alone. A function inside a table passes here and is refused during
// the read.
Fit CheckData(lua_State* L, int index) {
    const int type = lua_type(L, index);
    return type == LUA_TFUNCTION || type == LUA_TTHREAD || lua_isuserdata(L, index) ? Fit::No : Fit::Exact;
}

// A loose fit counts too.
template <class T>
bool Is(lua_State* L, int index) {
    return Convert<T>::Check(L, index) != Fit::No;
}

// Tries the engine types in turn and gives nothing when none fits, which leaves the caller to
// refuse the value or treat it as plain data. Colours and rotations are flattened to four numbers,
// so a `Quaternion` is a `Vector4` of x, y, z, w from here on.
std::optional<vyr::Value> ToEngineLeaf(lua_State* L, int index) {
    if (Is<Object>(L, index)) return &Read<Object>(L, index);
    if (Is<Vector2>(L, index)) return Read<Vector2>(L, index);
    if (Is<Vector3>(L, index)) return Read<Vector3>(L, index);
    if (Is<Vector4>(L, index)) return Read<Vector4>(L, index);
    if (Is<Color>(L, index)) {
        const Color color = Read<Color>(L, index);
        return Vector4(color.r, color.g, color.b, color.a);
    }
    if (Is<Quaternion>(L, index)) {
        const Quaternion rotation = Read<Quaternion>(L, index);
        return Vector4(rotation.x, rotation.y, rotation.z, rotation.w);
    }
    return std::nullopt;
}

}  // namespace

std::string Convert<Json>::Name(lua_State*) {
    return "data";
}

Fit Convert<Json>::Check(lua_State* L, int index) {
    return CheckData(L, index);
}

Json Convert<Json>::Read(lua_State* L, int index) {
    // JSON has no form for any leaf that reaches this, so it throws. The return type is spelt out
    // to match `LeafReader`, as nothing is returned to deduce it from.
    const auto refuse = [](lua_State* L, int leaf) -> Json { detail::ThrowMismatch(L, leaf, &Name); };
    return TreeReader<Json, Json::array_t, Json::object_t>(L, refuse).Read(index);
}

void Convert<Json>::Push(lua_State* L, const Json& json) {
    if (json.is_boolean()) return lua::Push(L, json.get<bool>());
    // Integers go through double as well, so those beyond 2^53 may be rounded.
    if (json.is_number()) return lua::Push(L, json.get<double>());
    if (json.is_string()) return lua::Push(L, json.get_ref<const std::string&>());
    if (json.is_array()) return lua::Push(L, json.get_ref<const Json::array_t&>());
    if (json.is_object()) return lua::Push(L, json.get_ref<const Json::object_t&>());
    // Null ends up here.
    PushNil(L);
}

std::string Convert<vyr::Value>::Name(lua_State*) {
    return "value";
}

Fit Convert<vyr::Value>::Check(lua_State* L, int index) {
    // The engine types are tried first, since `CheckData` refuses userdata of any kind.
    return ToEngineLeaf(L, index) ? Fit::Exact : CheckData(L, index);
}

vyr::Value Convert<vyr::Value>::Read(lua_State* L, int index) {
    const auto read_leaf = [](lua_State* L, int leaf) {
        if (auto value = ToEngineLeaf(L, leaf)) return *value;
        detail::ThrowMismatch(L, leaf, &Name);
    };
    return TreeReader<vyr::Value, vyr::Value::List, vyr::Value::Record>(L, read_leaf).Read(index);
}

void Convert<vyr::Value>::Push(lua_State* L, const vyr::Value& value) {
    using Kind = vyr::Value::Kind;
    switch (value.GetKind()) {
        case Kind::Nil: return PushNil(L);
        case Kind::Bool: return lua::Push(L, value.AsBool());
        case Kind::Integer:
        case Kind::Number: return lua::Push(L, value.AsNumber());
        case Kind::Text: return lua::Push(L, value.AsText());
        case Kind::Vector: return lua::Push(L, value.AsVector());
        case Kind::Object: return lua::Push(L, value.AsObject());
        case Kind::List: return lua::Push(L, value.AsList());
        case Kind::Record:
            // The name goes on the stack before its member, as key and value for `StorePair`. A
            // nested record comes back through this same function.
            detail::PushTable(L);
            for (const auto& [name, member] : value.AsRecord()) {
                lua::Push(L, name);
                Push(L, member);
                detail::StorePair(L);
            }
    }
}

}  // namespace vyr::lua
