-- Calls that wait for game time to pass.
local timers = {}

local waiting = {}

function timers.After(seconds, callback)
    table.insert(waiting, { due = Engine.Time.gameTime + seconds, callback = callback })
end

function timers.Update()
    local now = Engine.Time.gameTime
    for i = #waiting, 1, -1 do
        if waiting[i].due <= now then table.remove(waiting, i).callback() end
    end
end

return timers
