-- The talk of the whole session: a line of rich text to each cell of a recycled list.
local Window = require "base.window"
local events = require "core.events"
local net = require "base.net"

local chat = Window.New("chat")

local MAX_LINES = 100
local LINE_HEIGHT = 22
local SMILE = '<sprite atlas="common" sprite="smile" width="18" height="18"/>'

local lines = {}

-- What players type must not be read as markup.
local function Escape(text)
    return (text:gsub("<", "‹"):gsub(">", "›"):gsub("\\", "/"))
end

local function Colored(color, text)
    return ('<font size="17" color="#%s">%s</font>'):format(color, text)
end

local function Markup(said)
    if said.name == "" then return Colored("ffd98a", Escape(said.text)) end
    local text = Escape(said.text):gsub(":%)", SMILE)
    return Colored("9ee6ff", Escape(said.name) .. ": ") .. Colored("ffffff", text)
end

function chat:OnOpen(widgets)
    local function Fill(_, index, label)
        label.text = lines[index + 1]
        label.layoutCallback = function(_, _, _, rows)
            self.list:SetCellHeight(index, rows * LINE_HEIGHT)
            if index == #lines - 1 then self.list:MoveToMax(true) end
        end
    end
    local view = Vector2(widgets.lines.width, widgets.lines.height)
    self.list = UIScrollViewContent.CreateScrollView(widgets.lines.sceneObject, view, Vector2(view.x, LINE_HEIGHT), 0,
        UIScrollView.Movement.Vertical, widgets.line.sceneObject, Fill, "text|UIRichlabel", false)
    self.list:GetComponent(UIPanel).depth = self.object:GetComponent(UIPanel).depth + 1

    widgets.input.onSubmit = function()
        if widgets.input.value ~= "" then net.Send("Say", { text = widgets.input.value }) end
        widgets.input.value = ""
    end
    self:On("Said", self.Refresh)
    self:Refresh()
end

function chat:Refresh()
    self.list:ResetCellNum(#lines)
    self.list:UpdateAll()
    self.list:MoveToMax(true)
end

events.On("Said", function(said)
    print("Heard: " .. said.text)
    table.insert(lines, Markup(said))
    if #lines > MAX_LINES then table.remove(lines, 1) end
end)

return chat
