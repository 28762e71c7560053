-- Hides the screen while a scene loads.
local Window = require "base.window"

local curtain = Window.New("curtain")

local FADE_SECONDS = 0.3

function curtain:Cover(destination, on_covered)
    self.destination, self.on_covered = destination, on_covered
    self:Open()
end

function curtain:Lift()
    TweenAlpha.Begin(self.widgets.cloth.sceneObject, FADE_SECONDS, 0)
    self:After(FADE_SECONDS, self.Close)
end

function curtain:OnOpen(widgets)
    widgets.destination.text = self.destination
    widgets.cloth.alpha = 0
    self:On("LoadProgress", function(_, share) widgets.progress.fillAmount = share end)
end

function curtain:OnDisplay()
    TweenAlpha.Begin(self.widgets.cloth.sceneObject, FADE_SECONDS, 1)
    self:After(FADE_SECONDS, self.on_covered)
end

return curtain
