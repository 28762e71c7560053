/*
 * Makes asset loading, asset bundles, object templates and text assets usable from Lua by
 * describing the C++ types to a `lua::State` as chains of named entries. Running a wrap function
 * loads nothing; the engine calls behind the entries happen when a script uses them. Where one
 * script name has several argument lists, lambdas decide which engine call each list reaches.
 */
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/glue.h"
#include "platform/lua/glue/glue.h"

namespace vyr {

void ResourcesWrap(lua::State& lua) {
    // The two forms of Load are lambdas because `Resources::Load` is called with one argument or
    // with two, and a bare function pointer cannot express both.
    lua.Library("Resources")
        .Function("Load(path)", [](std::string_view path) { return Resources::Load(path); })
        .Function("Load(path, type)",
                  [](std::string_view path, const ClassInfo& type) { return Resources::Load(path, type); })
        .Function("UnloadUnusedAssets", &Resources::UnloadUnusedAssets);
    // LoadAll without a type goes through a lambda so that the default argument in C++ applies; a
    // member pointer carries no defaults, so `&AssetBundle::LoadAll` needs the type from the
    // script.
    lua.Class<AssetBundle>("AssetBundle")
        .Function("OpenFile(path)", &AssetBundle::OpenFile)
        .Function("OpenMemory(bytes)", &AssetBundle::OpenMemory)
        .Property("name", &AssetBundle::Name)
        .Property("isOpen", &AssetBundle::IsOpen)
        .Property("assetNames", &AssetBundle::AssetNames)
        .Property("scenePaths", &AssetBundle::ScenePaths)
        .Property("mainAsset", &AssetBundle::MainAsset)
        .Method("Contains(name)", &AssetBundle::Contains)
        .Method("Load(name)", [](AssetBundle& bundle, std::string_view name) { return bundle.Load(name); })
        .Method("Load(name, type)", [](AssetBundle& bundle, std::string_view name,
                                       const ClassInfo& type) { return bundle.Load(name, type); })
        .Method("LoadAll", [](AssetBundle& bundle) { return bundle.LoadAll(); })
        .Method("LoadAll(type)", &AssetBundle::LoadAll)
        .Method("Unload(destroyLoaded)", &AssetBundle::Unload);
    // The parameter types written in the lambdas select the overload of `Instantiate`: none, a
    // parent, or a position with a rotation.
    lua.Class<ObjectTemplate>("ObjectTemplate")
        .Property("root", &ObjectTemplate::Root)
        .Method("Instantiate", [](ObjectTemplate& self) { return self.Instantiate(); })
        .Method("Instantiate(parent)", [](ObjectTemplate& self, Transform* parent) { return self.Instantiate(parent); })
        .Method("Instantiate(at, turn)",
                [](ObjectTemplate& self, Vector3 at, Quaternion turn) { return self.Instantiate(at, turn); });
}

void TextAssetWrap(lua::State& lua) {
    // `bytes` reads `TextAsset::Data`. Scripts depend on the string, so the C++ method can be
    // renamed freely, but the string cannot.
    lua.Class<TextAsset>("TextAsset").Property("text", &TextAsset::Text).Property("bytes", &TextAsset::Data);
}

}  // namespace vyr
