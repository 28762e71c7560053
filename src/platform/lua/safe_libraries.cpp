#include "platform/lua/safe_libraries.h"

#include <algorithm>
#include <cmath>

#include "platform/lua/binding/context.h"

namespace vyr::lua::detail {
namespace {

// Holds nothing that a script must not have, since the debug library shows the upvalues of Lua functions.
constexpr std::string_view kScriptPart = R"lua(
local assert, error, pcall, type, loadstring = assert, error, pcall, type, loadstring
local open, concat, package = io.open, table.concat, package

debug.getregistry, debug.debug, package.loadlib, package.cpath = nil, nil, nil, ""

function load(read, name)
    local pieces = {}
    repeat
        local ok, piece = pcall(read)
        if not ok then return nil, piece end
        if piece ~= nil and type(piece) ~= "string" then return nil, "reader function must return a string" end
        pieces[#pieces + 1] = piece
    until piece == nil or piece == ""
    return loadstring(concat(pieces), name or "=(load)")
end

local function load_file(path)
    local file, problem = open(path, "rb")
    if not file then return nil, "cannot open " .. problem end
    local text = file:read("*a")
    file:close()
    if not text then return nil, "cannot read " .. path end
    return loadstring((text:gsub("^#[^\n]*", "")), "@" .. path)
end
loadfile = load_file
function dofile(path) return assert(load_file(path))() end

local function search_path(name)
    local tried = ""
    for template in package.path:gmatch("[^;]+") do
        local path = template:gsub("%?", function() return (name:gsub("%.", "/")) end)
        local chunk, problem = load_file(path)
        if chunk then return chunk end
        if not problem:find("^cannot open ") then
            error(("error loading module '%s' from file '%s':\n\t%s"):format(name, path, problem), 0)
        end
        tried = tried .. "\n\tno file '" .. path .. "'"
    end
    return tried
end
package.loaders = {package.loaders[1], search_path}

-- Scripts may add methods to files, but no finaliser.
local file, methods = getmetatable(io.stdout), {}
for name, method in pairs(file) do methods[name] = method end
methods.__index, file.__index, file.__metatable = methods, methods, methods
)lua";

/// In the guard's own frame, so that stack levels keep their meaning and no hook sees the original.
int RunOriginal(lua_State* L) {
    return lua_tocfunction(L, lua_upvalueindex(1))(L);
}

int LoadText(lua_State* L) {
    if (*luaL_checkstring(L, 1) != LUA_SIGNATURE[0]) return RunOriginal(L);
    lua_pushnil(L);
    lua_pushliteral(L, "bytecode is not allowed");
    return 2;
}

/// Native code trusts the metatables and environments that it gave its functions and userdata.
int UnlessNative(lua_State* L) {
    luaL_argcheck(L, !lua_isuserdata(L, 1) && !lua_iscfunction(L, 1), 1, "native values cannot be inspected");
    return RunOriginal(L);
}

/// The debug functions take an optional thread before their own arguments.
int FirstOwnArgument(lua_State* L) {
    return lua_isthread(L, 1) ? 2 : 1;
}

/// Only variables with names: native frames and the interpreter's temporaries have none.
int ForNamedLocal(lua_State* L) {
    const int first = FirstOwnArgument(L);
    lua_State* thread = first == 1 ? L : lua_tothread(L, 1);
    lua_Debug frame;
    luaL_argcheck(L, lua_getstack(thread, luaL_checkint(L, first), &frame), first, "level out of range");
    if (!lua_checkstack(thread, 1)) return luaL_error(L, "stack overflow");
    const char* name = lua_getlocal(thread, &frame, luaL_checkint(L, first + 1));
    if (name) lua_pop(thread, 1);
    if (name && std::string_view(name) != "(*temporary)") return RunOriginal(L);
    lua_pushnil(L);
    return 1;
}

/// A leading '>' makes Lua take whatever is on top of the stack for a function.
int GetInfo(lua_State* L) {
    const int options = FirstOwnArgument(L) + 1;
    luaL_argcheck(L, *luaL_optstring(L, options, "") != '>', options, "invalid option");
    return RunOriginal(L);
}

/// The matcher recurses once for each quantifier of the pattern, without a limit of its own.
int WithShallowPattern(lua_State* L) {
    constexpr size_t kMaxQuantifiers = 5000;
    if (lua_type(L, 2) == LUA_TSTRING && lua_objlen(L, 2) > kMaxQuantifiers) {
        const auto is_quantifier = [](char c) { return c == '?' || c == '*' || c == '+' || c == '-'; };
        const size_t count = std::ranges::count_if(Convert<std::string_view>::Read(L, 2), is_quantifier);
        luaL_argcheck(L, count <= kMaxQuantifiers, 2, "pattern too complex");
    }
    return RunOriginal(L);
}

int Find(lua_State* L) {
    const bool is_plain = lua_toboolean(L, 4);
    return is_plain ? RunOriginal(L) : WithShallowPattern(L);
}

/// `unpack` as Lua's own, which counts its results in an `int`: a wide range overflows that count, and the results are
/// then pushed past the stack's end.
int Unpack(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    const lua_Number first = std::trunc(luaL_optnumber(L, 2, 1));
    const lua_Number last = lua_isnoneornil(L, 3) ? luaL_getn(L, 1) : std::trunc(luaL_checknumber(L, 3));
    if (!(first <= last)) return 0;
    const lua_Number count = last - first + 1;
    if (count > LUAI_MAXCSTACK || !lua_checkstack(L, static_cast<int>(count))) {
        return luaL_error(L, "too many results to unpack");
    }
    for (int i = 0; i < static_cast<int>(count); ++i) {
        lua_pushnumber(L, first + i);
        lua_rawget(L, 1);
    }
    return static_cast<int>(count);
}

/// Whether the collector has interrupted a script, or was asked for by one.
bool InterruptsScript(lua_State* L, int collectgarbage) {
    lua_Debug frame;
    if (!lua_getstack(L, 1, &frame)) return false;
    lua_getinfo(L, "f", &frame);
    const bool is_script = !lua_iscfunction(L, -1) || lua_rawequal(L, -1, collectgarbage);
    lua_pop(L, 1);
    return is_script;
}

/// Its upvalues are the script's finaliser and `collectgarbage`.
int Finalise(lua_State* L) {
    lua_settop(L, 1);
    lua_pushvalue(L, lua_upvalueindex(1));
    if (InterruptsScript(L, lua_upvalueindex(2))) {
        lua_insert(L, 1);
        lua_call(L, 1, 0);
    } else {
        const auto run = [finaliser = Function(L, 2), proxy = Value(L, 1)](void*) { finaliser(proxy); };
        Context::Of(L).collected.emplace_back(nullptr, run);
    }
    return 0;
}

// A script reaches a proxy's metatable through an empty table with these two metamethods. Their upvalues are the
// real metatable and `collectgarbage`.

int ReadProxyMetatable(lua_State* L) {
    lua_settop(L, 2);
    lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

int WriteProxyMetatable(lua_State* L) {
    lua_settop(L, 3);
    const std::string_view key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "";
    if (key == "__metatable" && lua_isnil(L, 3)) return 0;
    if (key == "__gc" && !lua_isnil(L, 3)) {
        lua_pushvalue(L, lua_upvalueindex(2));
        lua_pushcclosure(L, Finalise, 2);
    }
    lua_rawset(L, lua_upvalueindex(1));
    return 0;
}

void PushProxyMetatable(lua_State* L, int collectgarbage) {
    lua_newtable(L);
    const int real = lua_gettop(L);
    lua_newtable(L);
    lua_newtable(L);
    const auto set = [&](const char* name, lua_CFunction function) {
        lua_pushvalue(L, real);
        lua_pushvalue(L, collectgarbage);
        lua_pushcclosure(L, function, 2);
        lua_setfield(L, -2, name);
    };
    set("__index", ReadProxyMetatable);
    set("__newindex", WriteProxyMetatable);
    lua_setmetatable(L, -2);
    lua_setfield(L, real, "__metatable");
}

/// Its upvalue is `collectgarbage`. Proxies are the only userdata without a size.
int NewProxy(lua_State* L) {
    lua_settop(L, 1);
    lua_newuserdata(L, 0);
    if (!lua_toboolean(L, 1)) return 1;
    if (lua_isboolean(L, 1)) {
        PushProxyMetatable(L, lua_upvalueindex(1));
    } else {
        const bool is_proxy = lua_type(L, 1) == LUA_TUSERDATA && lua_objlen(L, 1) == 0 && lua_getmetatable(L, 1);
        luaL_argcheck(L, is_proxy, 1, "boolean or proxy expected");
    }
    lua_setmetatable(L, 2);
    return 1;
}

void Guard(lua_State* L, int library, const char* name, lua_CFunction guard) {
    lua_getfield(L, library, name);
    lua_pushcclosure(L, guard, 1);
    lua_setfield(L, library, name);
}

}  // namespace

void MakeLibrariesSafe(lua_State* L) {
    Guard(L, LUA_GLOBALSINDEX, "loadstring", LoadText);
    lua_register(L, "unpack", Unpack);
    lua_getglobal(L, "collectgarbage");
    lua_pushcclosure(L, NewProxy, 1);
    lua_setglobal(L, "newproxy");

    lua_getglobal(L, LUA_STRLIBNAME);
    const int string = lua_gettop(L);
    for (const char* name : {"match", "gmatch", "gfind", "gsub"}) Guard(L, string, name, WithShallowPattern);
    Guard(L, string, "find", Find);

    lua_getglobal(L, LUA_DBLIBNAME);
    const int debug = lua_gettop(L);
    for (const char* name : {"getmetatable", "setmetatable", "getfenv", "setfenv"}) Guard(L, debug, name, UnlessNative);
    for (const char* name : {"getlocal", "setlocal"}) Guard(L, debug, name, ForNamedLocal);
    Guard(L, debug, "getinfo", GetInfo);

    if (luaL_loadbuffer(L, kScriptPart.data(), kScriptPart.size(), "=libraries") != 0) lua_error(L);
    lua_call(L, 0, 0);
}

}  // namespace vyr::lua::detail
