/*
 * Reads files through ResService and turns them into bundles, templates or textures before
 * returning. ReadBundle does the reading and the warning for the three bundle functions, and the
 * two of them that take an asset out also unload the bundle. The two texture functions ask
 * CommonTextures first and share its keys, the plain resource names.
 */
#include "assets/loading/sync_res_loader.h"

#include "assets/textures/common_textures.h"
#include "foundation/common/util.h"
#include "online/update/res_service.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {
namespace {

/// `failure` names the operation in the warning.
std::shared_ptr<AssetBundle> ReadBundle(const std::string& resName, std::string_view failure) {
    const std::string path = Util::GetAssetPath(resName);
    std::optional<Bytes> bytes = ResService::Instance().ReadFileWithVersion(path);
    // A missing and an empty file both skip OpenMemory and end in the same warning as a bundle
    // that does not open.
    auto bundle = bytes && !bytes->empty() ? AssetBundle::OpenMemory(std::move(*bytes)) : nullptr;
    if (!bundle) YLog::LogWarning("SyncResLoader: {0} Failed. filePath = {1}", failure, path);
    return bundle;
}

}  // namespace

std::shared_ptr<AssetBundle> SyncResLoader::LoadBundle(const std::string& resName) {
    return ReadBundle(resName, "Load AssetBundle");
}

Ref<ObjectTemplate> SyncResLoader::LoadSceneObjectFromBundle(const std::string& resName) {
    // An empty name gives null without a read or a warning.
    const auto bundle = resName.empty() ? nullptr : ReadBundle(resName, "LoadSceneObjectFromBundle");
    if (!bundle) return nullptr;
    const std::vector<Ref<Asset>> assets = bundle->LoadAll();
    // Comes after LoadAll, and with false, so that the loaded assets stay usable.
    bundle->Unload(false);
    return assets.empty() ? nullptr : Cast<ObjectTemplate>(assets.front());
}

Ref<Texture2D> SyncResLoader::LoadTextureFromBundle(const std::string& resName) {
    if (Texture2D* cached = CommonTextures::Get(resName)) return cached;
    const auto bundle = ReadBundle(resName, "LoadTextureFromBundle");
    if (!bundle) return nullptr;
    const Ref<Texture2D> texture = Cast<Texture2D>(bundle->MainAsset());
    bundle->Unload(false);
    CommonTextures::Add(resName, texture);
    return texture;
}

Ref<Texture2D> SyncResLoader::LoadTexture(const std::string& resName) {
    if (Texture2D* cached = CommonTextures::Get(resName)) return cached;
    // For example, "hud.png" is read from "/misc/hud.png" but cached as "hud.png".
    const std::string path = Format("/misc/{0}", resName);
    const std::optional<Bytes> bytes = ResService::Instance().ReadFileWithVersion(path);
    const auto texture = MakeAsset<Texture2D>(1, 1);
    // A failure returns before CommonTextures::Add, so the next call reads the file again.
    if (!bytes || !texture->LoadImage(*bytes)) {
        YLog::LogWarning("SyncResLoader: Load Texture Failed. filePath = {0}", path);
        return nullptr;
    }
    texture->Apply(ReadableCopy::Release);
    CommonTextures::Add(resName, texture);
    return texture;
}

}  // namespace vyr
