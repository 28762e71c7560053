/*
 * Loads a shader bundle as a batch of one loader. The request tags the loader with the asset name
 * and closes the batch; on completion the bundle's assets are stored and then handed to the
 * listener.
 */
#include "assets/shading/all_shader_load_manager_ex.h"

#include "assets/loading/batch_manager.h"
#include "foundation/common/util.h"

namespace vyr {

void AllShaderLoadManagerEx::LoadAllShader(const std::string& shaderAssetName) {
    WWWLoaderBatch& batch = BatchManager::instance().CreateBatchLoader(
        std::bind_front(&AllShaderLoadManagerEx::LoadAllShaderComplete, Share(this)));
    batch.SetBatchName("AllShaderLoad");
    createShaderAsset(batch, shaderAssetName);
    batch.CloseOrClear();
}

void AllShaderLoadManagerEx::createShaderAsset(WWWLoaderBatch& batch, const std::string& shaderAssetName) {
    const std::string url = Util::GetAssetPath(Format("shader/{0}.abnd", shaderAssetName));
    if (const auto entry =
            BatchManager::instance().AddDependentLoaderToBatch(&batch, url, AssetPRI::DownloadPRI_High)) {
        entry->MainLoader->assetParams() = {shaderAssetName};
    }
}

void AllShaderLoadManagerEx::LoadAllShaderComplete(WWWLoaderBatch& batch) {
    if (!WWWLoaderBatch::CheckBatchValid(&batch)) return;
    for (const DependentWWWAssetLoader& entry : batch.dependentLoaderQueue()) {
        // Loaders from createShaderAsset carry the asset name as a parameter; one without
        // parameters ends the loop, but the batch is still released below.
        if (entry.MainLoader->assetParams().empty()) break;
        LoadShaderAsset(*entry.MainLoader);
    }
    batch.Release();
}

void AllShaderLoadManagerEx::LoadShaderAsset(WWWLoader& loader) {
    AllShader = loader.LoadAll();
    // Calling a copy lets the listener replace or clear OnAllShaderLoad while it is running.
    if (const AllShaderLoad on_loaded = OnAllShaderLoad) on_loaded(AllShader);
}

}  // namespace vyr
