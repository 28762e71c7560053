-- What floats over the actors' heads: names, health bars and damage numbers.
local Window = require "base.window"
local actors = require "game.actors"

local plates = Window.New("plates")

local Curve, Key = Engine.AnimationCurve.New, Engine.Keyframe.New

local NUMBER_SECONDS = 1
local RISE = Curve({ Key(0, 0, 0, 180), Key(NUMBER_SECONDS, 60) })
local POP = Curve({ Key(0, 0.5), Key(0.1, 1.4), Key(0.25, 1) })
local FADE = Curve({ Key(0.6, 1), Key(NUMBER_SECONDS, 0) })

local PLAYER_COLOR, HURT_COLOR = Color(0.62, 0.9, 1), Color(1, 0.4, 0.35)

local function Copy(template, parent)
    local object = template.sceneObject:Clone(parent)
    object:SetActive(true)
    return object
end

local function Part(plate, name, class)
    return plate.transform:Find(name):GetComponent(class)
end

function plates:OnOpen()
    self.by_actor = {}
    for _, actor in actors.All() do
        if actor.is_built then self:Add(actor) end
    end
    self:On("ActorBuilt", self.Add)
    self:On("ActorChanged", self.Refresh)
    self:On("ActorRemoved", self.Remove)
end

function plates:Add(actor)
    local plate = Copy(self.widgets.plate, self.object.transform)
    local name = Part(plate, "name", UILabel)
    name.text = actor.name
    if not actor.look.type then name.color = PLAYER_COLOR end
    UIFollowTarget.Create(plate.transform, actor.head, true)
    self.by_actor[actor] = plate
    self:Refresh(actor, 0)
end

function plates:Remove(actor)
    Engine.Object.Destroy(self.by_actor[actor])
    self.by_actor[actor] = nil
end

function plates:Refresh(actor, change)
    local plate = self.by_actor[actor]
    if not plate then return end
    Part(plate, "bar/health", UIExFrameASprite).fillAmount = actor.health / actor.max_health
    plate.transform:Find("bar").sceneObject:SetActive(actor.health > 0 and actor.look.type ~= nil)
    plate.transform:Find("name").sceneObject:SetActive(actor.health > 0)
    if change < 0 then self:ShowDamage(actor, -change) end
end

function plates:ShowDamage(actor, damage)
    local number = Copy(self.widgets.number, self.by_actor[actor].transform)
    local label = number:GetComponent(UILabel)
    label.text = damage
    if actor.is_hero then label.color = HURT_COLOR end
    HUDText.begin(number, NUMBER_SECONDS, nil, RISE, POP, FADE, function() Engine.Object.Destroy(number) end)
end

return plates
