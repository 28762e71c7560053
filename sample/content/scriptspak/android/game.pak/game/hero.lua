-- What the player can have the hero do. It happens at once, and the server hears of it afterwards.
local actors = require "game.actors"
local effects = require "base.effects"
local ground = require "base.ground"
local net = require "base.net"
local skills = require "config.skills"

local hero = {}

local REPORT_SECONDS = 0.2
local AIM_REACH = 5
local BOARDING_STEP = 0.5
-- How far ahead the stick looks for free ground, and the turns in degrees by which it slides along what blocks it.
local STEER_REACH = 0.4
local STEER_TURNS = { 0, 35, -35, 70, -70 }

local reported, next_report = nil, 0
local ready_at = {}
local is_riding = false

local function ReportPosition(actor)
    local position = actor:Position()
    if position ~= reported then net.Send("Walk", position) end
    reported, next_report = position, Engine.Time.gameTime + REPORT_SECONDS
end

function hero.Update()
    if actors.Hero() and Engine.Time.gameTime >= next_report then ReportPosition(actors.Hero()) end
end

-- A lift's passenger takes one more step, to stand well aboard, and then waits.
function hero.SetRiding(riding)
    local actor = actors.Hero()
    is_riding = riding
    if actor and riding then actor.way = { actor:Position() + actor.model:GetForwardDir() * BOARDING_STEP } end
end

function hero.WalkTo(point)
    if is_riding then return end
    local actor = actors.Hero()
    actor.way = ground.FindWay(actor:Position(), point) or {}
    if actor.way[1] then effects.Play("ui/marker", point) end
end

-- For each frame in which the stick is held. The camera looks along +Z, so its axes are the world's.
function hero.Steer(x, z)
    if is_riding then return end
    local actor = actors.Hero()
    for _, turn in ipairs(STEER_TURNS) do
        local ahead = actor:Position() + Quaternion.Euler(0, turn, 0) * Vector3(x, 0, z) * STEER_REACH
        if ground.IsFree(ahead) then
            actor.way = { ahead }
            return
        end
    end
end

-- The share of a skill's cooldown that is left.
function hero.Cooldown(name)
    return math.max(0, (ready_at[name] or 0) - Engine.Time.gameTime) / skills[name].cooldown
end

function hero.Cast(name)
    local actor, skill = actors.Hero(), skills[name]
    if hero.Cooldown(name) > 0 then return end
    ready_at[name] = Engine.Time.gameTime + skill.cooldown

    local foe = actors.NearestFoe(actor, AIM_REACH)
    if foe then actor:Face(foe:Position()) end
    actor.way = {}
    actor:Cast(skill)
    if skill.blurs_screen then effects.BlurScreen() end
    ReportPosition(actor)
    net.Send("Cast", { skill = name })
end

return hero
