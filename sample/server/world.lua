-- The players and monsters, and who hears of what they do: the players in the same scene.
local protocol = require "protocol"

local world = {}

local present = {} -- The entities that are in a scene, as a set.
local last_id = 0

function world.NewEntity(entity)
    last_id = last_id + 1
    entity.id, entity.health = last_id, entity.max_health
    return entity
end

function world.Send(entity, name, fields)
    if entity.client then Server.Send(entity.client, Server.Pack(protocol.Encode(name, fields))) end
end

function world.TellOthers(entity, name, fields)
    for other in pairs(present) do
        if other ~= entity and other.scene == entity.scene then world.Send(other, name, fields) end
    end
end

function world.Add(entity, scene)
    entity.scene, present[entity] = scene, true
    world.TellOthers(entity, "Appeared", entity)
    for other in pairs(present) do
        if other.scene == scene then world.Send(entity, "Appeared", other) end
    end
end

function world.Remove(entity)
    world.TellOthers(entity, "Vanished", entity)
    entity.scene, present[entity] = nil, nil
end

function world.Move(entity, x, z)
    entity.x, entity.z = x, z
    world.TellOthers(entity, "Walked", entity)
end

function world.ChangeHealth(entity, change)
    entity.health = math.max(0, math.min(entity.health + change, entity.max_health))
    local fields = { id = entity.id, change = change, health = entity.health }
    world.Send(entity, "Health", fields)
    world.TellOthers(entity, "Health", fields)
end

return world
