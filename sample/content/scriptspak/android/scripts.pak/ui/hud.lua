-- The hero's portrait and health, and the controls: taps on the ground, the joystick and the skills.
local Joystick = require "ui.joystick"
local Window = require "base.window"
local actors = require "game.actors"
local hero = require "game.hero"
local portrait = require "ui.portrait"
local settings_window = require "ui.settings"
local sheet = require "ui.sheet"
local skills = require "config.skills"
local world = require "game.world"

local hud = Window.New("hud")

local function OnGroundTapped(point)
    local from = actors.Hero():Position()
    local goal = InputEventManager.Instance:GetNearnestAvailablePos(from, Vector3(point.x, point.y, 0))
    if goal ~= Vector3.zero then hero.WalkTo(goal) end
end

function hud:OnOpen(widgets)
    widgets.name.text = actors.Hero().name
    widgets.place.text = world.place.title
    self.avatar = portrait.Show(widgets.face.sceneObject:GetComponent(UISprite), 1.45, 1.2, false)
    self.joystick = Joystick.New(widgets.joystick, widgets.thumb, hero.Steer)
    InputEventManager.GetInstance().onClick = OnGroundTapped

    for name in pairs(skills) do
        widgets[name]:BindPressEvent(function() hero.Cast(name) end)
    end
    self.avatar:GetEventListener().on_click = function() sheet:Open() end
    self:OnClick(widgets.settings, function() settings_window:Open() end)
    self:On("Update", self.Update)
end

function hud:Update()
    local widgets, actor = self.widgets, actors.Hero()
    widgets.health.drawRegion = Vector4(0, 0, actor.health / actor.max_health, 1)
    widgets.health_text.text = actor.health .. " / " .. actor.max_health
    for name in pairs(skills) do
        widgets[name .. "_cooldown"].fillAmount = hero.Cooldown(name)
    end
    self.joystick:Update()
end

function hud:OnClose()
    InputEventManager.Instance.onClick = nil
    self.avatar:DestroyFromMgr()
end

return hud
