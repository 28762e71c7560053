-- What each kind of actor is built from. `art` names its skeleton, clips and material; `parts` are its meshes.
local MONSTER, ANIMATED_ITEM = 3, 4 -- Entity types. A look without one is a player's.

return {
    hero = {
        art = "hero",
        parts = { body = "hero_body", hair = "hero_hair", weapon = "hero_weapon" },
        height = 2.1,
        speed = 4.5,
    },
    slime = { type = MONSTER, art = "slime", parts = { body = "slime" }, height = 1.2, speed = 1.2, death = "die" },
    boar = { type = MONSTER, art = "boar", parts = { body = "boar" }, height = 1.5, speed = 1.6, death = "die" },
    chest = { type = ANIMATED_ITEM, art = "chest", parts = { body = "chest" }, height = 1.2, death = "open" },
}
