-- The terrain and its walk mask, in the world's coordinates. The client counts the mask in cells of half a unit,
-- and in both cases takes the world's z first.
local ground = {}

local CELLS_PER_UNIT = 2

local map = MapInstance.Instance

function ground.ToCells(point)
    return Vector2(point.z, point.x) * CELLS_PER_UNIT
end

-- The point of the terrain at this place.
function ground.At(x, z)
    return Vector3(x, TerrainHelper.Instance:GetNowPosHeight(z, x), z)
end

function ground.IsFree(point)
    return not map:IsBlock(ground.ToCells(point), false)
end

-- The points to walk through, the last one first. Nil when there is no way.
function ground.FindWay(from, to)
    local start, goal, way = ground.ToCells(from), ground.ToCells(to), { to }
    if map:IsStraightLine(start, goal) then return way end
    if not map:FindWay(start, goal, 0, false) then return nil end
    for i, cell in ipairs(map.resultPathList) do
        way[i] = Vector3(cell.y + 0.5, 0, cell.x + 0.5) / CELLS_PER_UNIT
    end
    return way
end

return ground
