-- Someone or something in the scene: a model that walks, strikes and falls.
-- Its events are "ActorBuilt", "ActorChanged" (with the change of health) and "ActorRemoved".
local audio = require "base.audio"
local class = require "core.class"
local effects = require "base.effects"
local events = require "core.events"
local ground = require "base.ground"
local looks = require "config.looks"

local Actor = class()

local MAIN_ROLE, OTHER_ROLE = 0, 1
local CROSS_FADE = 1
local TURN_DEGREES_PER_FRAME = 20

local function VisualInfo(look)
    local info = VisualPropertyInfo.New()
    info:setBoneAndAnim(look.art .. "_bone", look.art .. "_anim")
    for part, mesh in pairs(look.parts) do
        info:addPartElement(part, mesh, look.art .. "_mat")
    end
    return info
end

-- `record` is the server's "Appeared".
function Actor:Init(record, is_hero)
    self.id, self.name, self.look, self.is_hero = record.id, record.name, looks[record.look], is_hero
    self.health, self.max_health = record.health, record.max_health
    self.way, self.busy_until = {}, 0
    self.head = Engine.SceneObject.New("head").transform

    local type = self.look.type or (is_hero and MAIN_ROLE or OTHER_ROLE)
    local function OnBuilt() self:OnBuilt() end
    self.model = ModelDataManager.Instance:CreateModelData(self.id, type, OnBuilt, VisualInfo(self.look))
    self:Place(ground.At(record.x, record.z))
end

function Actor:OnBuilt()
    self.is_built = true
    self.model:SetSmoothRotateSpeed(TURN_DEGREES_PER_FRAME)
    self.model:SmoothDir(180)
    self.model:OpenCircleShadow(true)
    self:Update(0)
    events.Emit("ActorBuilt", self)
end

function Actor:Destroy()
    events.Emit("ActorRemoved", self)
    self.model:Destroy()
    Engine.Object.Destroy(self.head.sceneObject)
end

function Actor:Position()
    return self.model:GetPosition()
end

function Actor:Place(point)
    self.model:SetPosition(point.z, point.y, point.x)
end

-- The way to a point, as seen from above.
function Actor:OffsetTo(point)
    local offset = point - self:Position()
    offset.y = 0
    return offset
end

function Actor:Face(point)
    local offset = self:OffsetTo(point)
    if self.is_built and offset.length > 0.01 then self.model:SmoothDir(offset.normalized) end
end

function Actor:IsBusy()
    return self.health == 0 or Engine.Time.gameTime < self.busy_until
end

function Actor:Loop(clip)
    if self.clip == clip then return end
    if self.clip == "attack" then self.model:CloseWeaponTrail() end
    self.clip = clip
    self.model:SetAnimation(clip, Engine.WrapMode.Loop, CROSS_FADE, 0)
end

-- The actor does nothing else meanwhile. Gives the clip's length.
function Actor:PlayOnce(clip)
    local length = self.model:GetAnimateLength(clip)
    self.clip, self.busy_until = clip, Engine.Time.gameTime + length
    self.model:SetAnimation(clip, Engine.WrapMode.ClampForever, CROSS_FADE, 0)
    return length
end

function Actor:Cast(skill)
    if not self.is_built then return end
    self:PlayOnce("attack")
    self.model:OpenWeaponTrail()
    audio.Play(skill.sound)
    if skill.effect then effects.Play(skill.effect, self:Position()) end
end

function Actor:SetHealth(health, change)
    self.health = health
    events.Emit("ActorChanged", self, change)
    if change >= 0 or not self.is_built then return end

    print(("%s takes %d damage"):format(self.name, -change))
    effects.Play("skill/hit", self:Position() + Vector3.up * (self.look.height / 2))
    self.model:SetBlinkEffect(0.2, 2.5)
    if health == 0 then
        self.model:SetFadeOutEffect(self:PlayOnce(self.look.death) + 0.5, 0.5, false)
    elseif self.is_hero then
        effects.FlashRed()
    elseif self.look.type then
        self:PlayOnce("hit")
    end
end

-- One frame's walk towards the next point of `self.way`, which lists its points last first.
function Actor:Walk(dt)
    local goal = self.way[#self.way]
    local offset, stride = self:OffsetTo(goal), self.look.speed * dt
    local point = self:Position() + Vector3.MoveTowards(Vector3.zero, offset, stride)
    -- A door may have closed, or a lift left, since the way was found.
    if ground.IsFree(self:Position()) and not ground.IsFree(point) then
        self.way = {}
        return
    end
    self:Face(goal)
    self:Place(ground.At(point.x, point.z))
    if offset.length <= stride then table.remove(self.way) end
end

function Actor:Update(dt)
    if self.is_built and not self:IsBusy() then
        self:Loop(self.way[1] and "run" or "idle")
        if self.way[1] then self:Walk(dt) end
    end
    self.head.position = self:Position() + Vector3.up * self.look.height
end

return Actor
