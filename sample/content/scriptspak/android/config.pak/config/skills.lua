-- How skills look and sound; what they do is the server's business. Times are in seconds.
return {
    slash = { cooldown = 0.6, sound = "skill/hit" },
    burst = { cooldown = 3, sound = "skill/spell", effect = "skill/burst", blurs_screen = true },
}
