#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/object/handle.h"

namespace vyr {

class AtlasStore;
class IconStore;
class UIExFrameASprite;
class UILabel;
class UITexture;

// Have a widget ask for its resource now, and bind it to its panel. Its load callback may run, and may destroy it.
void SetUpWidget(UIExFrameASprite& sprite);
/// Nothing for one that has a texture.
void SetUpWidget(UITexture& texture);

/// Gathers the widgets that ask for resources during a frame, loads all that they need in one batch, and then sets
/// them up together.
class WidgetBatcher {
public:
    WidgetBatcher(AtlasStore& atlases, IconStore& icons) : mAtlases(atlases), mIcons(icons) {}

    void Push(UIExFrameASprite& sprite);
    void Push(UITexture& texture);
    /// Hides it until its batch is in.
    void Push(UILabel& label);
    /// Starts the batch of the widgets gathered so far. With nothing to load they are set up inside this call.
    void Flush();

private:
    struct Widgets {
        std::vector<Handle<UIExFrameASprite>> sprites;
        std::vector<Handle<UITexture>> textures;
        std::vector<Handle<UILabel>> labels;
    };

    /// The paths of their bundles, each once. It starts the loads that make the icon store hold its share of them.
    std::vector<std::string> RequestBundles(const Widgets& widgets);
    static void SetUp(const Widgets& widgets);

    AtlasStore& mAtlases;
    IconStore& mIcons;
    Widgets mGathered;
    /// The sprites and textures among them.
    std::unordered_set<ObjectId> mListed;
};

}  // namespace vyr
