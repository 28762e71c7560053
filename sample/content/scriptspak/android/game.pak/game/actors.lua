-- The actors of the scene, as the server tells of them.
local Actor = require "game.actor"
local events = require "core.events"
local session = require "game.session"
local skills = require "config.skills"

local actors = {}

local by_id = {}
-- Until the server has heard of a scene change, it goes on telling of the old scene.
local scene

function actors.Begin(scene_id)
    scene = scene_id
end

function actors.Clear()
    for _, actor in pairs(by_id) do
        actor:Destroy()
    end
    by_id, scene = {}, nil
end

function actors.Update(dt)
    for _, actor in pairs(by_id) do
        actor:Update(dt)
    end
end

function actors.Hero()
    return by_id[session.id]
end

function actors.All()
    return pairs(by_id)
end

-- Nil when no living monster is within `reach`.
function actors.NearestFoe(actor, reach)
    local nearest
    for _, other in pairs(by_id) do
        local distance = actor:OffsetTo(other:Position()).length
        if other.look.type and other.health > 0 and distance < reach then nearest, reach = other, distance end
    end
    return nearest
end

local function OnActor(name, handle)
    events.On(name, function(message)
        if by_id[message.id] then handle(by_id[message.id], message) end
    end)
end

events.On("Appeared", function(record)
    if record.scene == scene then by_id[record.id] = Actor.New(record, record.id == session.id) end
end)

OnActor("Vanished", function(actor)
    by_id[actor.id] = nil
    actor:Destroy()
end)

OnActor("Walked", function(actor, to) actor.way = { Vector3(to.x, 0, to.z) } end)
OnActor("Casted", function(actor, cast) actor:Cast(skills[cast.skill]) end)
OnActor("Health", function(actor, message) actor:SetHealth(message.health, message.change) end)

return actors
