-- A live picture of the hero in a sprite.
local actors = require "game.actors"

local portrait = {}

local PIXELS_PER_UNIT = 2

-- The picture is `span` world units high, around the height `center` of the model. Free it with DestroyFromMgr.
function portrait.Show(sprite, center, span, can_turn)
    local width, height = sprite.width, sprite.height
    local avatar = AvatarManager.Instance:CreateAvatar(
        actors.Hero().model, width * PIXELS_PER_UNIT, height * PIXELS_PER_UNIT, span / 2, true)
    avatar:SetUiSprite(sprite, can_turn)
    avatar:CreateAvatarPreview(sprite)
    avatar:SetCameraPosition(Vector3(0, center, 0))
    avatar:SetAvatarAnimation("idle", Engine.WrapMode.Loop)
    sprite:SetDimensions(width, height)
    return avatar
end

return portrait
