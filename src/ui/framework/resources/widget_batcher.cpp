/*
 * Collects widgets through Push and, on Flush, turns them into one list of bundle paths that the
 * atlas store must have before SetUp runs over them all. Widgets are held by handles and checked
 * again before use, since they may be destroyed while the batch loads or while a neighbour is set
 * up.
 */
#include "ui/framework/resources/widget_batcher.h"

#include "ui/framework/resources/atlas_store.h"
#include "ui/framework/resources/icon_store.h"
#include "ui/framework/resources/ui_load_resource.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {

void SetUpWidget(UIExFrameASprite& sprite) {
    sprite.InitAtlas();
    if (sprite.IsAlive()) sprite.CreatePanel();
}

void SetUpWidget(UITexture& texture) {
    if (texture.MainTexture()) return;
    texture.GetTexture();
    if (texture.IsAlive()) texture.CreatePanel();
}

void WidgetBatcher::Push(UIExFrameASprite& sprite) {
    // A sprite pushed twice before a flush is listed once. Labels skip this check, as making one
    // opaque twice changes nothing.
    if (mListed.insert(sprite.Id()).second) mGathered.sprites.emplace_back(&sprite);
}

void WidgetBatcher::Push(UITexture& texture) {
    if (mListed.insert(texture.Id()).second) mGathered.textures.emplace_back(&texture);
}

void WidgetBatcher::Push(UILabel& label) {
    label.SetAlpha(0);
    mGathered.labels.emplace_back(&label);
}

void WidgetBatcher::Flush() {
    // Labels are not in mListed, so they need a test of their own; a batch of labels alone must
    // still run to show them again.
    if (mListed.empty() && mGathered.labels.empty()) return;
    // Moved aside: setting widgets up runs scripts, whose new widgets belong to the next batch.
    Widgets widgets = std::exchange(mGathered, {});
    mListed.clear();
    // A separate statement, because the paths must be read from the widgets before the lambda
    // below takes them over.
    std::vector<std::string> paths = RequestBundles(widgets);
    mAtlases.Require(std::move(paths), [widgets = std::move(widgets)] { SetUp(widgets); });
}

std::vector<std::string> WidgetBatcher::RequestBundles(const Widgets& widgets) {
    std::vector<std::string> paths;
    std::unordered_set<std::string> atlases, folders;
    for (const UIExFrameASprite* sprite : widgets.sprites) {
        // Three sprites on two atlases yield two paths. Sprites without an atlas name add none,
        // yet are still set up with the batch.
        if (!sprite || sprite->AtlasName().empty() || !atlases.insert(sprite->AtlasName()).second) continue;
        paths.push_back(UILoadResource::AtlasPath(sprite->AtlasName()));
    }
    for (const UITexture* texture : widgets.textures) {
        if (!texture || texture->TexturePath().empty() || texture->TextureName().empty()) continue;
        const std::string& folder = texture->TexturePath();
        // A folder is marked as seen only when one of its icons is not at hand, so an icon that is
        // ready does not hide a later one that needs the bundle.
        if (mIcons.IsAtHand(texture->TextureName(), folder) || !folders.insert(folder).second) continue;
        paths.push_back(UILoadResource::IconPath(folder));
        mIcons.LoadIcon(folder, {});
    }
    return paths;
}

void WidgetBatcher::SetUp(const Widgets& widgets) {
    for (UIExFrameASprite* sprite : widgets.sprites) {
        if (sprite) SetUpWidget(*sprite);
    }
    for (UITexture* texture : widgets.textures) {
        if (texture) SetUpWidget(*texture);
    }
    for (UILabel* label : widgets.labels) {
        if (label) label->SetAlpha(1);
    }
}

}  // namespace vyr
