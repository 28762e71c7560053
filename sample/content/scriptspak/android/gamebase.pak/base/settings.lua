-- The player's choices, kept in the cookie "settings".
local settings = {}

local DEFAULTS = { name = "Wanderer", music = 0.6, sound = 0.8 }

local cookies = CookieManagerSpace.CookieManager.sharedCookieManager()
cookies:CreateCookie("settings")

function settings.Get(key)
    return Cookies.settings[key] or DEFAULTS[key]
end

function settings.Set(key, value)
    Cookies.settings[key] = value
end

function settings.Save()
    cookies:WriteSingleCookie("settings", "settings")
end

return settings
