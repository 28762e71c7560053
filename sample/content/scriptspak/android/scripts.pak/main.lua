-- The functions that the client calls. Those of the connection are in base/net.lua.
require "config.client"

local audio = require "base.audio"
local login = require "ui.login"
local net = require "base.net"
local session = require "game.session"
local settings = require "base.settings"
local timers = require "core.timers"

function start()
    net.Start()
    audio.ApplySettings()
    audio.PlayMusic("scene/meadow")
end

function OnCreateUiManager()
    login:Open()
end

function update(dt)
    net.Update()
    timers.Update()
    session.Update(dt)
end

function Stop()
    settings.Save()
    net.Stop()
end
