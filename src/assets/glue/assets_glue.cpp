/*
 * Registers asset classes and libraries with a Lua state, one function for each Lua name. Most
 * methods are bound directly. Lambdas stand in where a script may pass nil, and turn it into an
 * empty string or into no call at all.
 */
#include "assets/glue/glue.h"
#include "assets/loading/async_res_loader.h"
#include "assets/loading/sync_res_loader.h"
#include "assets/loading/www_loader_batch.h"
#include "assets/pools/pool_manager.h"
#include "assets/shading/shader_manager.h"
#include "foundation/glue/singleton_glue.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/render/material/shader.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {

void PoolManagerWrap(lua::State& lua) {
    lua.Class<PoolManager>("PoolManager")
        .StaticProperty("instance", &PoolManager::instance)
        .Method("ClearAllCache(clearHighWeightResource)", &PoolManager::ClearAllCache)
        .Method("Destroy", &PoolManager::Destroy);
}

void ShaderManagerWrap(lua::State& lua) {
    // The base is given by name, which must stay the same as the one `Singleton_ShaderManagerWrap`
    // registers.
    lua.Class<ShaderManager>("ShaderManager")
        .Base("Singleton_ShaderManager")
        .Method("FindShader(name)", [](const ShaderManager& self,
                                       std::optional<std::string> name) { return self.FindShader(name.value_or("")); })
        .Method("GetDefaultShader", &ShaderManager::GetDefaultShader)
        .Method("CheckAllShaderLoadComplete", &ShaderManager::CheckAllShaderLoadComplete);
}

void Singleton_ShaderManagerWrap(lua::State& lua) {
    SingletonWrap<ShaderManager>(lua, "Singleton_ShaderManager");
}

void SyncResLoaderWrap(lua::State& lua) {
    // These calls hand their result straight back to the script, unlike those of `AsyncResLoader`,
    // which answer through a callback.
    lua.Library("SyncResLoader")
        .Function("LoadBundle(resName)", &SyncResLoader::LoadBundle)
        .Function(
            "LoadSceneObjectFromBundle(name)",
            [](std::optional<std::string> name) { return SyncResLoader::LoadSceneObjectFromBundle(name.value_or("")); })
        .Function("LoadTextureFromBundle(resName)", &SyncResLoader::LoadTextureFromBundle)
        .Function("LoadTexture(resName)", &SyncResLoader::LoadTexture);
}

void AsyncResLoaderWrap(lua::State& lua) {
    // `AssetLoadingCommTexComplete` is also the completion that `AsyncLoadCommTexFromLua` gives
    // its own batch. It releases a valid batch, so a script that calls it gives up its hold.
    lua.Library("AsyncResLoader")
        .Function("AsyncLoadCommTexFromLua(names, callback)",
                  [](std::optional<std::vector<std::string>> names, const lua::Function& callback) {
                      // With nil for the list nothing is requested and the callback is never
                      // called.
                      if (names) AsyncResLoader::AsyncLoadCommTexFromLua(*names, callback);
                  })
        .Function("AssetLoadingCommTexComplete(batch)", &AsyncResLoader::AssetLoadingCommTexComplete);
}

}  // namespace vyr
