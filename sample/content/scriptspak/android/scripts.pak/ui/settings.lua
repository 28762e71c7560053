local Window = require "base.window"
local audio = require "base.audio"
local settings = require "base.settings"

local window = Window.New("settings")

function window:OnOpen(widgets)
    for _, key in ipairs({ "music", "sound" }) do
        local slider = widgets[key]
        slider.value = settings.Get(key)
        slider.onChange = function()
            settings.Set(key, slider.value)
            audio.ApplySettings()
        end
    end
    widgets.sound.onDragFinished = function() audio.Play("ui/click") end
    self:OnClick(widgets.close, self.Close)
    self:OnClick(widgets.quit, function() Engine.Application.Quit() end)
end

function window:OnClose()
    settings.Save()
end

return window
