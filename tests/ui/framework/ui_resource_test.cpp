/*
 * Checks how the resource manager counts the users of atlases and icons, how long it keeps what
 * nobody uses, and how renderers are sorted between widgets. The fixture provides four red atlases
 * and one bundle of icons. Tests start the UI, create sprites or ask the manager directly, and let
 * time pass so that its unloading passes run. They then look at its child objects, at its map of
 * kept resources and at the drawn picture.
 */
#include "assets/toolkit_hooks/res_common.h"
#include "platform/engine/render/mesh/mesh.h"
#include "platform/engine/render/scene/mesh_renderer.h"
#include "support/allocations.h"
#include "support/windows_fixture.h"
#include "ui/framework/effects/ui_depth_helper.h"
#include "ui/toolkit/core/ui_objects.h"
#include "ui/toolkit/sprites/ui_ex_frame_a_sprite.h"
#include "ui/toolkit/sprites/ui_texture.h"
#include "ui/toolkit/text/ui_label.h"

namespace vyr {
namespace {

using testing::HasSubstr;

class UIResources : public WindowsTest {
protected:
    UIResources() {
        for (const char* name : {"a", "b", "c", "d"}) AddAtlas(name, kRed);
        // The sizes matter: "wide" is cached by itself and "small" is not, though "small" has four
        // times as many pixels.
        AddIcons("items", {{"small", 64, 64, kGreen},
                           {"wide", 128, 8, kBlue},
                           {"split", 8, 8, kGreen},
                           {"split_a", 8, 8, {0.5f, 0, 0, 1}}});
    }

    static UIExFrameASprite& AddSprite(const std::string& atlas) {
        return *UIExFrameASprite::Create("sprite", &Root(), atlas, "all");
    }
    static UITexture& AddIcon(const std::string& name) { return *UITexture::Create(name, &Root(), "items"); }
    // No object is named as the user, so these atlases are unused from the start. A failed
    // ASSERT_TRUE leaves only this helper, and the test goes on.
    static void Load(const std::vector<std::string>& atlases) {
        bool loaded = false;
        ResCommon::instance().getAtlases(atlases, [&] { loaded = true; });
        ASSERT_TRUE(RunUntil([&] { return loaded; }));
    }
    static int AtlasCount() { return Manager().GetTransform().ChildCount(); }
    static bool IsKept(const std::string& name) { return Manager().GetRemoveResInfoMap().contains(name); }
};

TEST_F(UIResources, AnAtlasStaysUntilSomeTimeAfterItsLastSprite) {
    AddAtlas("brief", kRed, R"("CacheTime": 1)");
    Start();
    UIExFrameASprite &first = AddSprite("a"), &second = AddSprite("a"), &brief = AddSprite("brief");
    RunFor(7);
    ASSERT_NE(first.Atlas(), nullptr);
    EXPECT_EQ(BatchManager::instance().LoaderCount(), 0);
    EXPECT_GT(CountPixels(DrawFrame(), kRed), 0);
    EXPECT_EQ(CountAllocations([] { Manager().TryUnloadUIResouce(true); }), 0);

    // A hit does not call back, and an object counts only for its first atlas.
    Manager().GetAtlas(&first.GetSceneObject(), "brief", [] { FAIL(); });
    // The first sprite also asked for "brief" above, yet counts only for "a". So "brief" loses its
    // only user here and goes after its own short time, while the second sprite keeps "a". The
    // wait for "a" begins only when that sprite is destroyed: it is still there 4.9 seconds later
    // and gone after 6.2.
    Destroy(&first.GetSceneObject());
    Destroy(&brief.GetSceneObject());
    RunFor(2.5);
    EXPECT_FALSE(IsKept("brief"));
    RunFor(5);
    Destroy(&second.GetSceneObject());
    RunFor(4.9);
    EXPECT_EQ(AtlasCount(), 1);
    RunFor(1.3);
    EXPECT_EQ(AtlasCount(), 0);
}

TEST_F(UIResources, TheCapKeepsUnusedAtlasesAndCountsIconBundlesToo) {
    Start();
    Run("UIResourceManager.instance.AtlasMaxCache = 3 UIResourceManager.IconCacheTime = 100");
    Manager().LoadIcon("items", {});
    Load({"a", "b", "c", "d"});
    RunFor(8);
    // Five unused entries compete for three places. The icon bundle, with its long cache time,
    // holds one of them and leaves two for the atlases.
    EXPECT_EQ(AtlasCount(), 2);

    // The icons go first, which makes room.
    Load({"a", "b", "c", "d"});
    Manager().TryUnloadUIResouce(/*force=*/true);
    EXPECT_FALSE(IsKept("items"));
    EXPECT_EQ(AtlasCount(), 3);
}

TEST_F(UIResources, PassesKeepTheirDistance) {
    Start();
    Run("UIResourceManager.ResCacheTime = 0 UIResourceManager.AtlasRemoveRepeatrate = 3");
    // The forced pass starts the interval. With a cache time of 0 only that interval protects the
    // atlas: it is still there 2 seconds after loading and gone after 3.1.
    Manager().TryUnloadUIResouce(/*force=*/true);
    Load({"a"});
    RunFor(2);
    EXPECT_EQ(AtlasCount(), 1);
    RunFor(1.1);
    EXPECT_EQ(AtlasCount(), 0);
}

TEST_F(UIResources, ReloadReleasesEvenWhatIsUsedAndForgetsItsUsers) {
    Start();
    UIExFrameASprite& old_user = AddSprite("a");
    Run("UIResourceManager.instance:PreLoadAtlas('b')");
    RunFor(30);
    Run("UIResourceManager.instance:PreLoadAtlas('b')");
    // A preloaded atlas outlasts 30 seconds without any sprite, and preloading it again does not
    // raise its count.
    EXPECT_EQ(Manager().GetRemoveResInfoMap().at("b").count, 1);
    Manager().Reload();
    EXPECT_EQ(AtlasCount(), 0);
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);

    AddSprite("a");
    RunFor(1);
    // The old sprite counted before the reload. If its release were still accepted, it would take
    // away the count of the new sprite, and the atlas would be gone 7 seconds later.
    Manager().ReduceResRefCount(&old_user.GetSceneObject());
    RunFor(7);
    EXPECT_GT(CountPixels(DrawFrame(), kRed), 0);
}

TEST_F(UIResources, LargeIconsAreCachedAndSmallOnesKeepTheirBundle) {
    Start();
    UITexture &small = AddIcon("small"), &wide = AddIcon("wide");
    ASSERT_TRUE(RunUntil([&] { return small.MainTexture() && wide.MainTexture(); }));
    EXPECT_FALSE(IsKept("items/small"));

    // Uses the icon every 3 seconds, 9 in all, so it stays only if each use renews its time. The
    // callback fails the test because a hit must set the texture inside the call.
    const auto keep_using = [&](const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            RunFor(3);
            UITexture& widget = AddIcon(name);
            Manager().GetIcon(widget, name, "items", [] { FAIL(); });
            EXPECT_NE(widget.MainTexture(), nullptr);
            Destroy(&widget.GetSceneObject());
        }
    };
    keep_using("wide");
    EXPECT_EQ(BatchManager::instance().LoaderCount(), 0);
    Manager().LoadIcon("items", {});
    keep_using("small");
    EXPECT_FALSE(IsKept("items/wide"));

    // Widgets keep what they were given.
    RunFor(7);
    EXPECT_FALSE(IsKept("items"));
    EXPECT_GT(CountPixels(DrawFrame(), kBlue), 0);
}

TEST_F(UIResources, ASplitIconTakesItsAlphaFromTheSecondPicture) {
    Start();
    AddIcon("split");
    AddIcon("absent");
    RunFrames(10);
    // The icon's colour is full green and the second picture's red is 0.5, which serves as alpha:
    // over black that gives a green of 0.5.
    EXPECT_TRUE(Shows(DrawFrame(), {}, {0, 0.5f, 0, 1}));
    EXPECT_TRUE(log.Contains("can't find items/absent"));
}

TEST_F(UIResources, TheWidgetsOfOneFrameAppearTogether) {
    Start();
    UIExFrameASprite& sprite = AddSprite("a");
    UILabel &label = *UILabel::Create(&Root(), "text", 20), &doomed = *UILabel::Create(&Root(), "gone", 20);
    RunFrames();
    EXPECT_EQ(label.Alpha(), 0);
    // A widget destroyed while it waits must not keep the others hidden.
    Destroy(&doomed.GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return label.Alpha() == 1; }));
    EXPECT_NE(sprite.Atlas(), nullptr);

    // With the atlas at hand nothing waits for a frame.
    Destroy(&sprite.GetSceneObject());
    EXPECT_EQ(CountPixels(DrawFrame(), kRed), 0);
    AddSprite("a");
    EXPECT_GT(CountPixels(DrawFrame(), kRed), 0);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(UIResources, BadNamesAndBundlesAreLogged) {
    content.AddBundle("gui/Atlas/hollow.abnd", {{"note.txt", ""}});
    content.AddBundle("gui/Atlas/other.abnd", {{"other.object.json", "{}"}});
    content.AddBundle("gui/Atlas/bare.abnd", {{"bare.object.json", R"({"components": [{"class": "UIAtlas"}]})"}});
    Start();
    int answers = 0;
    const auto count = [&] { ++answers; };
    Manager().GetAtlas(nullptr, "", count);
    Manager().GetIcon(AddIcon(""), "", "items", count);
    Manager().LoadIcon("", count);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(log.Count("[Key path: err happens!]"), 3);

    // Load's callback comes although three of the four bundles are faulty, each in its own way,
    // and the good one is still kept.
    Load({"hollow", "other", "bare", "a"});
    EXPECT_THAT(log.Warnings(), testing::ElementsAre(HasSubstr("InstantiateUIResource error"), HasSubstr("no UIAtlas"),
                                                     HasSubstr("atlas.spriteMaterial")));
    EXPECT_TRUE(IsKept("a"));

    Manager().GetAtlas(nullptr, "missing", count);
    Manager().GetAtlas(nullptr, "b", {});
    EXPECT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(answers, 3);
}

TEST_F(UIResources, TheWarningForAMissingAtlasNamesWhatWasAskedFor) {
    Start();
    Run(R"(UIResourceManager.instance:PreLoadAtlas("missing"))");
    EXPECT_TRUE(RunUntilUnloaded());
    const std::string url = "/assetbundle/android/gui/Atlas/missing.abnd";
    EXPECT_THAT(log.Warnings(), testing::ElementsAre("Load resource " + url + " path:  failed: " + url +
                                                     " is neither in the package nor among the downloads"));
}

/// A blue square as an ordinary renderer, 200 units wide.
MeshRenderer& AddSquare(SceneObject& parent, Material* material) {
    const auto mesh = MakeAsset<Mesh>();
    mesh->EditPositions() = {{-100, -100, 0}, {-100, 100, 0}, {100, 100, 0}, {100, -100, 0}};
    mesh->SetQuads(1);
    MeshRenderer& renderer = *CreateUiObject("square", &parent).AddComponent<MeshRenderer>();
    renderer.SetSharedMesh(mesh);
    renderer.SetSharedMaterial(material);
    return renderer;
}

TEST_F(UIResources, TheDepthHelperDrawsARendererBetweenWidgets) {
    Start();
    UIExFrameASprite& below = AddSprite("a");
    UITexture& above = AddIcon("small");
    RunFrames(10);
    below.SetDimensions(400, 400);
    above.SetDepth(10);
    SceneObject& effect = CreateUiObject("effect", &Root());
    const Ref<Material> shared = TestMaterial(kBlue, "@queue Transparent-100\n@zwrite Off");
    MeshRenderer& doomed = AddSquare(effect, shared);
    AddSquare(effect, shared);
    Lua().SetGlobal("effect", &effect);
    Run("helper = UIDepthHelper.Begin(effect)");
    UIDepthHelper& helper = *effect.GetComponent<UIDepthHelper>();
    // The middle lies on the icon. The point at 75 is outside the icon but within the blue square,
    // which reaches to 100, and the red sprite, which reaches to 200.
    const auto shows = [](Color middle, Color ring) {
        RunFrames(2);
        const Image picture = DrawFrame();
        return Shows(picture, {}, middle) && Shows(picture, {75, 0}, ring);
    };
    helper.SetDepth(5);
    EXPECT_TRUE(shows(kGreen, kBlue));
    // The helper must cope with the loss of a renderer that was there when it began.
    DestroyNow(&doomed);
    helper.SetDepth(11);
    EXPECT_TRUE(shows(kBlue, kBlue));
    Run("helper:SetEnable(false)");
    EXPECT_TRUE(shows(kGreen, kRed));
    Run("helper:SetEnable(true)");
    helper.SetDepth(-1);
    EXPECT_TRUE(shows(kGreen, kRed));
    // Transparent is queue 3000, so the material began at 2900. It is unchanged because the helper
    // leaves a shared material alone unless told otherwise, as the last part does.
    EXPECT_EQ(shared->RenderQueue(), 2900);

    Run("UIDepthHelper.End(effect)");
    RunFrames(2);
    EXPECT_EQ(effect.GetComponent<UIDepthHelper>(), nullptr);
    SceneObject& sharing = AddSquare(Root(), shared).GetSceneObject();
    UIDepthHelper::Begin(sharing, /*isShareMaterial=*/true)->SetDepth(5);
    EXPECT_TRUE(shows(kGreen, kBlue));
    EXPECT_GT(shared->RenderQueue(), 3000);
}

}  // namespace
}  // namespace vyr
