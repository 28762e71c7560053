-- The scenes, by their ids. `flight` names the camera path that introduces one.
return {
    ["1001"] = {
        title = "Village Green",
        hint = "Tap the ground or use the stick. The gate in the north leads on.",
        start = { x = 24, z = 15.5 },
        portal = { x = 24, z = 41, to = "1002" },
        flight = "intro",
    },
    ["1002"] = {
        title = "Dusk Ruins",
        hint = "Boars guard the lift, and something waits on the terrace.",
        start = { x = 24, z = 12 },
        portal = { x = 24, z = 7, to = "1001" },
        flight = "intro",
    },
}
