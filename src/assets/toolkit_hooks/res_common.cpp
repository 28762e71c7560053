/*
 * Holds the one table of hooks and fills it with fallbacks that forward to the UI loader or the
 * asset hooks, until others, such as the shader registry, bind their own.
 */
#include "assets/toolkit_hooks/res_common.h"

#include "assets/asset_hooks.h"
#include "assets/toolkit_hooks/ui_loader.h"
#include "foundation/common/util.h"
#include "platform/engine/scene/scene_object.h"

namespace vyr {

ResCommon& ResCommon::instance() {
    if (!mInstance) {
        // Must be assigned before the binding, which calls instance() again and would otherwise
        // recurse.
        mInstance = new ResCommon();
        if (!SceneObject::Find("UI_Resource")) BindResDelegate();
    }
    return *mInstance;
}

// The hooks readtesInStreamingAsset and destroyLuaObj are not touched here and keep their binding.
void ResCommon::BindResDelegate() {
    ResCommon& hooks = instance();
    const UILoader* fallback = &UILoader::instance();
    hooks.getsprite = std::bind_front(&UILoader::GetSprite, fallback);
    hooks.getAtlas = std::bind_front(&UILoader::GetAtlas, fallback);
    hooks.findShader = std::bind_front(&UILoader::FindShader, fallback);
    // Reports completion at once without loading anything.
    hooks.getAtlases = [](const std::vector<std::string>&, const voidDelegate& fun) { fun(); };
    hooks.pushSpriteIntoCreateContentList = [](UIExFrameASprite& sp) { AssetHooks::Get().init_sprite_atlas(sp); };
    hooks.pushTextureIntoCreateContentList = [](UITexture& sp) { AssetHooks::Get().fetch_widget_texture(sp); };

    // Unset, these do nothing and give null.
    hooks.getButtonFromPool = nullptr;
    hooks.getSpriteFromPool = nullptr;
    hooks.getLabelFromPool = nullptr;
    hooks.pushLabelIntoCreateContentList = nullptr;
    hooks.getIcon = nullptr;
}

std::string ResCommon::GetOsType() {
    return std::string(Util::kOsType);
}

}  // namespace vyr
