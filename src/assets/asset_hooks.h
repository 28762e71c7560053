#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/immortal.h"

namespace vyr {

class UIExFrameASprite;
class UITexture;
struct TexDecoderResult;

/// What asset loading asks of the layers above it.
struct AssetHooks {
    static AssetHooks& Get() { return Immortal<AssetHooks>(); }

    // The two owners of an object cache, driven by `PoolManager`.
    Hook<void()> update_character_pool;
    Hook<void()> update_effect_pool;
    Hook<void()> clear_character_cache;
    Hook<void(bool clear_high_weight)> clear_effect_cache;

    // The last texture of a key has been decoded.
    Hook<void(const TexDecoderResult&)> effect_decoded;
    Hook<void(const std::string& key)> model_decoded;

    // What the fallbacks of `ResCommon` do with a widget.
    Hook<void(UIExFrameASprite&)> init_sprite_atlas;
    Hook<void(UITexture&)> fetch_widget_texture;
};

}  // namespace vyr
