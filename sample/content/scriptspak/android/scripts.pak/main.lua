-- The functions that the client calls. Those of the connection are in base/net.lua, and that of the lifts in
-- game/world.lua.
require "config.client"

local audio = require "base.audio"
local events = require "core.events"
local flow = require "ui.flow"
local net = require "base.net"
local session = require "game.session"
local settings = require "base.settings"
local timers = require "core.timers"
local world = require "game.world"

function start()
    net.Start()
    audio.ApplySettings()
    audio.PlayMusic("scene/meadow")
end

function OnCreateUiManager()
    flow.Start()
end

function update(dt)
    net.Update()
    timers.Update()
    session.Update(dt)
    world.Update(dt)
    events.Emit("Update", dt)
end

-- A phone may end a game in the background without calling Stop, so the settings are saved on the way there.
function OnBackstageFlag(in_background)
    if in_background then settings.Save() end
end

function Stop()
    settings.Save()
    net.Stop()
end
