/*
 * Keeps a registry of shaders by name, filled from one bundle, and answers the toolkit's lookups
 * from it. A load stores the caller's callback; its completion refills the registry, resolves the
 * common shaders, raises the flag and then runs the callback, in that order. Lookups in between
 * still see the earlier content.
 */
#include "assets/shading/shader_manager.h"

#include "assets/toolkit_hooks/res_common.h"
#include "foundation/log/ylog.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/render/material/shader.h"

namespace vyr {

VYR_DESCRIBE(ShaderHolder) {
    type.Field("ShaderName", &ShaderHolder::ShaderName);
}

void ShaderManager::Init() {
    ResCommon::instance().findShader = std::bind_front(&ShaderManager::FindShader, Share(this));
}

void ShaderManager::FindAll(const std::string& shaderAssetName, ShaderFindComplete onShaderFind) {
    YLog::Log("ShaderManager Load All");
    OnShaderFind = std::move(onShaderFind);
    AllShaderLoadManagerEx& loader = AllShaderLoadManagerEx::Instance();
    // Set first: a bundle that is still loaded completes inside the request.
    loader.OnAllShaderLoad = std::bind_front(&ShaderManager::FindAllSuc, Share(this));
    loader.LoadAllShader(shaderAssetName);
}

void ShaderManager::FindAllSuc(const std::vector<Ref<Asset>>& allShader) {
    YLog::Log("Shader Load Success");
    // The default shader is not reset with the list, so a later bundle without one still has a
    // fallback.
    mShaderList.clear();
    for (Asset* asset : allShader) {
        auto* shader = Cast<Shader>(asset);
        AddShader(shader);
        if (shader && !mDefaultShader && shader->Name() == "S5/Default") mDefaultShader = shader;
    }
    // Needs the filled registry and the default, and comes before the callback so that the
    // callback finds the common shaders set.
    InitCommUseShader();
    mAllShaderLoadComplete = true;
    // Taken out first, so that two loads in flight do not both start the scripts.
    if (const auto on_found = std::exchange(OnShaderFind, {})) on_found();
}

void ShaderManager::InitCommUseShader() {
    CharacterTexShader = FindShader("S5/Character/Unlit/Texture");
    CharacterEtcTranspartShader = FindShader("S5/Character/Etc/Unlit_Transparent");
    CharacterTranspartShader = FindShader("S5/Character/Unlit/Transparent");
    SceneTexShader = FindShader("S5/Scene/Unlit/Texture");
    UITranspartEtcUsingRShader = FindShader("S5/UI/Transparent_Colored_ETC_Alpha_using_R_channel");
    UITranspartColorShader = FindShader("Unlit/Transparent Colored");
}

Shader* ShaderManager::FindShader(const std::string& shaderName) const {
    const auto found = mShaderList.find(shaderName);
    // A null entry counts as missing. The result itself is null as long as no default has been
    // found.
    return found != mShaderList.end() && found->second ? found->second : mDefaultShader;
}

Shader* ShaderManager::GetDefaultShader() const {
    return mDefaultShader;
}

void ShaderManager::AddShader(Shader* shader) {
    // A later shader of the same name replaces the earlier one, while the default keeps the first.
    if (shader && !shader->Name().empty()) mShaderList[shader->Name()] = shader;
}

}  // namespace vyr
