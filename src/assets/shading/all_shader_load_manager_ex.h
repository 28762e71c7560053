#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/common/singleton.h"
#include "platform/engine/object/asset.h"

namespace vyr {

class WWWLoader;
class WWWLoaderBatch;

/// Loads the shader bundle for `ShaderManager`.
class AllShaderLoadManagerEx : public Singleton<AllShaderLoadManagerEx> {
public:
    using AllShaderLoad = std::function<void(const std::vector<Ref<Asset>>&)>;

    void LoadAllShader(const std::string& shaderAssetName);

    /// Every asset of the bundle, as last loaded.
    std::vector<Ref<Asset>> AllShader;
    AllShaderLoad OnAllShaderLoad;

private:
    static void createShaderAsset(WWWLoaderBatch& batch, const std::string& shaderAssetName);
    void LoadAllShaderComplete(WWWLoaderBatch& batch);
    void LoadShaderAsset(WWWLoader& loader);
};

}  // namespace vyr
