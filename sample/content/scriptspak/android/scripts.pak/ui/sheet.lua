-- The hero at full length, to be turned by a drag, beside a chart of the hero's strengths.
local Window = require "base.window"
local portrait = require "ui.portrait"
local session = require "game.session"

local sheet = Window.New("sheet")

-- Clockwise from the top, as the layout's captions are.
local STRENGTHS = { 0.9, 0.6, 0.8, 0.45, 0.7 }

local function DrawChart(web)
    local points = {}
    for i, strength in ipairs(STRENGTHS) do
        local angle = 2 * math.pi * (i - 1) / #STRENGTHS
        points[i] = Vector2(math.sin(angle), math.cos(angle)) * (strength * web.width / 2)
    end
    local chart = UIPolygon.Create("chart", web.sceneObject, unpack(points))
    chart.color = Color(1, 0.85, 0.54, 0.6)
    chart.depth = web.depth + 1
end

function sheet:OnOpen(widgets)
    widgets.title.text = session.name
    self.avatar = portrait.Show(widgets.figure.sceneObject:GetComponent(UISprite), 0.9, 2.4, true)
    DrawChart(widgets.web)
    self:OnClick(widgets.close, self.Close)
end

function sheet:OnClose()
    self.avatar:DestroyFromMgr()
end

return sheet
