#include "client/core/cookie/cookie_text.h"

#include <cmath>

#include "client/core/cookie/cookie_file.h"
#include "foundation/log/ylog.h"

namespace vyr::CookieManagerSpace {
namespace {

using Kind = lua::Value::Kind;

/// The guard misses a cycle that is closed through an existing key, so the writer bounds its own depth.
constexpr int kMaxDepth = 100;

std::string NumberLiteral(double number) {
    if (std::isnan(number)) return "(0/0)";
    if (std::isinf(number)) return number > 0 ? "(1/0)" : "(-1/0)";
    // Lua would take the sign of a "-0" for every zero of the chunk.
    return number == 0 ? "0" : Format("{0}", number);
}

std::string StringLiteral(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\': literal += "\\\\"; break;
            case '"': literal += "\\\""; break;
            case '\r': literal += "\\r"; break;
            case '\n': literal += "\\n"; break;
            default: literal += c;
        }
    }
    return literal + '"';
}

/// Nothing unless the value is a number, a string or a boolean.
std::optional<std::string> Literal(const lua::Value& value) {
    switch (value.GetKind()) {
        case Kind::Number: return NumberLiteral(*value.As<double>());
        case Kind::String: return StringLiteral(value.ToString());
        case Kind::Boolean: return value ? "true" : "false";
        default: return std::nullopt;
    }
}

/// Appends the line that makes the table `place` when it is missing.
void WriteTableLine(std::string& text, const std::string& place) {
    text += Format("{0} = {0} or {{}}\n", place);
}

bool WriteEntries(std::string& text, const std::string& place, const lua::Table& table, int depth) {
    for (const auto& [key, value] : table.Pairs()) {
        if (depth > kMaxDepth || text.size() > Define::kMaxTextLength) {
            YLog::Log("Table Has Cycle!");
            return false;
        }
        const auto key_text = Literal(key);
        if (!key_text) {
            YLog::LuaLog(LL_ERROR, " push cookie filed;  Need Basic Type Here!");
            return false;
        }
        const std::string entry = place + '[' + *key_text + ']';
        if (const auto value_text = Literal(value)) {
            text += entry + " = " + *value_text + '\n';
        } else if (const lua::Table nested = value.AsTable()) {
            WriteTableLine(text, entry);
            if (!WriteEntries(text, entry, nested, depth + 1)) return false;
        } else {
            YLog::Log("This Type Cannot Write to Cookies!Need[Table, Number, String]!");
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> WriteCookieText(const lua::Table& cookies, std::span<const lua::Value> path) {
    std::string text;
    std::string place = Define::COOKIE_VAR;
    WriteTableLine(text, place);

    lua::Table table = cookies;
    for (const lua::Value& key : path) {
        if (!table) return std::nullopt;
        place += '[' + Literal(key).value() + ']';
        WriteTableLine(text, place);
        table = table[key].AsTable();
    }
    if (!table) {
        YLog::Log("Need Table Here!");
        return std::nullopt;
    }
    if (!WriteEntries(text, place, table, 0)) return std::nullopt;
    return text;
}

}  // namespace vyr::CookieManagerSpace
