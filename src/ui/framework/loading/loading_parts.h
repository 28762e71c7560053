#pragma once

#include <string>

// What the loading screen's view and prompts are put together from.

namespace vyr {

class AssetBundle;
class SceneObject;
class Texture;
class UILabel;
class UITexture;

/// Where a widget's centre lies in its parent, and its size.
struct Place {
    int x, y, width, height;
};

/// The text under `key` in the scripts' table "LoadingModule", or else `fallback`.
std::string LoadingText(std::string_view key, std::string fallback = "");
/// Why the player should fetch a newer client.
std::string ClientUpdateText(bool is_forced);

/// A child named `name`. Without a picture it shows nothing.
UITexture& AddPicture(SceneObject& parent, std::string_view name, Texture* picture, Place place);
/// The same with the bundle's texture of that name.
UITexture& AddPicture(SceneObject& parent, std::string_view name, AssetBundle& bundle, Place place);
/// An empty label, above the other widgets under `parent`, whose text shrinks to fit.
UILabel& AddLabel(SceneObject& parent, std::string_view name, int font_size, Place place);

}  // namespace vyr
