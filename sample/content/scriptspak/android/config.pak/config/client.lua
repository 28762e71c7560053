-- The globals that the client reads from the scripts.

-- How many bones may move each vertex.
SkinQualityConfig = { MainRole = 4, OtherRole = 2, NPC = 2, Monster = 2, Mount = 2 }
