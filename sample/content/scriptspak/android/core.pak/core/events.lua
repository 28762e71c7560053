-- Named events, by which the game tells its windows what has happened without knowing them.
local events = {}

local listeners = {}

-- Gives a function that ends the listening.
function events.On(name, callback)
    local listener = { callback = callback }
    listeners[name] = listeners[name] or {}
    table.insert(listeners[name], listener)

    return function()
        for i, other in ipairs(listeners[name]) do
            if other == listener then table.remove(listeners[name], i) end
        end
        listener.callback = nil
    end
end

function events.Emit(name, ...)
    -- A copy, since listeners may come and go meanwhile.
    for _, listener in ipairs({ unpack(listeners[name] or {}) }) do
        if listener.callback then listener.callback(...) end
    end
end

return events
