-- The connection to the game server. Each message arrives as an event of its name, with its fields.
-- The other events are "Connected", "ConnectFailed" and "Disconnected".
local events = require "core.events"
local protocol = require "protocol"

local net = {}

local manager = NetManager.Instance
local connection

function net.Start()
    manager:OnInit()
    manager:Start()
end

function net.Update()
    manager:Update()
end

function net.Stop()
    manager:Stop()
end

function net.Connect(server)
    manager:ConnectAsynByWithDns(server.host, server.port, server.timeout_ms)
end

local function Write(type, format, ...)
    Protocal.WriteBegin(type)
    Protocal.WriteFMT(format, ...)
end

function net.Send(name, fields)
    if not connection then return end
    Write(protocol.Encode(name, fields))
    Protocal.Send(connection)
end

-- The client calls these three, from inside net.Update.

function OnNetAsyncConnected(succeeded, _, id)
    connection = succeeded and id or nil
    events.Emit(succeeded and "Connected" or "ConnectFailed")
end

function OnNetRecv(type)
    local name, fields = protocol.Decode(type, Protocal.ReadFMT)
    if name then events.Emit(name, fields) end
end

function OnNetDisconnect()
    connection = nil
    events.Emit("Disconnected")
end

return net
