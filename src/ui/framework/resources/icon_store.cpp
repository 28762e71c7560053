/*
 * Puts icons on widgets from two stores: large textures cached one by one, and whole bundles held
 * open by folder. `GetIcon` tries the cached texture, then the open bundle, and otherwise starts a
 * load. A finished load ends in `InstantiateIconResource`, which takes a reference on the loader
 * that `ReleaseBundle` gives back. Each use restarts a delay in `mReleases`, under the folder for
 * a bundle and under `KeyOf` for a texture.
 */
#include "ui/framework/resources/icon_store.h"

#include "assets/loading/www_loader_batch.h"
#include "assets/shading/shader_manager.h"
#include "foundation/log/ylog.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture.h"
#include "ui/framework/resources/release_table.h"
#include "ui/framework/resources/ui_load_resource.h"
#include "ui/toolkit/core/ui_helper.h"
#include "ui/toolkit/sprites/ui_texture.h"

namespace vyr {
namespace {

/// An icon is cached when either of its sides has this many pixels.
constexpr int kCachedSize = 128;

// The arguments come name first, the key folder first: "sword" and "item" give "item/sword". The
// release table uses the same key for cached textures.
std::string KeyOf(const std::string& name, const std::string& folder) {
    return folder + '/' + name;
}

}  // namespace

void IconStore::GetIcon(UITexture& widget, const std::string& name, const std::string& folder, voidDelegate callback) {
    if (name.empty() || folder.empty()) {
        YLog::Log("[Key path: err happens!]get icon err, path or name is empty stack:{0}",
                  UIHelper::GetStackTraceModelName());
        return callback();
    }
    if (const auto cached = mTextureCacheMap.find(KeyOf(name, folder)); cached != mTextureCacheMap.end()) {
        mReleases.Touch(cached->first, ResourceType::Type_Texture);
        if (!cached->second.color)
            return YLog::Log("[Key path: err happens!], texture is null  {0}  {1}", folder, name);
        return Show(cached->second, widget);
    }
    const auto held = mIconBundleCacheMap.find(folder);
    // This only loads and does not touch the widget; the caller has to ask again once `callback`
    // runs. If the bundle is already held, the callback is not called.
    if (held == mIconBundleCacheMap.end()) return LoadIcon(folder, std::move(callback));
    try {
        // Throws if the held loader has lost its bundle. That ends in a log line, and the widget
        // keeps what it showed.
        ShowFromBundle(*held->second, widget, name, folder);
    } catch (const std::exception&) {
        YLog::Log("[Key path: err happens!]Try Load Icon from bundle,iconPath: {0}", folder);
    }
}

void IconStore::ShowFromBundle(WWWLoader& loader, UITexture& widget, const std::string& name,
                               const std::string& folder) {
    AssetBundle* bundle = loader.assetBundle();
    if (!bundle) throw Error("The bundle is gone");
    const std::string key = KeyOf(name, folder);
    if (!bundle->Contains(name)) return YLog::Log("can't find {0}", key);

    // The alpha half of a split icon lies beside it under its name plus "_a", so "sword" goes with
    // "sword_a".
    const Icon icon{bundle->Load<Texture>(name), bundle->Load<Texture>(name + "_a")};
    // The longer side decides: 128x32 is cached, 64x64 is not. A cached icon restarts only its own
    // delay, so the bundle may go before it; a small one restarts the delay of the bundle it has
    // to be read from again.
    if (icon.color && std::max(icon.color->Width(), icon.color->Height()) >= kCachedSize) {
        mTextureCacheMap[key] = icon;
        mReleases.Touch(key, ResourceType::Type_Texture);
    } else {
        mReleases.Touch(folder, ResourceType::Type_Icon);
    }
    Show(icon, widget);
}

void IconStore::Show(const Icon& icon, UITexture& widget) {
    if (!icon.alpha) {
        widget.SetMainTexture(icon.color);
        // Clears the material that an earlier split icon may have left on the widget.
        widget.SetMaterial(nullptr);
        return;
    }
    Shader* shader = ShaderManager::Instance().UITranspartEtcUsingRShader;
    const auto material = MakeAsset<Material>(shader);
    material->SetMainTexture(icon.color);
    material->SetTexture("_AlphaTex2", icon.alpha);
    // The colour texture is in the material here, next to its alpha half, so the widget's own
    // texture is cleared.
    widget.SetMainTexture(nullptr);
    widget.SetMaterial(material);
    widget.SetShader(shader);
}

void IconStore::LoadIcon(const std::string& folder, voidDelegate callback) {
    if (folder.empty()) {
        YLog::Log("[Key path: err happens!] want to load empty icon , stack:{0}", UIHelper::GetStackTraceModelName());
        return callback();
    }
    mBundles.AddWWWLoaderQueueToBatch(UILoadResource::IconPath(folder),
                                      [this, callback = std::move(callback)](WWWLoaderBatch& batch) {
                                          // One path was asked for, so the first entry is the icon
                                          // bundle.
                                          InstantiateIconResource(*batch.dependentLoaderQueue().front().MainLoader);
                                          callback();
                                      });
}

void IconStore::InstantiateIconResource(WWWLoader& loader) {
    const std::string& url = loader.url();
    // A second load of the same folder must not get past this: it would take another reference,
    // while `ReleaseBundle` gives back just one.
    if (mBundles.GetResourceInfo(url)) return;
    const size_t start = url.find(UILoadResource::kIconFolder) + UILoadResource::kIconFolder.size();
    // Cuts out what lies between the icon folder and the suffix. Slashes inside it stay, so a
    // nested folder such as "item/weapon" keeps its full name as the key.
    const std::string folder = url.substr(start, url.size() - start - UILoadResource::kSuffix.size());

    mBundles.AddResourceInfo(url, folder);
    loader.SetWWWLoaderRefCount(loader.WWWLoaderRefCount() + 1);
    mIconBundleCacheMap[folder] = &loader;
    mReleases.Touch(folder, ResourceType::Type_Icon);
}

bool IconStore::IsAtHand(const std::string& name, const std::string& folder) const {
    // A held bundle counts even if it lacks the icon, since `GetIcon` would not load it again
    // either.
    return HoldsBundle(folder) || mTextureCacheMap.contains(KeyOf(name, folder));
}

void IconStore::ReleaseBundle(const std::string& folder) {
    const auto held = mIconBundleCacheMap.extract(folder);
    if (!held) return;
    // The handle can be empty if the loader has gone by itself; then there is no reference to give
    // back.
    if (WWWLoader* loader = held.mapped()) loader->SetWWWLoaderRefCount(loader->WWWLoaderRefCount() - 1);
    // Without this `InstantiateIconResource` would take the folder for loaded, and a later load
    // would never hold it again.
    mBundles.Remove(UILoadResource::Url(UILoadResource::IconPath(folder)));
}

}  // namespace vyr
