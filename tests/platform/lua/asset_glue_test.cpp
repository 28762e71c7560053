/*
 * Installs two bundles in a temporary folder and lets Lua scripts load, inspect, copy and unload
 * what they hold.
 */
#include "platform/lua/glue/glue.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/lua.h"

namespace vyr {
namespace {

using AssetGlue = LuaTest;

TEST_F(AssetGlue, ScriptsTakeAssetsFromBundlesAndResources) {
    for (const auto wrap : {ObjectWrap, SceneObjectWrap, ComponentWrap, TransformWrap, ResourcesWrap, TextAssetWrap})
        wrap(lua);
    TempFolder package;
    TestContent({{"resources.abnd/ui/words.txt", "hello"},
                 {"hero.abnd/hero.object.json", R"({"children": [{"name": "hand"}]})"},
                 {"hero.abnd/hero.bytes", Bytes("a\0b", 3)}})
        .Install(package.Path());
    Run("bundle = AssetBundle.OpenFile('" + package.Path("hero.abnd") + "')");
    // Paths for `Resources.Load` are matched without regard to case and leave out the extension,
    // and a type that does not fit gives nil. `hero` and `bundle` are globals because the next
    // script needs them.
    Run(R"(
        assert(Resources.Load("UI/Words").text == "hello" and Resources.Load("ui/words", ObjectTemplate) == nil)
        assert(AssetBundle.OpenMemory("junk") == nil)
        assert(#bundle.assetNames == 2 and #bundle:LoadAll() == 2 and #bundle:LoadAll(TextAsset) == 1)
        assert(bundle:Load("hero", TextAsset).bytes == "a\0b" and bundle:Load("nobody") == nil)
        hero = bundle:Load("hero")
        assert(hero == bundle.mainAsset and hero.root.name == "hero")
        bundle:Unload(false)
    )");
    RunFrames();
    // `Unload(false)` has closed the bundle but left the loaded `hero` alive, so it can still be
    // copied. The hand has no offset of its own and stands where the copy does.
    Run(R"(
        local copy = hero:Instantiate(Vector3(1, 2, 3), Quaternion.identity)
        assert(copy.transform:Find("hand").position == Vector3(1, 2, 3))
        assert(hero:Instantiate(copy.transform).transform.parent == copy.transform and hero:Instantiate())
        assert(not bundle.isOpen and bundle.mainAsset == nil)
    )");
}

}  // namespace
}  // namespace vyr
