-- The messages between the game and its server, which loads this same file.
local protocol = {}

local by_name, by_type = {}, {}

-- Each field is "name:format", in the letters of Protocal.WriteFMT.
local function Message(type, name, fields)
    local message = { type = type, name = name, keys = {}, format = "" }
    for key, format in fields:gmatch("(%S+):(%S+)") do
        table.insert(message.keys, key)
        message.format = message.format .. format
    end
    by_name[name], by_type[type] = message, message
end

-- To the server.
Message(1, "Login", "name:s48")
Message(2, "Heartbeat", "")
Message(3, "Enter", "scene:s16 x:f z:f")
Message(4, "Walk", "x:f z:f")
Message(5, "Cast", "skill:s16")
Message(6, "Say", "text:s192")

-- To the game.
Message(101, "Welcome", "id:I name:s48 scene:s16")
Message(102, "Appeared", "id:I scene:s16 look:s16 name:s48 x:f z:f health:H max_health:H")
Message(103, "Vanished", "id:I")
Message(104, "Walked", "id:I x:f z:f")
Message(105, "Casted", "id:I skill:s16")
Message(106, "Health", "id:I change:h health:H")
Message(107, "Said", "name:s48 text:s192") -- The server itself has no name.

-- Gives the message's type, its format, and the values of `fields` in their order.
function protocol.Encode(name, fields)
    local message, values = by_name[name], {}
    for i, key in ipairs(message.keys) do
        values[i] = assert(fields[key], key)
    end
    return message.type, message.format, unpack(values)
end

-- Gives the message's name and its fields, which `read(format)` supplies; nothing for an unknown type.
function protocol.Decode(type, read)
    local message, fields = by_type[type], {}
    if not message then return end
    for i, value in ipairs({ read(message.format) }) do
        fields[message.keys[i]] = value
    end
    return message.name, fields
end

return protocol
