/*
 * Opens the engine scene from its bundle, then loads a second bundle with the blocker objects and
 * reports through OnSceneLoad. Each LoadScene takes a new number from mRequest, and the later
 * stages compare their own number with it, so a superseded request falls silent wherever it
 * stands. A blocker bundle that fails to load still counts as completion.
 */
#include "world/scenes/change/scene_load_manager.h"

#include <filesystem>

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/scene/scenes.h"
#include "world/scenes/change/terrain_helper.h"

namespace vyr {
namespace {

void InstantiateBlockers(WWWLoader& loader) {
    for (const Ref<Asset>& asset : loader.LoadAll()) {
        const auto* blocker = Cast<ObjectTemplate>(asset);
        if (!blocker) continue;
        blocker->Instantiate()->SetName(blocker->Name());
        YLog::Log("[key-path] [CheckZudang] =======================> {0}", blocker->Name());
    }
}

}  // namespace

void SceneLoadManager::LoadScene(const std::string& sceneName) {
    YLog::Log("[key-path] [ChangeScene] 2.1.1 - Load scene engine file begin {0}", sceneName);
    MarkMemory("[ChangeScene]  LoadEngineScene Begin:");
    LoadingSceneName = sceneName;
    LoadSceneBundles("SceneLoad", {TerrainHelper::GetSceneFileBundle(sceneName)},
                     [this, request = ++mRequest](WWWLoaderBatch& batch) { OnBundleLoaded(batch, request); });
}

void SceneLoadManager::OnBundleLoaded(WWWLoaderBatch& batch, uint32_t request) {
    // Taken before the check, so that the batch of a superseded request is held and let go as
    // well.
    BatchHold hold(batch);
    if (request != mRequest) return;
    // Looked up by the requested ID, so this must come before LoadingSceneName is overwritten with
    // the engine scene's name.
    WWWLoader& loader = LoaderOf(batch, TerrainHelper::GetSceneFileBundle(LoadingSceneName));
    const std::vector<std::string> scenes = loader.assetBundle()->ScenePaths();
    if (scenes.empty()) return YLog::LogError("The bundle {0} holds no scene", loader.url());

    // Keeps the bare file name: a path such as maps/town.scene gives town.
    LoadingSceneName = std::filesystem::path(scenes[0]).stem();
    Util::StartCoroutineFunc(OpenScene(LoadingSceneName, std::move(hold)));
    YLog::Log("[key-path] [ChangeScene] 2.1.2 - Load scene engine file end");
    MarkMemory("[ChangeScene]  LoadEngineScene End: ");
}

// The bundle stays open until the scene has taken its assets from it.
Task SceneLoadManager::OpenScene(std::string name, [[maybe_unused]] BatchHold bundle) {
    const uint32_t request = mRequest;
    co_await WaitFor(Scenes::Load(name));
    // A newer LoadScene may have come during the wait, and the old scene's blockers would then
    // land in the new one.
    if (request == mRequest) LoadBlockers(name);
}

void SceneLoadManager::LoadBlockers(const std::string& scene_name) {
    const std::string path = TerrainHelper::GetSceneZudangFileBundle(scene_name);
    const uint32_t request = mRequest;
    BatchManager& scheduler = BatchManager::instance();
    WWWLoaderBatch& batch = scheduler.CreateBatchLoader([this, path, request](WWWLoaderBatch& loaded) {
        const BatchHold hold(loaded);
        if (request == mRequest) InstantiateBlockers(LoaderOf(loaded, path));
        Complete(request);
    });
    const auto entry =
        scheduler.AddDependentLoaderToBatch(&batch, Util::GetAssetPath(path), AssetPRI::DownloadPRI_High);
    batch.CloseOrClear();
    if (!entry) return;

    // A scene need not have blockers.
    if (!entry->IsCompleted()) {
        // While the load is pending, a failure arrives by this callback. One that has already
        // happened is caught by the other branch, and success is reported by the batch callback.
        entry->MainLoader->loadFailedCallBack = [this, request](WWWLoader&) { Complete(request); };
    } else if (entry->_ContainLoadFail()) {
        Complete(request);
    }
}

void SceneLoadManager::Complete(uint32_t request) {
    if (request == mRequest) OnSceneLoad();
    // The handler may have begun the next change.
    if (request == mRequest) TerrainHelper::Instance().mSteps.mLoadEngineSceneComplete = true;
}

}  // namespace vyr
