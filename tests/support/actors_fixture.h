#pragma once

#include "actors/model/model_hooks.h"
#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "actors/spawn/spawn_data_manager.h"
#include "actors/spawn/spawn_hooks.h"
#include "actors/spawn/visual_property_info.h"
#include "assets/shading/shader_manager.h"
#include "support/assets_fixture.h"
#include "support/managers.h"
#include "support/model_content.h"
#include "support/online_fixture.h"

namespace vyr {

/// The models of "model_content.h" with the sample's shaders and shared textures. Add to `content` if need be, then
/// call `InstallModels`. Frames run `SpawnDataManager`, but not `ModelDataManager`.
class ActorsTest : public AssetsTest {
protected:
    ActorsTest() {
        test_models::AddAll(content);
        for (const std::string folder : {"assetbundle/android/shader/shaderex.abnd/", "misc/textures/"}) {
            const std::string source = VYR_SAMPLE_CONTENT "/" + folder;
            for (const std::string& file : pack::ListFiles(source)) {
                content.Add({{folder + file, *ReadFile(source + file)}});
            }
        }
        steps.Add(FramePhase::Deliver, [] { SpawnDataManager::Instance().OnUpdate(); });
        ForgetAssetsAtEnd(*this);
        ForgetActorsAtEnd(*this);
        // A build asks the resource service what is on disk; the next test has other content.
        ForgetAtEnd<ResService>();
    }

    /// Returns when the shaders and the material descriptions are in.
    void InstallModels() {
        Install();
        ShaderManager::Instance().FindAll("shaderex", nullptr);
        ObjectSpawn::InitMaterialInfo();
        ASSERT_TRUE(RunUntil(
            [] { return ObjectSpawn::initMaterialData && ShaderManager::Instance().CheckAllShaderLoadComplete(); }));
        log.Clear();
    }

    /// Makes a bundle such as "model/monster/wolf_mesh.abnd" one that must first be downloaded, so that a build shows
    /// its dummy. Once in a test, after `InstallModels`. The download begins with `ServeDownloads`.
    /// With `fails`, the server answers every request for it with 404.
    void RequireDownload(const std::string& bundle, bool fails = false) {
        const std::string path = Util::GetAssetPath(bundle);
        ClientInfo::bPlayResDownload = true;
        mOnline.emplace().Offer({{"/" + path, *package.Read(path)}});
        if (fails) mOnline->server.Serve("/" + path, {{.status = 404}});
    }
    static void ServeDownloads() { ResService::Instance().Start(); }
    /// The server of `RequireDownload` has the bundle from now on.
    void ServeBundleNow(const std::string& bundle) {
        const std::string path = Util::GetAssetPath(bundle);
        mOnline->server.ServeFile("/" + path, *package.Read(path));
    }

    /// The cached material of a bundle in the default folders: `CachedMaterial("monster/wolf_mat")`.
    static Material* CachedMaterial(const std::string& path) {
        return CharacterSpawnManager::Instance().GetMaterial(path.substr(path.rfind('/') + 1),
                                                             Util::GetAssetPath("model/" + path + ".abnd"));
    }

private:
    Restore<ModelHooks> mModelHooks{ModelHooks::Get()};
    Restore<SpawnHooks> mSpawnHooks{SpawnHooks::Get()};
    Restore<VisualPropertyInfo::LookTables> mStockLooks{VisualPropertyInfo::Tables()};
    Restore<bool> mPlayResDownload{ClientInfo::bPlayResDownload};
    // The folders that the material descriptions are read from, which scripts may set, come back first.
    MaterialDescriptions mMaterials;
    Restore<ObjectSpawn::ResPaths> mBundlePaths{ObjectSpawn::BundlePaths()};
    std::optional<OnlineServices> mOnline;
};

}  // namespace vyr
