#pragma once

#include <string>
#include <unordered_map>

#include "assets/shading/all_shader_load_manager_ex.h"

namespace vyr {

class Shader;

/// The game's shaders by name. They all come in one bundle, and the scripts do not start before it is in.
class ShaderManager : public Singleton<ShaderManager> {
public:
    using ShaderFindComplete = std::function<void()>;

    /// Makes the widget toolkit find its shaders here.
    void Init();
    /// Loads "shader/<name>.abnd" and refills the registry from it. Until then the old shaders serve; if the bundle
    /// fails, nothing more happens.
    void FindAll(const std::string& shaderAssetName, ShaderFindComplete onShaderFind);
    /// Replaces all that is registered by the shaders among these assets.
    void FindAllSuc(const std::vector<Ref<Asset>>& allShader);
    /// Once true, it stays true.
    bool CheckAllShaderLoadComplete() const { return mAllShaderLoadComplete; }

    /// The default shader for a name that is not registered.
    Shader* FindShader(const std::string& shaderName) const;
    /// The first "S5/Default" that a bundle brought; null before.
    Shader* GetDefaultShader() const;
    /// It counts until the registry is next filled.
    void AddShader(Shader* shader);

    Ref<Shader> CharacterTexShader;
    Ref<Shader> CharacterEtcTranspartShader;
    Ref<Shader> CharacterTranspartShader;
    Ref<Shader> SceneTexShader;
    Ref<Shader> UITranspartEtcUsingRShader;
    Ref<Shader> UITranspartColorShader;

private:
    void InitCommUseShader();

    std::unordered_map<std::string, Ref<Shader>> mShaderList;
    ShaderFindComplete OnShaderFind;
    bool mAllShaderLoadComplete = false;
    Ref<Shader> mDefaultShader;
};

/// A data record by which content can name a shader.
class ShaderHolder final : public Asset {
    VYR_CLASS(ShaderHolder, Asset);

public:
    std::string ShaderName;
};

}  // namespace vyr
