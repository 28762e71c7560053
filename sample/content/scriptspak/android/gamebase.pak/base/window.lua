-- A window: a layout of gui/UI, and the script that drives it.
--
--     local bag = Window.New("bag")
--     function bag:OnOpen(widgets) self:OnClick(widgets.close, self.Close) end
--     bag:Open()
--
-- OnOpen gets the layout's widgets by name, before they are seen. OnDisplay and OnClose are optional.
local audio = require "base.audio"
local class = require "core.class"
local events = require "core.events"
local timers = require "core.timers"

local Window = class()

local LAYOUT_CACHE_SECONDS = 10

local count = 0

local function WidgetsByName(...)
    local list, widgets = { ... }, {}
    for i = 1, #list, 3 do
        widgets[list[i]] = list[i + 1]
    end
    return widgets
end

function Window:Init(layout)
    count = count + 1
    self.subscriptions = {}
    -- What the client's window manager knows of this window.
    self.panel = {
        layout_name = layout,
        panel_index = count,
        panel_time_out = LAYOUT_CACHE_SECONDS,
        __InitGameUIPanel = function(object, ...)
            self.object, self.widgets = object, WidgetsByName(...)
            self:OnOpen(self.widgets)
        end,
        __OnDisplay = function()
            print("Window shown: " .. layout)
            self:OnDisplay()
        end,
        __OnRemove = function()
            for _, unsubscribe in ipairs(self.subscriptions) do
                unsubscribe()
            end
            self:OnClose()
            self.object, self.widgets, self.subscriptions = nil, nil, {}
        end,
    }
end

function Window:OnDisplay() end
function Window:OnClose() end

function Window:Open()
    self.is_open = true
    GameUIManager.instance:ShowWindow(self.panel, true)
end

function Window:Close()
    if not self.is_open then return end
    self.is_open = false
    GameUIManager.instance:ShowWindow(self.panel, false)
end

-- Calls method(self, ...) for each such event until the window closes.
function Window:On(event, method)
    table.insert(self.subscriptions, events.On(event, function(...) method(self, ...) end))
end

-- Calls method(self) that much later, unless the window has closed by then.
function Window:After(seconds, method)
    local object = self.object
    timers.After(seconds, function()
        if self.object == object then method(self) end
    end)
end

-- Calls method(self) for each click of the button.
function Window:OnClick(button, method)
    button:BindClickEvent(function()
        audio.Play("ui/click")
        method(self)
    end)
end

return Window
