// Where the builders find their bundles, and how they make materials of them.

#include <algorithm>

#include "actors/spawn/character_spawn_manager.h"
#include "actors/spawn/object_spawn.h"
#include "assets/loading/batch_manager.h"
#include "assets/shading/material_manager.h"
#include "assets/shading/shader_manager.h"
#include "foundation/common/util.h"
#include "foundation/log/ylog.h"
#include "online/update/res_service.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// Scripts set the patterns, so they are not handed to the formatter, which throws for a stray brace.
std::string BundleUrl(const std::string& pattern, std::string_view name) {
    // A pattern "npc/{0}.abnd" and the name "wolf" give the asset path of "npc/wolf.abnd". A
    // pattern without "{0}" gives the same path for every name.
    return Util::GetAssetPath(ReplaceAll(pattern, "{0}", name));
}

// The result is a reference into the pattern map or to the static fallback, so nothing is copied.
// The fallback has no "{0}", so a type without a pattern gets one and the same path whatever the
// resource is called.
const std::string& PatternOf(EntityType type) {
    static const std::string kUnknown = "UnknowEntityType.abnd";
    const auto& patterns = ObjectSpawn::BundlePaths().mResPath;
    const auto pattern = patterns.find(type);
    return pattern == patterns.end() ? kUnknown : pattern->second;
}

}  // namespace

ObjectSpawn::ResPaths& ObjectSpawn::BundlePaths() {
    return Immortal<ResPaths>();
}

std::string ObjectSpawn::GetResPath(const std::string& res_name) const {
    // Here the name already is a path, so the entity type and its pattern play no part.
    if (mUseAbsolutePath) return Util::GetAssetPath(res_name);
    return BundleUrl(PatternOf(mEntityType), res_name);
}

void ObjectSpawn::SetManagerKey(std::string manager_key) {
    // The sharing key is put together first, because the move below takes the text of manager_key.
    // It holds the pattern as it is now: one that SetResPath sets later enters the key only at the
    // next call.
    mSharingKey = manager_key + '|' + std::string(EntityTypeName(mEntityType)) + '|' + PatternOf(mEntityType);
    mManagerKey = std::move(manager_key);
}

void ObjectSpawn::SetResPath(EntityType type, std::string path) {
    ObjectSpawn::BundlePaths().mResPath[type] = std::move(path);
}

void ObjectSpawn::SetDefaultDummyResPath(EntityType type, std::string path) {
    ObjectSpawn::BundlePaths().mDefaultResPath[type] = std::move(path);
}

std::string ObjectSpawn::GetDefaultDummyResPath(EntityType type) {
    const ObjectSpawn::ResPaths& paths = ObjectSpawn::BundlePaths();
    // A path that was set wins even if it is empty. Without one, the types in built_types get the
    // circle shadow and the others an empty path.
    if (const auto set = paths.mDefaultResPath.find(type); set != paths.mDefaultResPath.end()) return set->second;
    return std::ranges::count(paths.built_types, type) > 0 ? GetCircleShadowResPath() : "";
}

const std::string& ObjectSpawn::GetCircleShadowResPath() {
    std::string& path = ObjectSpawn::BundlePaths().CircleShadowResPath;
    if (path.empty()) {
        // The choice is made once, since the path is not empty afterwards. Only RESOURCE_NOT_FOUND
        // leads to the second bundle; with any other status the first one stays.
        path = "model/prefab/circleshadow2_prefab.abnd";
        const LocalResourceStatus status = ResService::Instance().GetLocalResourceStatus(Util::GetAssetPath(path));
        if (status == LocalResourceStatus::RESOURCE_NOT_FOUND) path = "model/prefab/circleshadow_prefab.abnd";
    }
    return path;
}

void ObjectSpawn::InitMaterialInfo() {
    // The flag is set only when the batch has arrived, so a call before that starts another load.
    // The callback then passes over the pools that are already cached.
    if (initMaterialData) return;
    std::vector<std::string> urls;
    for (const auto& [type, pattern] : ObjectSpawn::BundlePaths().mResPath) {
        std::string url = BundleUrl(pattern, "material_datas");
        // Types may share a pattern, and each bundle is to be asked for once.
        if (std::ranges::count(urls, url) == 0) urls.push_back(std::move(url));
    }
    BatchManager::instance().LoadBundles("material_datas loader", urls, [](WWWLoaderBatch& batch) {
        // First, since a malformed description throws. The bundles stay until the scheduler's next update.
        batch.Release();
        MaterialManager& materials = MaterialManager::Instance();
        for (const DependentWWWAssetLoader& entry : batch.dependentLoaderQueue()) {
            WWWLoader& loader = entry.GetMainAssetLoader();
            const std::string pool = GetMaterialPoolByLoaderUrl(loader.url());
            if (!materials.Check(pool)) materials.CacheMaterialData(pool, loader);
        }
        // Reached only when every pool went through. If a description throws, the flag stays unset
        // and a later call loads again.
        initMaterialData = true;
    });
}

// The pool is the name of the folder that holds the bundle: "assets/model/npc/wolf.abnd" gives the
// folder "assets/model/npc" and so "npc". With fewer than two slashes, as in "npc/wolf.abnd", the
// pool is empty.
std::string ObjectSpawn::GetMaterialPoolByLoaderUrl(std::string_view url) {
    if (std::ranges::count(url, '/') < 2) return "";
    const std::string_view folder = url.substr(0, url.rfind('/'));
    return std::string(folder.substr(folder.rfind('/') + 1));
}

// Two nulls are equal, and a null never equals a material. Otherwise only the name and the main
// texture count; shaders and other properties are not compared.
bool ObjectSpawn::IsMaterialEqual(const Material* lhs, const Material* rhs) {
    return lhs == rhs || (lhs && rhs && lhs->Name() == rhs->Name() && lhs->MainTexture() == rhs->MainTexture());
}

// The name is lowered and loses each "_mat" before the lookup, so "Wolf_Mat" is looked up as
// "wolf". Without a description the result holds a null material, which callers must check for.
ObjectSpawn::RebuiltMaterial ObjectSpawn::RebuildMaterial(WWWLoader& loader, const std::string& material_name) {
    // The bundle's file name is taken in lower case, so its description's name is compared in any case.
    const MaterialManager::Description description = MaterialManager::Instance().GetMaterialDataInAnyCase(
        GetMaterialPoolByLoaderUrl(loader.url()), ReplaceAll(ToLower(material_name), "_mat", ""));
    RebuiltMaterial result;
    if (!description) return result;

    result.material = MakeAsset<Material>(ShaderManager::Instance().FindShader(description->shader));
    MaterialManager::AnalysisMaterial(description, result.material);
    for (const SerializaMaterialAttribute& property : description->materialAttributes) {
        if (!property.attributeTex) continue;
        const std::string& texture_name = property.attributeTex->Item3.textureName;
        // A texture that is not in the bundle does not stop the others. Its name goes back to the
        // caller, which does the logging, and has_texture is true as soon as one was found.
        if (const Ref<Texture> texture = loader.Load<Texture>(texture_name)) {
            result.material->SetTexture(property.attributeTex->Item1, texture);
            result.has_texture = true;
        } else {
            result.missing_textures.push_back(texture_name);
        }
    }
    return result;
}

Ref<Material> ObjectSpawn::SetEtcMaterial(WWWLoader& loader, const std::string& material_name) {
    // It never throws: the caller's load goes on without the material, and others may wait for that load.
    try {
        const RebuiltMaterial rebuilt = RebuildMaterial(loader, material_name);
        // This throw is caught below, so a missing description ends like any other failure: a
        // warning and a material with the default shader. Missing textures only warn, and the
        // material is still used.
        if (!rebuilt.material)
            throw Error("There is no description of the material {0}, for {1}", material_name, loader.url());
        for (const std::string& texture : rebuilt.missing_textures) {
            EngineLog::Warning("Loading Material Faild.. {0} , {1}", texture, loader.url());
        }
        rebuilt.material->SetName(material_name);
        return rebuilt.material;
    } catch (const std::exception& failure) {
        YLog::LogWarning("{0}", failure.what());
    }
    return MakeAsset<Material>(ShaderManager::Instance().GetDefaultShader());
}

Material* ObjectSpawn::CachedMaterial(const std::string& material_name) const {
    // Materials are cached by name and URL. The URL is worked out here before any loader exists,
    // so it has to match the loader's URL under which CacheMaterial stores.
    return CharacterSpawnManager::Instance().GetMaterial(material_name, GetResPath(material_name));
}

Material* ObjectSpawn::CacheMaterial(WWWLoader& loader, const std::string& material_name) {
    CharacterSpawnManager& caches = CharacterSpawnManager::Instance();
    // Another load may have cached the material since this one was requested.
    if (Material* cached = caches.GetMaterial(material_name, loader.url())) return cached;
    return caches.AddMaterial(material_name, loader.url(), SetEtcMaterial(loader, material_name));
}

}  // namespace vyr
