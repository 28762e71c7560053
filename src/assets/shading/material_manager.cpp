/*
 * Stores parsed descriptions by pool name and then by key, and applies their values to materials.
 * A bundle replaces a whole pool, while a push adds to the existing one or starts it. Both lookups
 * share one search that tries the exact key first. Descriptions are shared and constant, so one
 * that a caller holds stays valid after its pool is replaced.
 */
#include "assets/shading/material_manager.h"

#include "assets/loading/www_loader.h"
#include "assets/pools/container_pools.h"
#include "foundation/log/ylog.h"
#include "platform/base/text.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/render/material/material.h"

namespace vyr {
namespace {

using Pools = DictionarysPool<std::string, MaterialManager::Description>;
using Kind = MaterialAttributeType;

void ApplyProperty(const SerializaMaterialAttribute& property, Material& material) {
    if (const auto& part = property.attribute) {
        const Vector4 v = part->Item3.OffsetsToV4();
        if (part->Item2 == Kind::Vector) material.SetVector(part->Item1, v);
        if (part->Item2 == Kind::Color) material.SetColor(part->Item1, {v.x, v.y, v.z, v.w});
        // The kind of the texture part decides here, but the property name comes from the vector
        // part. A vector of 2, 2, 0.5, 0 gives a scale of 2 by 2 and an offset of 0.5, 0.
        if (property.attributeTex && property.attributeTex->Item2 == Kind::TexEnv) {
            material.SetTextureScale(part->Item1, {v.x, v.y});
            material.SetTextureOffset(part->Item1, {v.z, v.w});
        }
    }
    // A number of another kind is skipped; Float and Range are set the same way.
    if (const auto& part = property.attributeFloat;
        part && (part->Item2 == Kind::Float || part->Item2 == Kind::Range)) {
        material.SetFloat(part->Item1, static_cast<float>(part->Item3));
    }
}

}  // namespace

MaterialManager& MaterialManager::Instance() {
    return Immortal<MaterialManager>();
}

void MaterialManager::CacheMaterialData(const std::string& poolName, WWWLoader& loader) {
    const std::vector<Ref<Asset>>& assets = loader.LoadAll();
    // This test must come before the assignment below, which gives up the old pool.
    if (assets.empty()) return YLog::Log("Error: Cache Material faild {0}", loader.url());

    // The new pool is installed before any text is parsed, so what was read before a malformed
    // text can already be found.
    auto& pool = *(materialDataDic[poolName] = Pools::Get());
    for (Asset* asset : assets) {
        const auto* text = Cast<TextAsset>(asset);
        // Assets of other types in the bundle are passed over.
        if (!text) continue;
        if (Description description = MaterialDates::Parse(text->Text())) {
            // When two texts share a name, the later one wins.
            pool[text->Name()] = std::move(description);
        } else {
            EngineLog::Warning("Data is Faild!! {0}", text->Name());
        }
    }
}

void MaterialManager::PushMaterialDataInPool(const std::string& poolName, Description materialDates) {
    if (!materialDates) return;
    auto& pool = materialDataDic[poolName];
    // Indexing creates a null pointer for a new pool name. It must be filled at once, because Find
    // dereferences the pool without a test.
    if (!pool) pool = Pools::Get();
    (*pool)[materialDates->shader] = materialDates;
}

MaterialManager::Description MaterialManager::GetMaterialDataByOutRefPool(const std::string& poolName,
                                                                          const std::string& mat_key) const {
    return Find(poolName, mat_key, false);
}

MaterialManager::Description MaterialManager::GetMaterialDataInAnyCase(const std::string& poolName,
                                                                       const std::string& mat_key) const {
    return Find(poolName, mat_key, true);
}

MaterialManager::Description MaterialManager::Find(const std::string& poolName, const std::string& mat_key,
                                                   bool any_case) const {
    const auto pool = materialDataDic.find(poolName);
    // A missing pool gives null silently; the warning below is for a pool that exists but lacks
    // the key.
    if (pool == materialDataDic.end()) return nullptr;
    // The exact match goes first, so with both Rock and rock in a pool each is found by its own
    // spelling. Otherwise the first match in the pool's order is taken.
    if (const auto found = pool->second->find(mat_key); found != pool->second->end()) return found->second;
    if (any_case) {
        // A pool holds the materials of one folder, and this is asked once for each material that is rebuilt.
        for (const auto& [name, description] : *pool->second) {
            if (EqualsIgnoreCase(name, mat_key)) return description;
        }
    }
    EngineLog::Warning("No has {0} in {1}", mat_key, poolName);
    return nullptr;
}

void MaterialManager::AnalysisMaterial(const Description& materialDates, Material* material) {
    // Accepts null for either argument, so the result of a failed lookup can be passed straight
    // in.
    if (!materialDates || !material) return;
    for (const auto& property : materialDates->materialAttributes) ApplyProperty(property, *material);
}

}  // namespace vyr
