#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/common/void_delegate.h"
#include "platform/base/ordered_map.h"

namespace vyr {

class Font;
class SceneObject;
class Shader;
class UIAtlas;
class UISprite;
class UITexture;

/// The toolkit's provider of last resort. A client has no project files to look into, so it finds only shaders.
class UILoader {
public:
    /// One item of a sprite symbol, which reads "atlas:sprite|atlas:sprite".
    struct SpriteSet {
        std::string atlas;
        std::string sprite;
    };

    enum class LResourceType { eResource_Unknown = 0, eResource_Texture = 1, eResource_Font = 2, eResource_Audio = 3 };

    struct LResourceData {
        static LResourceData Create(std::string path, int32_t size) { return {std::move(path), size}; }

        std::string mPath;
        int32_t mSize = 0;
        LResourceType mType = LResourceType::eResource_Unknown;
    };

    struct LUIResourceData {
        std::string mName;
        LResourceData mPanelData;
        std::vector<LResourceData> mDependence;
        std::vector<LResourceData> mDependencePrefabs;
    };

    struct LUIIconData {
        void Clear() { mIconDatas.clear(); }
        bool Contains(const std::string& name) const { return mIconDatas.contains(name); }
        const LUIResourceData* GetData(const std::string& name) const;

        OrderedMap<std::string, LUIResourceData> mIconDatas;
    };

    static UILoader& instance();
    static void CreateInstance() { instance(); }

    template <class T>
    T* GetResource(const std::string& /*name*/) const {
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetResources(const std::vector<std::string>& /*names*/) const {
        return {};
    }
    Font* GetFont(const std::string& name) const { return GetResource<Font>(name); }
    // These two never call back.
    UIAtlas* GetAtlas(SceneObject*, const std::string& name, const voidDelegate&) const {
        return GetResource<UIAtlas>(name);
    }
    void GetIcon(UITexture&, const std::string& /*name*/, const std::string& /*path*/, const voidDelegate&) const {}
    // These two call back at once.
    UIAtlas* GetResource_Ex(const std::string& name, const voidDelegate& fun) const;
    Font* GetFont_Ex(const std::string& name, const voidDelegate& fun) const;

    Shader* FindShader(const std::string& name) const;
    /// Appends the symbol's sprite names to `sprites` and calls back; for an empty symbol it does neither.
    void GetSprite(const std::string& symbol, UIAtlas*& atlas, std::vector<std::string>& sprites, UISprite* sprite,
                   const voidDelegate& fun) const;

    /// The built-in text "UIAtlasSetting", read once. Empty when that is missing or malformed.
    LUIIconData& iconData();
    /// Lists in `Atlas` the icon entries that are textures.
    void Init();
    const std::vector<std::string>& Atlas() const { return mAtlasList; }

private:
    std::optional<LUIIconData> mIconData;
    std::vector<std::string> mAtlasList;
};

}  // namespace vyr
