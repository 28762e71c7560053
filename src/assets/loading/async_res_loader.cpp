#include "assets/loading/async_res_loader.h"

#include "assets/loading/batch_manager.h"
#include "assets/textures/common_textures.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/reference.h"

namespace vyr {
namespace {

/// A batch's parameters are the Lua function and one of these for each name.
struct WantedTexture {
    std::string name;
    /// The place of its entry in the batch, which may be given a new loader while it waits; none for a texture that
    /// was cached when it was asked for.
    std::optional<size_t> entry;
};

Texture2D* TakeTexture(const WantedTexture& wanted, const WWWLoaderBatch& batch) {
    if (!wanted.entry) return CommonTextures::Get(wanted.name);
    const std::vector<Ref<Asset>>& assets = batch.dependentLoaderQueue()[*wanted.entry].GetMainAssetLoader().LoadAll();
    Texture2D* texture = assets.empty() ? nullptr : Cast<Texture2D>(assets.front());
    CommonTextures::Add(wanted.name, texture);
    return texture;
}

void CallWithTextures(const lua::Function& callback, const WWWLoaderBatch& batch) {
    std::vector<Texture2D*> textures;
    const LoadParams& params = batch.batchParams();
    for (size_t i = 1; i < params.size(); ++i) {
        const auto* wanted = params.Find<WantedTexture>(i);
        textures.push_back(wanted ? TakeTexture(*wanted, batch) : nullptr);
    }
    callback.CallSpread(textures);
}

}  // namespace

void AsyncResLoader::AsyncLoadCommTexFromLua(const std::vector<std::string>& resList,
                                             const lua::Function& loadCallBack) {
    if (resList.empty() || !loadCallBack) return;
    BatchManager& manager = BatchManager::instance();
    WWWLoaderBatch& batch = manager.CreateBatchLoader(&AssetLoadingCommTexComplete);
    batch.SetBatchName("AsyncLoadResFromLua");
    batch.batchParams().emplace_back(loadCallBack);

    bool all_cached = true;
    bool failed = false;
    for (const std::string& name : resList) {
        WantedTexture wanted{name};
        if (!CommonTextures::Get(name)) {
            all_cached = false;
            wanted.entry = batch.dependentLoaderQueue().size();
            // A name without a file part, for one, names no bundle; that fails the request as a missing bundle does.
            if (!manager.AddDependentLoaderToBatch(&batch, Util::GetAssetPath(name), AssetPRI::DownloadPRI_Common,
                                                   true)) {
                YLog::LogWarning("AsyncLoadCommTexFromLua: no bundle can be loaded for \"{0}\"", name);
                failed = true;
            }
        }
        batch.batchParams().emplace_back(std::move(wanted));
    }
    if (all_cached) CallWithTextures(loadCallBack, batch);
    if (all_cached || failed) return WWWLoaderBatch::ClearBatch(&batch);
    batch.CmpInsertElementToBatch();
}

void AsyncResLoader::AssetLoadingCommTexComplete(WWWLoaderBatch& batch) {
    if (!WWWLoaderBatch::CheckBatchValid(&batch)) return;
    const LoadParams& params = batch.batchParams();
    const auto* callback = params.Find<lua::Function>(0);
    if (params.size() < 2) {
        YLog::LogWarning("AssetLoadingCommTexComplete: Invalid param count !!!");
    } else if (!callback || !*callback) {
        YLog::LogWarning("AssetLoadingCommTexComplete: luaCallBack is Null !!!");
    } else {
        CallWithTextures(*callback, batch);
    }
    batch.Release();
}

}  // namespace vyr
