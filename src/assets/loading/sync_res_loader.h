#pragma once

#include <memory>
#include <string>

#include "platform/engine/object/asset.h"

namespace vyr {

class AssetBundle;
class ObjectTemplate;
class Texture2D;

/// Loads within the call, from the current copy of a file. A missing or damaged file gives a warning and null.
/// Bundle names are relative to the platform's bundle folder.
class SyncResLoader {
public:
    /// The caller unloads it.
    static std::shared_ptr<AssetBundle> LoadBundle(const std::string& resName);
    /// The bundle's first asset, if that is a template.
    static Ref<ObjectTemplate> LoadSceneObjectFromBundle(const std::string& resName);

    // Both keep their result in `CommonTextures`.
    /// The bundle's main asset, if that is a texture.
    static Ref<Texture2D> LoadTextureFromBundle(const std::string& resName);
    /// From a PNG or JPEG file below "misc".
    static Ref<Texture2D> LoadTexture(const std::string& resName);
};

}  // namespace vyr
