#pragma once

#include "client/core/cookie/cookie_handler.h"
#include "client/core/script/lua_script_mgr.h"
#include "foundation/common/singleton.h"

namespace vyr::CookieManagerSpace {

/// The scripts' way to their cookies. `Cookies` exists from its first use on; nothing is saved unless they ask.
class CookieManager : public Singleton<CookieManager> {
public:
    /// Left out or empty, it is the default one.
    using Folder = std::optional<std::string_view>;

    /// The same manager for the whole process, even after `DestroyInstance`.
    static CookieManager& sharedCookieManager() {
        auto& s_cookie_manager = Immortal<std::shared_ptr<CookieManager>>();
        if (!s_cookie_manager) s_cookie_manager = Share(&Instance());
        return *s_cookie_manager;
    }

    /// Always true.
    bool CreateCookie(std::string_view name, Folder folder) {
        m_cookie_handler.CreateCookie(name, folder.value_or(""));
        return true;
    }
    void WriteAllCookie(Folder folder) { m_cookie_handler.WriteCookieAll(folder.value_or("")); }
    void WriteSingleCookie(std::string_view name, std::string_view table_path, Folder folder) {
        m_cookie_handler.WriteCookie(name, table_path, folder.value_or(""));
    }
    const std::string& GetCookiePath() const { return m_cookie_handler.GetCookiePath(); }

    /// The Lua state's handle, as a number for scripts to read and write. The store itself never uses it.
    static inline uint64_t m_state = 0;

private:
    CookieHandler m_cookie_handler{LuaScriptMgr::Instance().State()};
};

}  // namespace vyr::CookieManagerSpace
