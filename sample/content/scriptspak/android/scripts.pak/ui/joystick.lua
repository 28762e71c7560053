-- The client's joystick, laid over two sprites in the bottom left corner. It measures in the UI's units.
local class = require "core.class"

local Joystick = class()

local RADIUS = 70
-- At this size the thumb's picture moves one unit for each that the finger does.
local THUMB_SIZE = 30

function Joystick:Init(base, thumb, on_move)
    self.base = base
    self.stick = base.sceneObject:AddComponent(TouchJoystick)
    self.stick.JoyAnchor = TouchJoystick.JoystickAnchor.None
    self.stick.ZoneRadius, self.stick.TouchSize, self.stick.deadZone = RADIUS, THUMB_SIZE, 10
    self.stick:SetJoyStickSprite(thumb, base)
    JoyStickController.Init()
    JoyStickController.GetInstance():BindMoveEvent(on_move)
end

-- Keeps the stick's zone on its picture, whatever becomes of the screen. The stick's y runs downwards.
function Joystick:Update()
    local view, center = self.base.root.viewSize, self.base.transform.localPosition
    TouchGestures.SetVirtualSize(view.x, view.y)
    self.stick.JoystickPositionOffset = Vector2(view.x / 2 + center.x, view.y / 2 - center.y)
end

return Joystick
