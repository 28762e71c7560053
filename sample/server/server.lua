-- The sample's game server, run by vyrserve.
local protocol = require "protocol"

function OnConnect(client) end
function OnDisconnect(client) end

function OnMessage(client, type)
    local name, fields = protocol.Decode(type, Server.Read)
    if name == "Login" then
        Server.Send(client, Server.Pack(protocol.Encode("Welcome", { id = client, name = fields.name })))
    end
end
