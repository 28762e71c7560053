/*
 * Picks a scene's texts out of its data bundle by asset name and finds them again by key.
 */
#include "world/scenes/records/config_data.h"

#include "assets/loading/www_loader.h"

namespace vyr {

ConfigData::ConfigData(WWWLoader& loader, std::string scene_id, std::span<const ConfigKey> keys)
    : mSceneId(std::move(scene_id)) {
    for (const auto& [key, suffix] : keys) {
        // For a scene s1, the key map_info is filled from the asset s1_info.
        if (Ref<TextAsset> text = loader.Load<TextAsset>(mSceneId + suffix)) map_config_dic[key] = std::move(text);
    }
}

const TextAsset* ConfigData::Find(ConfigKey key) const {
    const auto found = map_config_dic.find(key.key);
    return found == map_config_dic.end() ? nullptr : found->second.Get();
}

}  // namespace vyr
