#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "foundation/log/ylog.h"
#include "platform/base/error.h"
#include "platform/engine/assets/text_asset.h"

namespace vyr {

class WWWLoader;

/// One of the texts that a scene's data bundle may hold.
struct ConfigKey {
    const char* key;
    /// What follows the scene's ID in the asset's name.
    const char* suffix;
};

/// The texts of a scene's data bundle, which outlive the bundle.
struct ConfigData {
    static constexpr ConfigKey kMapFile{"map_data", ""};
    static constexpr ConfigKey kModelTree{"map_info", "_info"};
    static constexpr ConfigKey kComponents{"map_fbx_mat_info", "_fbx_mat_info"};
    static constexpr ConfigKey kEffects{"map_effect_info", "_effect_info"};
    static constexpr ConfigKey kPrefabs{"map_prefab_info", "_prefab_info"};
    static constexpr ConfigKey kCameraPaths{"map_camerapath_info", "_camerapath_info"};

    /// Takes those of the texts that the loader's bundle has.
    ConfigData(WWWLoader& loader, std::string scene_id, std::span<const ConfigKey> keys);

    /// Null when the bundle had no such text.
    const TextAsset* Find(ConfigKey key) const;

    /// Null for a text that is missing, and for one that is damaged, which is logged.
    template <class T>
    std::shared_ptr<const T> Decode(ConfigKey key, T (*decode)(std::string_view)) const {
        try {
            if (const TextAsset* text = Find(key)) return std::make_shared<const T>(decode(text->Data()));
        } catch (const Error& error) {
            YLog::LogError("Cannot decode {0} of scene {1}: {2}", key.key, mSceneId, error.what());
        }
        return nullptr;
    }

    /// The same for a text that must be there. `warning` gets the scene's ID.
    template <class T>
    std::shared_ptr<const T> Require(ConfigKey key, T (*decode)(std::string_view), std::string_view warning) const {
        if (!Find(key)) YLog::LogWarning(warning, mSceneId);
        return Decode(key, decode);
    }

private:
    std::string mSceneId;
    std::map<std::string, Ref<TextAsset>> map_config_dic;
};

}  // namespace vyr
