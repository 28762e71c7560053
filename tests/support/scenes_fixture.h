#pragma once

#include "assets/shading/shader_manager.h"
#include "assets/textures/rgb_convert.h"
#include "client/core/config/client_info.h"
#include "support/effects_fixture.h"
#include "support/managers.h"
#include "support/pixels.h"
#include "support/restore.h"
#include "world/aoi/aoi.h"
#include "world/glue/glue.h"
#include "world/navigation/map_instance.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr {

/// The fixture of whatever changes scenes, with the sample's shaders. Add content, then call `InstallScenes`.
///
/// In Lua, `helper` is the scene change, `Begin(id)` drives one as a game does, and `stages` and `tips` list its
/// reports. It calls `OnConfig()` and `OnReport(name)` where a test defines them; `keep_pools` leaves out the first
/// step.
class ScenesTest : public EffectsTest {
protected:
    ScenesTest() {
        AddSampleFolder("assetbundle/android/shader/shaderex.abnd/");
        steps.Add(FramePhase::Deliver, [] { Aoi::Instance().OnUpdate(); });
        ForgetWorldAtEnd(*this);
        Register({{TerrainHelperWrap}, {SceneShotcutWrap}, {Singleton_SceneShotcutWrap}});
        Run(R"(
            helper = TerrainHelper.Instance
            function SetLiftState() end
            function Begin(id, without_data)
                stages, tips, configured, ended = {}, {}, false, false
                local function Config()
                    configured = true
                    if OnConfig then OnConfig() end
                    helper:DownloadSceneRes(function(result) ended = result end)
                end
                local function Stage(name, value)
                    stages[#stages + 1] = name .. (value and " " .. value or "")
                    if name == "TerrainLoadSuccess" then helper:loadingEnd() end
                    if OnReport then OnReport(name) end
                end
                local function Tips(key)
                    tips[#tips + 1] = key
                    if OnReport then OnReport(key) end
                end
                if not keep_pools then helper:UnLoadResourceInPool() end
                helper:LoadLoadingScene()
                helper:ChangeScene(id, without_data or false, nil, Config, Stage, Tips)
            end
        )");
    }

    void AddSampleFolder(const std::string& folder) {
        const std::string source = VYR_SAMPLE_CONTENT "/" + folder;
        for (const std::string& file : pack::ListFiles(source))
            content.Add({{folder + file, *ReadFile(source + file)}});
    }

    void InstallScenes() {
        InstallEffects();
        ShaderManager::Instance().FindAll("shaderex", nullptr);
        ASSERT_TRUE(RunUntil([] { return ShaderManager::Instance().CheckAllShaderLoadComplete(); }));
        log.Clear();
    }

    static void Begin(const std::string& id) { Run("Begin('" + id + "')"); }
    [[nodiscard]] static bool RunUntilLua(const std::string& condition) {
        return RunUntil([&] { return Eval<bool>(condition); });
    }
    /// Returns when the change has ended and nothing is loading any more.
    [[nodiscard]] static bool ChangeTo(const std::string& id) {
        Begin(id);
        return RunUntilLua("ended") && RunUntilSettled();
    }
    [[nodiscard]] static bool RunUntilSettled() {
        RunFrames(3);
        return RunUntil([] { return BatchManager::instance().LoadingCount() == 0; }) && (RunFrames(3), true);
    }

    /// Puts the one watcher of the area of interest there.
    static void WatchFrom(Vector3 position) {
        Aoi& aoi = Aoi::Instance();
        aoi.SetEnable(true);
        const Vector2 cells = MapInstance::ToCells(position);
        aoi.EntityUpdate(aoi.AddEntity(true, AoiType::MainRole, 1, cells), cells);
    }

private:
    // Switches that tests set.
    Restore<bool> mSceneConvert{RGBConvert::bSceneConvert};
    Restore<bool> mSceneDownload{ClientInfo::bSceneResDownload};
};

}  // namespace vyr
