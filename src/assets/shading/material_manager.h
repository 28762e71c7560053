#pragma once

#include <unordered_map>

#include "assets/shading/material_dates.h"
#include "platform/base/ordered_map.h"

namespace vyr {

class Material;
class WWWLoader;

/// Keeps material descriptions, in named pools, for the life of the process.
class MaterialManager {
public:
    using Description = std::shared_ptr<const MaterialDates>;

    static MaterialManager& Instance();

    /// Replaces the pool by the descriptions in the loader's bundle, under their asset names. An empty bundle changes
    /// nothing. Throws `Error` for a malformed text; those before it stay.
    void CacheMaterialData(const std::string& poolName, WWWLoader& loader);
    /// Stores it under the name of its shader.
    void PushMaterialDataInPool(const std::string& poolName, Description materialDates);
    /// Whether there is such a pool.
    bool Check(const std::string& check_key) const { return materialDataDic.contains(check_key); }
    /// Null without the pool; null and a warning when the pool lacks the key.
    Description GetMaterialDataByOutRefPool(const std::string& poolName, const std::string& mat_key) const;
    /// The same with the key compared in any case, as the names of bundles are.
    Description GetMaterialDataInAnyCase(const std::string& poolName, const std::string& mat_key) const;

    /// Applies the colours, vectors, numbers and texture placements. The textures themselves are left to the caller.
    static void AnalysisMaterial(const Description& materialDates, Material* material);

private:
    Description Find(const std::string& poolName, const std::string& mat_key, bool any_case) const;

    std::unordered_map<std::string, std::shared_ptr<OrderedMap<std::string, Description>>> materialDataDic;
};

}  // namespace vyr
