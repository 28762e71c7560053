/*
 * Turns atlas bundles into live `UIAtlas` objects under the owner's transform and finds them again
 * by child name. A request looks among the children first; a miss goes through `Load`, which
 * queues the bundles and makes the atlases before the caller's callback runs. `mBundles` records
 * the bundles that have become atlases, while `mReleases` tracks who refers to an atlas and when
 * it may go.
 */
#include "ui/framework/resources/atlas_store.h"

#include "assets/loading/www_loader_batch.h"
#include "client/core/config/service_config.h"
#include "foundation/common/util.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/scene/scene_object.h"
#include "ui/framework/guard.h"
#include "ui/framework/resources/release_table.h"
#include "ui/framework/resources/ui_load_resource.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/sprites/ui_atlas.h"

namespace vyr {
namespace {

/// The file's name without its extension.
std::string_view StemOf(std::string_view url) {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole string is the file
    // name. Only the last extension is cut: "gui/Main.v2.ext" gives "Main.v2".
    const std::string_view file = url.substr(url.rfind('/') + 1);
    return file.substr(0, file.rfind('.'));
}

}  // namespace

// A hit returns the atlas and does not call `callback`. A miss returns null and calls it after the
// load, without counting `object` as a referrer, so the caller has to ask again to get the atlas
// and be counted.
UIAtlas* AtlasStore::GetAtlas(SceneObject* object, const std::string& name, voidDelegate callback) {
    if (name.empty()) {
        YLog::Log("[Key path: err happens!] want to get empty atlas stack:{0}", UIHelper::GetStackTraceModelName());
        callback();
        return nullptr;
    }
    UIAtlas* atlas = Find(name);
    if (!atlas) {
        Load({UILoadResource::AtlasPath(name)}, std::move(callback));
    } else if (object) {
        mReleases.AddReference(*object, name, ResourceType::Type_Atlas, static_cast<float>(atlas->CacheTime));
    }
    return atlas;
}

void AtlasStore::Require(std::vector<std::string> paths, voidDelegate callback) {
    // These paths lack the platform prefix of the recorded URLs, hence `Contains`, which searches
    // within them, and not an exact lookup.
    std::erase_if(paths, [this](const std::string& path) { return mBundles.Contains(path); });
    // An empty list must not go further, because the queue names its batch after the first path.
    if (paths.empty()) return callback();
    Load(paths, std::move(callback));
}

void AtlasStore::PreLoadAtlas(const std::string& name) {
    // An atlas that refers to itself never falls out of use.
    const auto pin = [this, name] {
        UIAtlas* atlas = Find(name);
        if (!atlas) return;
        // Set before `GetAtlas`, which hands it to the release table as the atlas's own delay.
        atlas->CacheTime = UIResourceManagerConfig::PreloadCachTime;
        GetAtlas(&atlas->GetSceneObject(), name, {});
    };
    if (Find(name)) return pin();
    Load({UILoadResource::AtlasPath(name)}, pin);
}

void AtlasStore::Release(const std::string& name) {
    const std::string url = UILoadResource::Url(UILoadResource::AtlasPath(name));
    const ResourceInfo* info = mBundles.GetResourceInfo(url);
    if (!info) return;
    // Looked up before `Remove`, which takes away the entry that `info` points to. The recorded
    // name is the template's, and that is what the child is called.
    UIAtlas* atlas = Find(info->mName);
    mBundles.Remove(url);
    if (!atlas) return;
    atlas->SetSpriteMaterial(nullptr);
    atlas->SetGrayMaterial(nullptr);
    DestroyNow(&atlas->GetSceneObject());
}

UIAtlas* AtlasStore::Find(const std::string& name) const {
    const Transform* child = mOwner.GetTransform().Find(name);
    return child ? child->GetSceneObject().GetComponent<UIAtlas>() : nullptr;
}

void AtlasStore::Load(const std::vector<std::string>& paths, voidDelegate callback) {
    mBundles.AddWWWLoaderQueueToBatch(paths, [this, callback = std::move(callback)](WWWLoaderBatch& batch) {
        for (const DependentWWWAssetLoader& entry : batch.dependentLoaderQueue()) {
            // Each bundle has its own guard: one that throws is logged and the others are still
            // made. The callback runs in either case, so it cannot take an atlas for granted.
            LogFailureOf(LL_WARNING, "InstantiateUIResource error {0}",
                         [&] { InstantiateUIResource(*entry.MainLoader); });
        }
        callback();
    });
}

void AtlasStore::InstantiateUIResource(WWWLoader& loader) {
    const std::string& url = loader.url();
    // `Require` also loads icon bundles, which hold no atlas. The second test matters when two
    // loads of one atlas overlap: the later one would add a second child of the same name.
    if (Contains(url, UILoadResource::kIconFolder) || mBundles.Contains(url)) return;

    const Ref<ObjectTemplate> source = loader.Load<ObjectTemplate>(StemOf(url));
    if (!source) throw Error("{0} has no template \"{1}\"", url, StemOf(url));
    // Checked on the template, so that a failure leaves no stray instance behind.
    if (!source->Root().GetComponent<UIAtlas>()) throw Error("The template of {0} has no UIAtlas", url);
    SceneObject& object = *source->Instantiate();
    Util::Iflog(Util::debugUILog, "[key:init atlas] [{0,-30}]time:{1:#0.000}", object.Name(), Time::RealTime());
    const std::string name = source->Root().Name();
    // `Find` looks children up by this name, so the instance takes exactly the template's.
    object.SetName(name);
    object.SetActive(true);
    object.GetTransform().SetParent(&mOwner.GetTransform());

    const UIAtlas& atlas = *object.GetComponent<UIAtlas>();
    Material* material = atlas.SpriteMaterial();
    if (!material) {
        return YLog::LogWarning(
            "[Key path: err happens! show window] InstantiateUIResource waring atlas.spriteMaterial {0}", url);
    }
    mBundles.AddResourceInfo(url, name);

    const Ref<Texture> texture = loader.Load<Texture>(name);
    if (!texture) return YLog::LogWarning("[Key path: err happens!] {0} Atlas's texture is null", name);
    texture->SetFilter(atlas.filterMode);
    material->SetMainTexture(texture);
    // A new atlas starts without a referrer and with its delay running; the first `AddReference`
    // stops that.
    mReleases.Touch(name, ResourceType::Type_Atlas, static_cast<float>(atlas.CacheTime));
}

}  // namespace vyr
