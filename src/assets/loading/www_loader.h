#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assets/loading/load_params.h"
#include "online/download/asset_pri.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/engine/object/asset.h"
#include "platform/engine/scene/component.h"

namespace vyr {

class AssetBundle;
class AudioClip;
class Texture2D;
class WebRequest;
class WWWLoader;
struct DownResInfo;

enum class AssetResult { Result_Succeed = 1, Result_Error = 2 };

/// One url of a batch. It is good until the batch is released; after that its loader serves other urls.
struct DependentWWWAssetLoader {
    Handle<WWWLoader> MainLoader;

    WWWLoader& GetMainAssetLoader() const;
    bool IsCompleted() const;
    /// True also while the loader is still waiting for a slot.
    bool _ContainLoadFail() const;
};

/// The load of one bundle, shared by all the batches that ask for its url. `BatchManager` owns and pools it.
///
/// It downloads the bundle first if it is out of date. However the load ends, the callbacks run once, in three layers:
/// the scheduler's, the requesters', the batches'. What is taken from the bundle outlives it for as long as it is held.
class WWWLoader final : public Component {
    VYR_CLASS(WWWLoader, Component);

public:
    enum class AssetType {
        AssetType_AssetBundle = 0,
        AssetType_Text = 1,
        AssetType_Texture = 2,
        AssetType_StreamAudio = 3,
        AssetType_Movie = 4,
    };
    using LoadCompleteCallBack_QueueLayer = Event<const std::string&, WWWLoader&>;
    using LoadCompleteCallBack_UpLayer = std::function<void(const DependentWWWAssetLoader&)>;
    using LoadCompleteCallBack_BatchLayer = Event<>;
    using ResourceNotFoundCallBack_UpLayer = std::function<void()>;
    using LoadFailedCallBack = Event<WWWLoader&>;

    const std::string& url() const { return mAssetUrl; }
    bool isDone() const { return mIsDone; }
    /// Nothing while all is well. A load without a request, such as one that waits for a slot, reports an error.
    std::optional<std::string> error() const;
    /// -1 without a request.
    float progress() const;
    float uploadProgress() const;
    /// Seen by every requester of the url.
    LoadParams& assetParams() { return mParams; }

    /// Null unless the load has succeeded.
    AssetBundle* assetBundle();
    void SetAssetBundle(std::shared_ptr<AssetBundle> bundle) { mAssetBundle = std::move(bundle); }

    // These give null, or nothing, without a bundle. Failures are logged.
    Ref<Asset> Load(std::string_view name, const ClassInfo& type = Asset::StaticClass());
    template <class T>
    Ref<T> Load(std::string_view name) {
        return static_cast<T*>(Load(name, T::StaticClass()).Get());
    }
    /// In the bundle's order, and the same from the first call on.
    const std::vector<Ref<Asset>>& LoadAll();
    /// A copy of the bundle's first asset, which must be an object template, under that asset's name.
    SceneObject* Instantiate();
    /// The same, but of the main asset when there is one.
    SceneObject* Instantiate(Vector3 pos, Quaternion q);
    void UnLoad(bool unloadAllLoadedObjects);

    // The file as something else than a bundle; null without a request.
    const Bytes* bytes() const;
    const std::string* text() const { return bytes(); }
    Ref<Texture2D> texture() const;
    void LoadImagetoTexture(Texture2D& tex) const;
    Ref<AudioClip> audioClip() const;
    /// Clips are decoded whole and placed by their source, so there are no options to choose.
    Ref<AudioClip> GetAudioClip() const { return audioClip(); }

    /// The batch entries that hold the loader. At 0 or less the scheduler unloads it.
    int WWWLoaderRefCount() const { return mRefCount; }
    void SetWWWLoaderRefCount(int count);
    /// Whether none of the three layers has a callback.
    bool debugJudgeCBRight() const;

    /// Called once when the load fails. One that is set after the failure is never called.
    LoadFailedCallBack loadFailedCallBack;

private:
    friend class BatchManager;
    friend class WWWLoaderBatch;

    void OnDestroy() override;
    /// Also abandons a load in progress.
    void Reset();
    void LoadResThroughWWW();
    void downloadDelegate(const DownResInfo& download);
    Task CoroutineLoadResThroughWWW();
    std::string ChoosePath() const;
    bool CreateRequest();
    bool CheckRequest();
    void Finish(bool succeeded);
    void WWWLoaderCallbacks();
    void WWWLoaderUpLayerCB();
    /// Runs `access` on the bundle, if there is one, and logs its failure under the name of `operation`.
    void WithBundle(std::string_view operation, const std::function<void(AssetBundle&)>& access);
    SceneObject* InstantiateWith(bool prefer_main, const std::function<SceneObject*(const SceneObject&)>& clone);

    std::shared_ptr<WebRequest> mCurWWW;
    std::shared_ptr<AssetBundle> mAssetBundle;
    AssetPRI mPRIType = AssetPRI::DownloadPRI_Common;
    AssetType mAssetType = AssetType::AssetType_AssetBundle;
    AssetResult mLoadResult = AssetResult::Result_Succeed;
    std::vector<Ref<Asset>> mLoadObjects;
    LoadParams mParams;
    std::string mAssetUrl;
    int mRefCount = 0;
    /// Numbers the loads in the order of their creation; 0 while the loader is idle.
    uint64_t mSerial = 0;
    bool mLoaded = false;
    bool mIsDone = false;
    /// The load has begun to end; it is marked done only after its failure callback.
    bool mEnding = false;
    bool mUnLoaded = false;
    bool mLoadAllAfterSelfComplete = false;

    Event<const DependentWWWAssetLoader&> mLoadCompleteCallBack_UpLayer;
    Event<> mResourceNotFoundCallBack;
    LoadCompleteCallBack_QueueLayer mCurrLoadCompleteCallBack_QueueLayer;
    LoadCompleteCallBack_BatchLayer mCurrLoadComplete_InvokeBatchCB;
};

}  // namespace vyr
