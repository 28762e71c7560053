/*
 * Gives loaded effect materials the shader, values and textures that their descriptions name.
 * WithDescriptions makes sure the descriptions are in the material manager and then runs the
 * caller's continuation. Build looks them up there, so it belongs after that point. It sorts the
 * loaded dependencies by file name into materials, textures and the rest, and completes the
 * materials at the end.
 */
#include "fx/effects/fx_materials.h"

#include "assets/loading/batch_manager.h"
#include "assets/shading/material_manager.h"
#include "assets/shading/shader_manager.h"
#include "foundation/common/util.h"
#include "fx/effects/fx_manager.h"
#include "platform/engine/render/material/material.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {
namespace {

constexpr char kPool[] = "Effect";

using Textures = std::unordered_map<std::string, Ref<Texture2D>>;

void Complete(Material& material, const Textures& textures) {
    const auto description = MaterialManager::Instance().GetMaterialDataByOutRefPool(kPool, material.Name());
    if (!description) return;
    material.SetShader(ShaderManager::Instance().FindShader(description->shader));
    MaterialManager::AnalysisMaterial(description, &material);
    for (const SerializaMaterialAttribute& attribute : description->materialAttributes) {
        if (!attribute.attributeTex) continue;
        const auto texture = textures.find(attribute.attributeTex->Item3.textureName);
        // A texture that is not among this effect's dependencies is passed over, and the material
        // keeps what it has in that slot.
        if (texture != textures.end()) material.SetTexture(attribute.attributeTex->Item1, texture->second);
    }
}

}  // namespace

void FxMaterials::WithDescriptions(std::function<void()> then) {
    // With the descriptions present, `then` runs before this call returns; otherwise it runs from
    // the loader's callback. Callers must cope with both orders.
    if (MaterialManager::Instance().Check(kPool)) return then();
    // The batch is never released: its bundle stays for the life of the process.
    BatchManager::instance().LoadBundles(
        "material_datas loader", {Util::GetAssetPath("effect/Texture/material_datas.abnd")},
        [then = std::move(then)](WWWLoaderBatch& batch) {
            MaterialManager::Instance().CacheMaterialData(kPool, *batch.dependentLoaderQueue()[0].MainLoader);
            then();
        });
}

void FxMaterials::Build(std::span<const DependentWWWAssetLoader> dependencies) {
    std::vector<Ref<Material>> materials;
    Textures textures;
    for (const DependentWWWAssetLoader& dependency : dependencies) {
        WWWLoader& load = *dependency.MainLoader;
        const std::string* given_name = load.assetParams().Find<std::string>(0);
        const std::string_view file = given_name ? *given_name : std::string_view();
        if (Contains(file, ".mat")) {
            const Ref<Asset> first = load.assetBundle() ? FxManager::getMainAsset(*load.assetBundle()) : nullptr;
            if (auto* material = Cast<Material>(first)) materials.emplace_back(material);
        } else if (Contains(file, ".png")) {
            // The key has to equal the `textureName` that Complete looks up, which carries no
            // extension: "glow.png" is filed as "glow".
            const std::string name = ReplaceAll(file, ".png", "");
            textures[name] = load.Load<Texture2D>(name);
        } else {
            // Also reached by a dependency without a name, since an empty name contains neither
            // extension.
            load.LoadAll();
        }
    }
    // Waits for the end of the loop because a material may come before its textures in the list.
    for (Material* material : materials) Complete(*material, textures);
}

}  // namespace vyr
