local timers = require "core.timers"

local effects = {}

local PLAY_ONCE, UNLOAD_WITH_SCENE = 0, 1
local MAIN_ROLE_LAYER = Engine.Layers.Mask(Engine.Layers.Find("User"))
local TOWARDS_SUN = Vector3(-3.3, 6, 1.8)

-- An effect that has not been loaded ahead starts late the first time.
function effects.Preload(names)
    for _, name in ipairs(names) do
        FxManager.Instance:PreLoadFxTemplate(name, nil, UNLOAD_WITH_SCENE, true)
    end
end

function effects.Play(name, position)
    CSceneFxManager.Instance:CreateSceneFx():Create(name, position, PLAY_ONCE, UNLOAD_WITH_SCENE)
end

-- Streaks the picture outwards for a moment.
function effects.BlurScreen()
    ImageEffectManager.MotionBlurScreenEffect(true, 1, 0.5, 2)
    timers.After(0.25, function() ImageEffectManager.MotionBlurScreenEffect(false, 1, 0, 0) end)
end

function effects.FlashRed()
    ImageEffectManager.RedScreenEffect(true)
end

-- One model at a time can have a true shadow, in place of a round one. Nil for none.
function effects.CastShadow(model)
    local shadow = CharacterShadow.CreateProjectShadow()
    shadow:SetActive(model ~= nil)
    if not model then return end
    model:OpenCircleShadow(false)
    shadow.ShadowCullingMask = MAIN_ROLE_LAYER
    shadow.ProjectIgnoreLayer = MAIN_ROLE_LAYER
    shadow:SetArg(2.2, 4, 0.55, 256, 0, 0)
    shadow:SetTarget(model, TOWARDS_SUN, 0)
end

return effects
