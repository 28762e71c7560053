/*
 * Registers the cookie manager and its singleton base with Lua, and publishes the address of the
 * Lua state to scripts as a number.
 */
#include "client/core/cookie/cookie_manager.h"
#include "client/core/glue/glue.h"
#include "foundation/glue/singleton_glue.h"
#include "platform/lua/glue.h"

namespace vyr {

using CookieManagerSpace::CookieManager;

void CookieManagerSpace_CookieManagerWrap(lua::State& lua) {
    // A static member, so wrapping a second state would overwrite the first one's address.
    CookieManager::m_state = reinterpret_cast<uintptr_t>(lua.Native());
    // The base is given by name, which has to stay equal to the string in the function below.
    lua.Class<CookieManager>("CookieManager")
        .Base("Singleton_CookieManagerSpace_CookieManager")
        .Constructor<>()
        .Function("sharedCookieManager", &CookieManager::sharedCookieManager)
        .Method("CreateCookie(name, folder)", &CookieManager::CreateCookie)
        .Method("WriteAllCookie(folder)", &CookieManager::WriteAllCookie)
        .Method("WriteSingleCookie(name, tablePath, folder)", &CookieManager::WriteSingleCookie)
        .Method("GetCookiePath", &CookieManager::GetCookiePath)
        .StaticField("m_state", &CookieManager::m_state);
}

void Singleton_CookieManagerSpace_CookieManagerWrap(lua::State& lua) {
    SingletonWrap<CookieManager>(lua, "Singleton_CookieManagerSpace_CookieManager");
}

}  // namespace vyr
