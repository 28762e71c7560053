#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/common/void_delegate.h"
#include "platform/base/text.h"

namespace vyr {

class ExUIButton;
class Object;
class SceneObject;
class Shader;
class UIAtlas;
class UIExFrameASprite;
class UILabel;
class UISprite;
class UITexture;

/// The hooks through which widgets reach what only the game has. The UI resource manager, the window manager and the
/// shader registry bind theirs at start-up.
class ResCommon {
public:
    /// The first access binds the fallbacks, unless the UI resource manager's object exists already.
    static ResCommon& instance();
    /// Binds the fallbacks over whatever is bound.
    static void BindResDelegate();
    static std::string GetOsType();

    /// The downloaded copy of a file, else the packaged one.
    Hook<std::optional<Bytes>(const std::string& path)> readtesInStreamingAsset;

    // Queue a widget to be set up after the frame's updates.
    Hook<void(UIExFrameASprite& sp)> pushSpriteIntoCreateContentList;
    Hook<void(UITexture& sp)> pushTextureIntoCreateContentList;
    Hook<void(UILabel& lb)> pushLabelIntoCreateContentList;

    // Null tells the caller to make a new one.
    Hook<UIExFrameASprite*()> getSpriteFromPool;
    Hook<ExUIButton*()> getButtonFromPool;
    Hook<UILabel*()> getLabelFromPool;

    /// Calls `fun` when all the atlases are loaded.
    Hook<void(const std::vector<std::string>& atlasList, voidDelegate fun)> getAtlases;
    Hook<void(const std::string& symbol, UIAtlas*& atlas, std::vector<std::string>& Sprites, UISprite* sprite,
              voidDelegate fun)>
        getsprite;
    /// The atlas if it is loaded, counted as a reference of `sprite`. Otherwise null, and `fun` once it has loaded.
    Hook<UIAtlas*(SceneObject* sprite, const std::string& name, voidDelegate fun)> getAtlas;
    /// Puts the icon on the widget if its bundle is loaded. Otherwise calls `fun` once it has loaded.
    Hook<void(UITexture& tex, const std::string& textureName, const std::string& path, voidDelegate fun)> getIcon;
    Hook<Shader*(const std::string& shaderName)> findShader;
    Hook<void(Object* obj)> destroyLuaObj;

private:
    static inline ResCommon* mInstance = nullptr;
};

}  // namespace vyr
