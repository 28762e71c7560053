local Window = require "base.window"
local files = require "core.files"
local session = require "game.session"
local settings = require "base.settings"
local settings_window = require "ui.settings"

local login = Window.New("login")

function login:OnOpen(widgets)
    -- The package has no news: the update brings them.
    widgets.news.text = files.Read("misc/news.txt") or "No news today."
    widgets.name.value = settings.Get("name")
    widgets.name.onSubmit = function() self:Submit() end
    self:OnClick(widgets.play, self.Submit)
    self:OnClick(widgets.settings, function() settings_window:Open() end)
    self:On("ConnectFailed", self.Fail)
    self:On("Disconnected", self.Fail)
    self:On("Welcome", function() widgets.status.text = "Welcome, " .. session.name .. "!" end)
end

function login:OnDisplay()
    UILoadPanel.Instance:Destroy()
end

function login:Submit()
    local widgets = self.widgets
    if not widgets.play.isEnabled then return end
    if widgets.name.value == "" then
        widgets.status.text = "Your hero needs a name."
        return
    end
    widgets.play.isEnabled = false
    widgets.status.text = "Connecting..."
    settings.Set("name", widgets.name.value)
    settings.Save()
    session.Login(widgets.name.value)
end

function login:Fail()
    self.widgets.play.isEnabled = true
    self.widgets.status.text = "[ff9a8a]The server does not answer.[-]"
end

return login
