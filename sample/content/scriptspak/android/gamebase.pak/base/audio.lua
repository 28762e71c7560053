local settings = require "base.settings"

local audio = {}

local sounds = soundManager.GetInstance()

function audio.ApplySettings()
    sounds:SetBGMusicVolume(settings.Get("music"))
    sounds:SetSoundVolume(settings.Get("sound"))
end

function audio.PlayMusic(name)
    sounds:PlayBGMusic(name, true)
end

function audio.Play(name)
    sounds:PlayUISound(name, false)
end

return audio
