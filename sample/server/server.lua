-- The sample's game server, run by vyrserve.

function OnConnect(client) end
function OnDisconnect(client) end
function OnMessage(client, type) end
