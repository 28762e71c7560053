#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vyr {

/// Cuts the update server's configuration reply into its sections.
class HTTPParser {
public:
    using HTTPParserCallback = std::function<void(const std::string& state_str, const std::string& json_str)>;

    static constexpr std::string_view kJsonStart = "halvren_json_start:";
    static constexpr std::string_view kJsonEnd = "halvren_json_end";
    static constexpr std::string_view kLuaStart = "halvren_lua_start:";
    static constexpr std::string_view kLuaEnd = "halvren_lua_end";

    // The text between the first start marker and the first end marker, as sent.
    // Throws `Error` when either is missing or the end comes first.
    static std::string ParseKorvaneJson(std::string_view data);
    static std::string ParseKorvaneLua(std::string_view data);

    /// Reports the state and the value of "state&name=value". Without "&" the state is the first 7 characters.
    static void ParseToJson(std::string_view response, const HTTPParserCallback& callback);
};

}  // namespace vyr
