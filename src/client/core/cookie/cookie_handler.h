#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/lua/reference.h"

namespace vyr::CookieManagerSpace {

/// Keeps entries of the global table `Cookies` in files, one to a cookie.
///
/// Names count in lower case and may not lead out of their folder. An empty folder stands for the default one.
/// Failures are logged, never thrown.
class CookieHandler {
public:
    /// Makes `Cookies` a new, empty table.
    explicit CookieHandler(lua::State& lua);

    /// Reads the cookie, or else starts it empty.
    void CreateCookie(std::string_view name, std::string_view folder);
    /// A file with bad content is deleted.
    bool ReadCookie(std::string_view name, std::string_view folder);
    /// Saves the table at a dotted path below `Cookies`; the empty path is "common". Whatever happens, the file holds
    /// either the old cookie or the new one.
    bool WriteCookie(std::string_view name, std::string_view table_path, std::string_view folder);
    /// Saves each entry under its own key.
    void WriteCookieAll(std::string_view folder);

    const std::string& GetCookiePath() const { return m_cookie_path; }

private:
    lua::Table Cookies() const;
    std::optional<std::string> FileOf(std::string_view name, std::string_view folder) const;
    void RunCookieText(const std::string& text, const std::string& name);
    bool WriteTable(std::string_view name, std::span<const lua::Value> path, std::string_view folder);

    lua::State& mLua;
    std::string m_cookie_path;
};

}  // namespace vyr::CookieManagerSpace
