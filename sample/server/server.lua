-- The sample's game server, run by vyrserve. It is for development: it takes a client's word for where it stands.
local monsters = require "monsters"
local protocol = require "protocol"
local world = require "world"

local FIRST_SCENE = "1001"
local SKILLS = { slash = { reach = 2.6, damage = 16 }, burst = { reach = 4.5, damage = 30 } }

local players = {} -- By client.
local handlers = {}
local last_tick = os.time()

local function Announce(name, text)
    Server.Broadcast(Server.Pack(protocol.Encode("Said", { name = name, text = text })))
end

local function Login(client, login)
    local player = world.NewEntity({ client = client, look = "hero", name = login.name, max_health = 100 })
    players[client] = player
    world.Send(player, "Welcome", { id = player.id, name = player.name, scene = FIRST_SCENE })
    Announce("", player.name .. " has joined the game.")
end

function handlers.Enter(player, place)
    world.Remove(player)
    player.x, player.z = place.x, place.z
    world.Add(player, place.scene)
end

function handlers.Walk(player, to)
    world.Move(player, to.x, to.z)
end

function handlers.Cast(player, cast)
    local skill = SKILLS[cast.skill]
    if not skill then return end
    world.TellOthers(player, "Casted", { id = player.id, skill = cast.skill })
    for _, monster in ipairs(monsters.Near(player, skill.reach)) do
        local deed = monsters.Strike(monster, player, skill.damage + math.random(0, 6))
        if deed then Announce("", player.name .. " " .. deed) end
    end
end

function handlers.Say(player, said)
    Announce(player.name, said.text)
end

-- The server has no timer, so the clients' heartbeats drive its clock.
function handlers.Heartbeat(player)
    if player.health < player.max_health then world.ChangeHealth(player, 2) end
    if os.time() == last_tick then return end
    last_tick = os.time()
    monsters.Tick()
end

function OnConnect(client) end

function OnMessage(client, type)
    local name, fields = protocol.Decode(type, Server.Read)
    local player = players[client]
    if not player and name == "Login" then
        Login(client, fields)
    elseif player and handlers[name] then
        handlers[name](player, fields)
    end
end

function OnDisconnect(client)
    local player = players[client]
    if not player then return end
    players[client] = nil
    world.Remove(player)
    Announce("", player.name .. " has left.")
end
