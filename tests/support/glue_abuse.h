#pragma once

#include "platform/lua/catalogue.h"
#include "support/lua.h"

namespace vyr {

/// Uses every member of a class with all manner of arguments, and gives how many of those uses were not refused.
/// What it shows is that none crashes. `instances` is Lua text for a list of further values to pass, as `self` too.
inline int AbuseGlue(lua::State& lua, const lua::ClassEntry& entry, std::string_view instances = "{}") {
    const auto loaded = RunLua(lua, "local values = " + std::string(instances) + R"(
        local cyclic = {}
        cyclic[1] = cyclic
        for _, value in ipairs({0/0, 1e300, -1, 0, "", "x", true, cyclic, function() end, io.stdout, Vector3(0/0),
                                Quaternion(0, 0, 0, 0)}) do
            values[#values + 1] = value
        end
        local function get(owner, name) return owner[name] end
        local function set(owner, name, value) owner[name] = value end
        return function(class, name, is_function, is_static, count)
            local accepted = 0
            local function try(...) accepted = accepted + (pcall(...) and 1 or 0) end
            -- One past the end passes nil.
            for i = 1, #values + 1 do
                for j = 1, #values + 1 do
                    local x, y = values[i], values[j]
                    if is_function then
                        try(class[name], unpack({x, y, x, y, x, y, x, y}, 1, count))
                        try(class[name], unpack({x, y, y, y, y, y, y, y}, 1, count))
                    elseif is_static or type(x) == "userdata" then
                        try(get, is_static and class or x, name)
                        try(set, is_static and class or x, name, y)
                    end
                end
            end
            return accepted
        end
    )");
    int accepted = 0;
    for (const lua::MemberEntry& member : entry.members) {
        using Kind = lua::MemberEntry::Kind;
        const bool is_function = member.kind == Kind::Function || member.kind == Kind::Constructor;
        accepted += loaded.at(0)
                        .AsFunction()
                        .Call<int>(lua.FindTable(entry.full_name), member.name, is_function, member.is_static,
                                   member.parameters.size() + !member.is_static)
                        .value_or(0);
    }
    return accepted;
}

}  // namespace vyr
