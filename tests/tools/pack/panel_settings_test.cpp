/*
 * Installs a small content tree into a temporary package folder and reads back the panel settings
 * written there, which list for each window bundle the atlases and icon bundles its layouts use. A
 * settings file in the content takes the place of the derived one.
 */
#include <gmock/gmock.h>

#include "platform/base/json.h"
#include "support/content.h"

namespace vyr::pack {
namespace {

constexpr char kPath[] = "misc/android/PanelSetting.txt";

TEST(PanelSettings, AreDerivedFromTheLayoutsUnlessTheContentHasItsOwn) {
    TestContent content(
        {{"_shared/row.object.json", R"({"components": [{"class": "UITexture", "texturePath": "ui/items"}]})"}});
    // The skin atlas is named twice, one texture path is empty and ui/items comes in only through
    // the include. The list expected below holds each bundle once and nothing for the empty path.
    content.AddBundle("gui/UI/Bag.abnd",
                      {{"bundle.json", R"({"include": {"row.object.json": "_shared/row.object.json"}})"},
                       {"Bag.object.json", R"({"children": [
        {"components": [{"class": "UIExFrameASprite", "atlasName": "skin"}]},
        {"components": [{"class": "UIExFrameASprite", "atlasName": "skin"}, {"class": "UITexture", "texturePath": ""}]}]})"}});
    content.AddBundle("gui/Atlas/skin.abnd", {{"note.txt", ""}});
    TempFolder package;
    // A referenced bundle that the content lacks stops the installation.
    EXPECT_THAT([&] { content.Install(package.Path()); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("gui/Icon/ui/items.abnd")));

    content.AddBundle("gui/Icon/ui/items.abnd", {{"note.txt", ""}}).Install(package.Path());
    EXPECT_EQ(ParseJson(*package.Read(kPath))["mPreloadDatas"]["Bag"]["mDependence"],
              ParseJson(R"([{"name": "skin", "type": 0}, {"name": "ui/items", "type": 1}])"));

    // A layout's bundle counts in any case, as it is packaged in lower case.
    content.AddBundle("gui/UI/Shop.ABND", {{"Shop.object.json", "{}"}}).Install(package.Path());
    EXPECT_TRUE(ParseJson(*package.Read(kPath))["mPreloadDatas"].contains("Shop"));

    content.Add({{kPath, "mine"}}).Install(package.Path());
    EXPECT_EQ(package.Read(kPath), "mine");
}

}  // namespace
}  // namespace vyr::pack
