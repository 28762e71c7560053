-- Who the player is to the server. "Welcome" ends a login that succeeded.
local events = require "core.events"
local net = require "base.net"
local server = require "config.server"

local session = { id = nil, name = nil }

local silence = 0

function session.Login(name)
    session.name = name
    net.Connect(server)
end

function session.Update(dt)
    silence = silence + dt
    if silence < server.heartbeat_seconds then return end
    silence = 0
    net.Send("Heartbeat")
end

events.On("Connected", function()
    net.Send("Login", { name = session.name })
end)

events.On("Welcome", function(welcome)
    session.id, session.name = welcome.id, welcome.name
    print("Logged in as " .. session.name)
end)

return session
