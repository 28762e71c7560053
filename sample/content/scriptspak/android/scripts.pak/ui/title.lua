-- Names the place during the camera's flight, which a tap cuts short.
local Window = require "base.window"
local camera = require "game.camera"
local world = require "game.world"

local title = Window.New("title")

function title:OnOpen(widgets)
    widgets.place.text = world.place.title
    widgets.hint.text = world.place.hint
    UIEventListener.Get(widgets.skip.sceneObject).on_click = camera.StopFlight
end

return title
