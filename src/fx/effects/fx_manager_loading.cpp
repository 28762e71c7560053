/*
 * Reads the effect configuration and turns bundles into templates. `AwaitTemplate` and
 * `PreLoadFxTemplate` both lead to `CreateLoaderBatch`, whose completion runs
 * `DelegateAddTemplete` to build the materials and store the prefab. Unless the request is direct,
 * the template stays at `begin` until `DecodeCallBack` raises it to `end` and serves the instances
 * listed in `LoadSuccessDic`. Preload callbacks wait separately in `mPreLoadCallBackMap`.
 */
#include "assets/loading/batch_manager.h"
#include "assets/textures/rgb_convert.h"
#include "client/core/config/client_info.h"
#include "client/core/config/common_const.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "foundation/codec/json_helper.h"
#include "foundation/common/util.h"
#include "foundation/scene/object_common.h"
#include "fx/effects/fx_manager.h"
#include "fx/effects/fx_materials.h"
#include "online/update/res_service.h"
#include "platform/engine/assets/asset_bundle.h"

namespace vyr {
namespace {

using DecodeLevel = FxTemplates::EffectDecodeLevel;

/// Gives the file's content to `take`. Whatever goes wrong is only logged.
void ReadConfiguration(const std::string& file, const std::function<void(const Json&)>& take) {
    const std::string path =
        Format("{0}misc/{1}/{2}", ClientRuntime::OBBPACK ? "" : "/", ClientInfo::GetOsType(), file);
    // `take` runs inside the `try` as well, so content of the wrong shape ends in the log like a
    // missing file, and the caller goes on to its next file.
    try {
        const std::optional<Bytes> text = ResService::Instance().ReadFileWithVersion(path);
        if (!text) throw Error("cannot read {0}", path);
        take(ParseJson(*text));
    } catch (const std::exception& failure) {
        YLog::Log("Load File {0} error: {1}", file, failure.what());
    }
}

/// The member "m_ResourcesInfo": an object, which is empty when the member or the whole file is null.
Json ResourcesInfo(const Json& file) {
    if (!file.is_null() && !file.is_object()) throw Error("expected a JSON object");
    Json table = Json::object();
    JsonHelper::ReadMember(file, "m_ResourcesInfo", table);
    if (!table.is_object()) throw Error("\"m_ResourcesInfo\" is not a JSON object");
    return table;
}

// A null list counts as empty. Another wrong type makes `get` throw, which gives up the whole
// file.
std::vector<std::string> ToNames(const Json& list) {
    return list.is_null() ? std::vector<std::string>() : list.get<std::vector<std::string>>();
}

// Built apart and returned when complete: one bad entry leaves `FxdependInfo` as the empty table
// that `ReLoad` put there, not half filled.
std::shared_ptr<EffectDependInfo> ToDependInfo(const Json& table) {
    auto info = std::make_shared<EffectDependInfo>();
    for (const auto& [key, names] : table.items()) info->m_ResourcesInfo[key] = ToNames(names);
    return info;
}

}  // namespace

// The configuration

void FxManager::ReLoad() {
    // The tables are replaced before anything is read, so a file that fails leaves an empty table
    // and not the entries of the previous load.
    FxdependInfo = std::make_shared<EffectDependInfo>();
    MatdependInfo = std::make_shared<EffectMatDependInfo>();
    mEffectShareTex.clear();

    // Each of the two large tables leaves its parse behind, which is handed back before the next is read.
    ReadConfiguration("effect.txt", [](const Json& file) { FxdependInfo = ToDependInfo(ResourcesInfo(file)); });
    MemoryPolicy::DoGCCollect();
    ReadConfiguration("effect_mat.txt",
                      [](const Json& file) { MatdependInfo->m_ResourcesInfo = WriteJson(ResourcesInfo(file)); });
    MemoryPolicy::DoGCCollect();
    ReadConfiguration("effect_share_tex.txt", [](const Json& file) { mEffectShareTex = ToNames(file); });
    // The callback is empty because just the loading of the descriptions is wanted here.
    FxMaterials::WithDescriptions([] {});
}

// Without an entry `list` stays untouched. `CreateLoaderBatch` relies on that and ignores the
// result: such an effect is loaded with no dependencies.
bool FxManager::GetAllDepenList(const std::string& key, std::vector<std::string>& list) {
    if (!FxdependInfo) return false;
    const auto entry = FxdependInfo->m_ResourcesInfo.find(key);
    if (entry == FxdependInfo->m_ResourcesInfo.end()) return false;
    list.insert(list.end(), entry->second.begin(), entry->second.end());
    return true;
}

// Templates

void FxManager::AwaitTemplate(const std::string& name, ParticleInstance& instance, bool pending) {
    // The first waiter for a name starts the load, and later ones join its list. With `pending`
    // set the template is already there and awaits its decode answer, so even the first waiter
    // starts nothing.
    const auto [waiting, is_first] = LoadSuccessDic.try_emplace(name);
    // Held weakly, so waiting does not keep an abandoned instance alive.
    waiting->second[instance.PsKey()] = Share(&instance);
    if (is_first && !pending) CreateLoaderBatch({.name = name});
}

void FxManager::CreateLoaderBatch(const TemplateRequest& request) {
    BatchManager& scheduler = BatchManager::instance();
    // The request is captured by value, since the callback can run after this function has
    // returned. Inside, the batch is released after `DelegateAddTemplete`, which still reads its
    // loaders, and before the preload callback.
    WWWLoaderBatch& batch = scheduler.CreateBatchLoader([self = Share(this), request](WWWLoaderBatch& batch) {
        if (!WWWLoaderBatch::CheckBatchValid(&batch)) return;
        self->DelegateAddTemplete(request, batch);
        batch.Release();
        if (request.preload) self->DelegatePreLoadComplete(request.name);
    });
    batch.SetBatchName(request.name);
    // The effect's own bundle has to be added first: `DelegateAddTemplete` takes the first loader
    // for the prefab and the rest for dependencies.
    scheduler.AddDependentLoaderToBatch(&batch, Util::GetAssetPath(Format("effect/{0}.prefab.abnd", request.name)));

    std::vector<std::string> dependencies;
    GetAllDepenList(request.name + ".prefab", dependencies);
    for (const std::string& dependency : dependencies) {
        const std::string url = Format("assetbundle/{0}/effect/{1}.abnd", ClientInfo::GetOsType(), dependency);
        if (const auto entry = scheduler.AddDependentLoaderToBatch(&batch, url)) {
            // Passes the last part of the path as the asset's name: "common/smoke" gives "smoke",
            // and a name without a slash stays whole.
            entry->MainLoader->assetParams() = {dependency.substr(dependency.rfind('/') + 1)};
        }
    }
    batch.CloseOrClear();
}

void FxManager::DelegateAddTemplete(const TemplateRequest& request, WWWLoaderBatch& batch) {
    const std::string& name = request.name;
    const std::span loads = batch.dependentLoaderQueue();
    FxMaterials::Build(loads.subspan(1));
    // It has nothing to decode, but the answers come one in a frame, which spreads the first clones.
    if (!request.direct) RGBConvert::StartMultiDecode(name, TexDecodeType::JPG2PNG, TexDecodePriority::PARTICLE);

    SceneObject* object = loads[0].MainLoader->Instantiate();
    if (!object) return YLog::LogWarning("Error: Effect Prefab Gameobject is null!!: {0}", name);
    object->SetName(name);
    ObjectCommon::SetObjectAndChildrenLayer(object, CommonConst::EffectLayer);
    if (!mTemplates.AddTemplate(name, *object, request.direct ? DecodeLevel::end : DecodeLevel::begin)) {
        // A preload and a first waiter can load the same name side by side, as each looks at its
        // own map. The object that `AddTemplate` refuses then serves as an idle one in the cache.
        mObjects.AddSceneObjectToPool(name, *object);
    }

    bool pending = false;
    // Works for a direct request, whose template is at `end` by now. At `begin`,
    // `CloneFromTemplate` returns null and no copy is made.
    SceneObject* copy = request.main_role_copy ? CloneFromTemplate(name, pending) : nullptr;
    if (copy && !mObjects.AddMainRoleSceneObjectToPool(name, *copy)) Destroy(copy);
}

void FxManager::DecodeCallBack(const TexDecoderResult& result) {
    const std::string& name = result.KeyName;
    FxTemplates::TemplateEffectInfo* info = mTemplates.Find(name);
    if (info && info->go && info->decodedLevel == DecodeLevel::begin) info->decodedLevel = DecodeLevel::end;

    // The list is taken out before anyone is served, so an instance that waits again for this name
    // starts a new list and does not disturb the loop.
    const auto waiting = LoadSuccessDic.extract(name);
    if (!waiting) return;
    for (const auto& [key, waiter] : waiting.mapped()) {
        // An instance may have been given up meanwhile, and may serve another effect by now.
        const auto instance = waiter.lock();
        if (!instance || instance->mAwaitsRemoval || instance->IsCreateComplete()) continue;
        // An instance that waited for "fire", was taken back and now waits for "ice" passes the
        // tests above. The name tells it apart.
        if (instance->PSName() == name) instance->LoadResourceComplete();
    }
}

// Preloading

bool FxManager::PreLoadFxTemplate(const std::string& name, lua::Function sucCallBack, FxWeight createWeight,
                                  bool loadPrefabDirectly, bool isMainRoleNeedInstance, bool isMainRoleEffect) {
    if (name.empty()) return false;
    const TemplateRequest request{name, loadPrefabDirectly, isMainRoleNeedInstance, true};
    // The values are captured by copy, as the work may run after this call. The returned true
    // therefore says that the name was not empty, not that anything was loaded.
    FxMaterials::WithDescriptions([=, self = Share(this)] {
        self->mTemplates.SetWeight(name, createWeight);
        if (isMainRoleEffect) self->mBudget.ExemptName(name);
        // Weight and exemption are set above even for a loaded name. `Find` is asked first, so no
        // callback is stored for a template that exists; a failed `emplace` means that a preload
        // is already running.
        if (self->mTemplates.Find(name) || !self->mPreLoadCallBackMap.emplace(name, sucCallBack).second) return;
        self->CreateLoaderBatch(request);
    });
    return true;
}

bool FxManager::PreInstanceMainRoleFx(const std::string& name, lua::Function sucCallBack, FxWeight createWeight,
                                      bool loadPrefabDirectly, bool isMainRoleNeedInstance) {
    return PreLoadFxTemplate(name, std::move(sucCallBack), createWeight, loadPrefabDirectly, isMainRoleNeedInstance,
                             true);
}

void FxManager::DelegatePreLoadComplete(const std::string& name) {
    // Extracted before the call, so the callback finds its own entry gone and can register a new
    // preload. It is also called when the prefab could not be instantiated, and so reports the end
    // of loading, not a usable template.
    if (const auto pending = mPreLoadCallBackMap.extract(name)) {
        pending.mapped()();
        pending.mapped().Dispose();
    }
}

// For scripts

std::string FxManager::GetFxPoolByLoaderUrl(std::string_view url) {
    const std::vector<std::string> parts = Split(url, '/');
    // "assetbundle/android/effect/fire.abnd" has four parts and gives "effect"; "effect/fire.abnd"
    // has two and gives "".
    return parts.size() < 3 ? "" : parts[parts.size() - 2];
}

Ref<Asset> FxManager::getMainAsset(AssetBundle& bundle) {
    const std::vector<std::string> names = bundle.AssetNames();
    return names.empty() ? nullptr : bundle.Load(names[0]);
}

std::string FxManager::PathURL() {
    return "file://" + Util::m_data_path.Get() + "/StreamingAssets/assetbundle/";
}

}  // namespace vyr
