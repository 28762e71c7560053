-- The scene that the hero is in. Entering one raises "Arrived" once it can be shown, and "Ready" after the camera's
-- flight. Its pressure plate raises "Portal", with the id of the next scene.
local actors = require "game.actors"
local audio = require "base.audio"
local camera = require "game.camera"
local effects = require "base.effects"
local events = require "core.events"
local ground = require "base.ground"
local hero = require "game.hero"
local net = require "base.net"
local places = require "config.places"
local scenes = require "base.scenes"

local world = { place = nil }

local LIFT_BOARDED, LIFT_AT_FAR_END = 0, 1

local function AddPortal(portal)
    local plate = Engine.SceneObject.New("portal")
    plate.transform.position = ground.At(portal.x, portal.z)
    plate.transform.localScale = Vector3(2, 2, 1)
    local function OnStep()
        audio.Play("skill/spell")
        events.Emit("Portal", portal.to)
    end
    GearsManager.Instance:CreateTreadAboveGear(plate, false, OnStep, function() end)
end

function world.Leave()
    world.place = nil
    effects.CastShadow(nil)
    camera.StopFlight()
    camera.Follow(nil)
    actors.Clear()
end

function world.Enter(id)
    world.Leave()
    scenes.Load(id, function()
        world.place = places[id]
        AddPortal(world.place.portal)
        effects.Preload({ "skill/burst", "skill/hit", "ui/marker" })
        actors.Begin(id)
        net.Send("Enter", { scene = id, x = world.place.start.x, z = world.place.start.z })
    end)
end

function world.Update(dt)
    actors.Update(dt)
    hero.Update()
    camera.Update(dt)
    if actors.Hero() then scenes.StreamAround(actors.Hero():Position()) end
end

events.On("ActorBuilt", function(actor)
    if not actor.is_hero then return end
    print("Arrived in " .. world.place.title)
    effects.CastShadow(actor.model)
    camera.Follow(actor)
    events.Emit("Arrived")
    camera.Fly(world.place.flight, function()
        if world.place then events.Emit("Ready") end
    end)
end)

-- The client calls this whenever a lift is boarded, comes to either end, or is destroyed.
function SetLiftState(_, state)
    hero.SetRiding(state == LIFT_BOARDED)
    if state == LIFT_AT_FAR_END then print("The lift has arrived") end
end

return world
