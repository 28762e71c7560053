-- The steps of a scene change. "LoadProgress" reports the share that is done.
local events = require "core.events"
local ground = require "base.ground"

local scenes = {}

local PROGRESS = {
    ChangerScene = 0.1,
    OnLoadSceneConfigComplete = 0.4,
    LoadMapComplete = 0.6,
    LoadSceneModelComplete = 0.9,
    TerrainLoadSuccess = 1,
}

local MAIN_ROLE_WATCHER = 1

local watcher

function scenes.Load(id, on_loaded)
    local terrain = TerrainHelper.Instance

    local function OnConfig()
        terrain:DownloadSceneRes(on_loaded)
    end
    local function OnStage(stage)
        if PROGRESS[stage] then events.Emit("LoadProgress", PROGRESS[stage]) end
        if stage == "TerrainLoadSuccess" then terrain:loadingEnd() end
    end

    terrain:UnLoadResourceInPool()
    terrain:LoadLoadingScene()
    Aoi.Instance:ClearAll()
    watcher = nil
    terrain:ChangeScene(id, false, nil, OnConfig, OnStage, nil)
end

-- The scene's effects and props come and go around this point.
function scenes.StreamAround(point)
    local aoi, cell = Aoi.Instance, ground.ToCells(point)
    if not watcher then
        watcher = aoi:AddEntity(true, MAIN_ROLE_WATCHER, 0, cell)
        aoi:SetEnable(true)
    end
    aoi:EntityUpdate(watcher, cell)
end

return scenes
