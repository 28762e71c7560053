#include "client/core/config/config_value.h"

#include "client/core/script/lua_script_mgr.h"
#include "platform/base/error.h"
#include "platform/base/number.h"

namespace vyr {

using Kind = lua::Value::Kind;

lua::Value ConfigEntry(std::string_view table, std::string_view key) {
    const lua::Table found = LuaScriptMgr::Instance().GetLuaTable(table);
    if (!found) throw Error("no table {0} for \"{1}\"", table, key);
    return found[key];
}

int32_t ConfigInt(const lua::Value& value) {
    if (const auto whole = RoundChecked(ConfigDouble(value))) return *whole;
    throw Error("{0} is not a 32-bit integer", value);
}

double ConfigDouble(const lua::Value& value) {
    switch (value.GetKind()) {
        case Kind::Nil:
        case Kind::Boolean: return value ? 1 : 0;
        case Kind::Number: return *value.As<double>();
        case Kind::String:
            if (const auto number = ParseDouble(value.ToString())) return *number;
            [[fallthrough]];
        default: throw Error("{0} is not a number", value);
    }
}

std::string ConfigText(const lua::Value& value) {
    const Kind kind = value.GetKind();
    if (kind != Kind::String && kind != Kind::Number && kind != Kind::Boolean) throw Error("{0} is no text", value);
    return value.ToString();
}

std::string ConfigStrictText(const lua::Value& value) {
    if (value.IsNil()) return "";
    if (value.GetKind() != Kind::String) throw Error("{0} is not a string", value);
    return value.ToString();
}

}  // namespace vyr
