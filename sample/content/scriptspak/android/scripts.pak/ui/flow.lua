-- Which windows are open when: login, then for each scene the curtain, the camera's flight, and play.
local chat = require "ui.chat"
local curtain = require "ui.curtain"
local events = require "core.events"
local hud = require "ui.hud"
local login = require "ui.login"
local places = require "config.places"
local plates = require "ui.plates"
local sheet = require "ui.sheet"
local title = require "ui.title"
local world = require "game.world"

local flow = {}

local function CloseAll(...)
    for _, window in ipairs({ ... }) do
        window:Close()
    end
end

local function Travel(id)
    CloseAll(hud, chat, sheet, plates)
    curtain:Cover(places[id].title, function()
        login:Close()
        world.Enter(id)
    end)
end

function flow.Start()
    login:Open()
end

events.On("Welcome", function(welcome) Travel(welcome.scene) end)
events.On("Portal", Travel)

events.On("Arrived", function()
    curtain:Lift()
    title:Open()
end)

events.On("Ready", function()
    title:Close()
    plates:Open()
    hud:Open()
    chat:Open()
end)

events.On("Disconnected", function()
    CloseAll(hud, chat, sheet, plates, title, curtain)
    world.Leave()
    login:Open()
end)

return flow
