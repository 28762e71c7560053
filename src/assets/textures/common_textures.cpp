/*
 * Holds one shared map of textures by name, in which a live entry wins over later additions and a
 * purge destroys the textures before it empties the map.
 */
#include "assets/textures/common_textures.h"

#include "platform/base/immortal.h"
#include "platform/engine/render/texture/texture_2d.h"

namespace vyr {
namespace {

struct TexturesByName : OrderedMap<std::string, Ref<Texture2D>> {};

}  // namespace

Texture2D* CommonTextures::Get(const std::string& name) {
    const auto found = All().find(name);
    return found == All().end() ? nullptr : found->second.Get();
}

void CommonTextures::Add(const std::string& name, Texture2D* texture) {
    // A destroyed texture reads as null here, so its entry is overwritten.
    if (texture && !Get(name)) Immortal<TexturesByName>()[name] = texture;
}

void CommonTextures::DestroyAll() {
    for (const auto& [name, texture] : All()) DestroyNow(texture);
    Immortal<TexturesByName>().clear();
}

const OrderedMap<std::string, Ref<Texture2D>>& CommonTextures::All() {
    return Immortal<TexturesByName>();
}

}  // namespace vyr
