// Bundles, damaged at random: each opens or is refused, what opens gives its assets or nulls, and the process lives on.

#include <gmock/gmock.h>

#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/render/texture/image.h"
#include "platform/engine/scene/scene_object.h"
#include "support/app_folders.h"
#include "support/content.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"
#include "support/mutations.h"

namespace vyr {
namespace {

TEST(DamagedInput, BundlesOpenOrAreRefused) {
    Image picture(9, 7);
    picture.Fill({200, 40, 90, 255});
    // The entries differ in kind so that damage reaches several readers: plain text, a PNG
    // picture, a template with children, and raw bytes.
    const Bytes good = PackBundle({
        {"note.txt", std::string(200, 'n')},
        {"picture.png", picture.EncodePng()},
        {"hero.object.json", R"({"name": "hero", "components": [{"class": "Camera", "depth": 2}],
                                 "children": [{"name": "hand"}, {"name": "foot", "layer": 5}]})"},
        {"raw.bytes", Bytes("\0\1\2\3\xFF", 5)},
    });
    EngineLogCapture log;
    int opened = 0, refused = 0;
    // Nothing is compared inside the loop; coming through every round without a crash or an
    // exception is the test.
    Mutations(good, 7).Each(1500, [&](const Bytes& damaged) {
        const auto bundle = AssetBundle::OpenMemory(damaged);
        // The cast to void lets one statement both count and leave a lambda that returns nothing.
        if (!bundle) return void(++refused);
        ++opened;
        (void)bundle->AssetNames();
        (void)bundle->ScenePaths();
        (void)bundle->MainAsset();
        for (const Ref<Asset>& asset : bundle->LoadAll()) {
            if (const auto* made = dynamic_cast<const ObjectTemplate*>(asset.Get())) {
                // Instantiate may give null here. A copy is destroyed at once, so objects do not
                // pile up over the rounds.
                if (SceneObject* object = made->Instantiate()) DestroyNow(object);
            }
        }
    });
    RunFrames();
    // If either count stayed at zero, one of the two outcomes would have gone untested.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vyr
