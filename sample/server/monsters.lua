-- The monsters stroll about their posts, bite back, and return a while after they have fallen.
local world = require "world"

local monsters = {}

local KINDS = {
    slime = { name = "Slime", max_health = 45, stroll = 1 },
    boar = { name = "Wild boar", max_health = 80, stroll = 1, bite = 7, deed = "has felled a boar." },
    chest = { name = "Old chest", max_health = 1, deed = "has found the treasure!" },
}

local POSTS = {
    { scene = "1001", look = "slime", x = 20.5, z = 17.5 },
    { scene = "1001", look = "slime", x = 27, z = 16.5 },
    { scene = "1001", look = "slime", x = 20.5, z = 22.5 },
    { scene = "1001", look = "slime", x = 32, z = 11.5 },
    { scene = "1002", look = "boar", x = 21.5, z = 20 },
    { scene = "1002", look = "boar", x = 27, z = 22 },
    { scene = "1002", look = "slime", x = 27.5, z = 15.5 },
    { scene = "1002", look = "chest", x = 24, z = 38 },
}

-- In ticks since the fall.
local VANISH_AFTER, RETURN_AFTER = 3, 12

local all = {}

local function Spawn(monster)
    monster.x, monster.z = monster.post.x, monster.post.z
    monster.health, monster.fallen_for = monster.max_health, 0
    world.Add(monster, monster.post.scene)
end

for i, post in ipairs(POSTS) do
    local kind = KINDS[post.look]
    all[i] = world.NewEntity({ post = post, kind = kind, look = post.look, name = kind.name, max_health = kind.max_health })
    Spawn(all[i])
end

function monsters.Near(player, reach)
    local near = {}
    for _, monster in ipairs(all) do
        local is_there = monster.health > 0 and monster.scene == player.scene
        if is_there and (monster.x - player.x) ^ 2 + (monster.z - player.z) ^ 2 <= reach ^ 2 then
            table.insert(near, monster)
        end
    end
    return near
end

-- Gives the deed to announce, if this was one. No player ever falls.
function monsters.Strike(monster, player, damage)
    world.ChangeHealth(monster, -damage)
    if monster.health == 0 then return monster.kind.deed end
    local bite = monster.kind.bite
    if bite and player.health > bite then world.ChangeHealth(player, -bite) end
end

local function Stroll(monster)
    local angle, reach = math.random() * 2 * math.pi, monster.kind.stroll
    world.Move(monster, monster.post.x + reach * math.sin(angle), monster.post.z + reach * math.cos(angle))
end

-- About once a second.
function monsters.Tick()
    for _, monster in ipairs(all) do
        if monster.health == 0 then
            monster.fallen_for = monster.fallen_for + 1
            if monster.fallen_for == VANISH_AFTER then world.Remove(monster) end
            if monster.fallen_for == RETURN_AFTER then Spawn(monster) end
        elseif monster.kind.stroll and math.random(3) == 1 then
            Stroll(monster)
        end
    end
end

return monsters
