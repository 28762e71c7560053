/*
 * Packs small text, template, record and scene files into bundles in memory, opens them and checks
 * what comes out: lookup by name and class, unloading, links between assets, and refusal of bad or
 * damaged data. BundleProbe and BundleRecord are the component and the asset class that the JSON
 * in the tests names, and the loader fills their described fields. Several tests keep one asset by
 * Ref and watch another through a Handle, which reads as null once its object is gone. Released
 * assets do not die at once, so the tests run frames, or a whole unload, before they look.
 */
#include <gmock/gmock.h>

#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/io/zip_writer.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/scene/layers.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/scenes.h"
#include "support/app_folders.h"
#include "support/content.h"
#include "support/engine_log_capture.h"
#include "support/frames.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BundleProbe : public Component {
    VYR_CLASS(BundleProbe, Component);

public:
    float speed = 0;
    // Stays at -1 until OnCreate runs, then holds the speed of that moment. It so tells apart a
    // component that was never created, one created before its fields were set, and one created
    // after.
    float speed_at_creation = -1;
    Handle<Transform> target;
    Ref<Asset> asset;

private:
    void OnCreate() override { speed_at_creation = speed; }
};
// The names given here are the keys the JSON must use; a key that is not among them, such as
// "sped", is an error. speed_at_creation is left out, as only OnCreate may write it.
VYR_DESCRIBE(BundleProbe) {
    type.Field("speed", &BundleProbe::speed).Field("target", &BundleProbe::target).Field("asset", &BundleProbe::asset);
}

class BundleRecord : public Asset {
    VYR_CLASS(BundleRecord, Asset);

public:
    std::vector<std::string> words;
    // A Ref, so a record keeps the next one alive, and records can form chains and rings.
    Ref<Asset> next;
};
VYR_DESCRIBE(BundleRecord) {
    type.Field("words", &BundleRecord::words).Field("next", &BundleRecord::next);
}

// The argument is the inside of a JSON object without its braces, and it follows a comma, so it
// must hold at least one field.
std::string WithProbe(const std::string& fields) {
    return R"({"components": [{"class": "BundleProbe", )" + fields + "}]}";
}

// The argument is a whole JSON value, braces included, as it becomes the value of "next".
std::string RecordOf(const std::string& next) {
    return R"({"class": "BundleRecord", "words": ["a", "b"], "next": )" + next + "}";
}

// Gives the probe of a new copy, not that of the template. Nothing is checked on the way, so the
// name must be that of a template with a BundleProbe on its root. The reference to the template
// ends with this call, while the copy stays in the scene until the caller destroys it.
BundleProbe& SpawnProbe(AssetBundle& bundle, std::string_view name) {
    return *bundle.Load<ObjectTemplate>(name)->Instantiate()->GetComponent<BundleProbe>();
}

// The unload is spread over later frames and is never done when the call returns, so handles may
// be judged only after the wait.
void UnloadUnused() {
    const auto unload = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(RunUntil([&] { return unload->IsDone(); }));
}

TEST(AssetBundle, FindsAssetsByNameInAnyCaseAndByClass) {
    // The length is passed because the data holds a zero byte, at which a plain literal would end.
    const Bytes binary("\xEF\xBB\xBFx\0\xFF", 6);
    const auto bundle = OpenBundle({{"Hero.bytes", binary}, {"Hero.object.json", "{}"}, {"sub/note.txt", "n"}});
    // Names lose their extensions but keep their folder. Two assets may share a name if their
    // classes differ, as the two called Hero do.
    EXPECT_THAT(bundle->AssetNames(), ElementsAre("Hero", "Hero", "sub/note"));

    const Ref<TextAsset> text = bundle->Load<TextAsset>("hERO");
    EXPECT_EQ(text->Name(), "Hero");
    EXPECT_EQ(text->Data(), binary);
    // Text leaves out the three bytes of the UTF-8 byte order mark, while Data keeps all six
    // bytes.
    EXPECT_EQ(text->Text(), binary.substr(3));
    // The comparison is by address: loading an asset again gives the same object. The template
    // comes first although it was packed second.
    EXPECT_THAT(bundle->LoadAll(),
                ElementsAre(bundle->Load<ObjectTemplate>("hero").Get(), text.Get(), bundle->Load("SUB/note").Get()));
    EXPECT_EQ(bundle->MainAsset(), bundle->Load("hero"));
    EXPECT_EQ(bundle->LoadAll(TextAsset::StaticClass()).size(), 2u);
    // An asset of another class counts as not found and gives null, as an unknown name does.
    EXPECT_FALSE(bundle->Load<ObjectTemplate>("sub/note"));
    EXPECT_FALSE(bundle->Load("nobody"));
}

TEST(AssetBundle, UnloadKeepsOrDestroysWhatWasTaken) {
    for (const bool destroy : {false, true}) {
        const auto bundle = OpenBundle({{"held.txt", ""}, {"dropped.txt", ""}});
        const Ref<Asset> held = bundle->Load("held");
        // Only a handle is left to this asset, so it is the bundle that keeps it through the
        // frames that follow.
        const Handle<Asset> dropped = bundle->Load("dropped").Get();
        RunFrames();
        EXPECT_TRUE(dropped);

        bundle->Unload(destroy);
        // In the first pass the bundle has already let go of its assets, so this second call must
        // not destroy the one still held.
        bundle->Unload(true);
        RunFrames();
        // A Ref reads as null once its asset has been destroyed, even though it was never cleared.
        EXPECT_EQ(held != nullptr, !destroy);
        EXPECT_FALSE(dropped);
        // An unloaded bundle may still be asked; it just has nothing to give.
        EXPECT_FALSE(bundle->Load("held"));
        EXPECT_TRUE(bundle->AssetNames().empty());
    }
}

TEST(ObjectTemplate, StaysDormantAndItsCopiesPointAtThemselves) {
    const auto bundle = OpenBundle({{"arm.object.json", WithProbe(R"("speed": 1)")}, {"hero.object.json", R"({
        "layer": "UI", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"class": "BundleProbe", "speed": 2.5, "target": {"$object": "body/hand", "component": "Transform"}}],
        "children": [{"name": "body", "active": false, "children": [{"name": "hand", "scale": [2, 2, 2]}]},
                     {"template": {"$asset": "arm"}, "components": [{"class": "BundleProbe", "speed": 7}]}]})"}});
    const Ref<ObjectTemplate> hero = bundle->Load<ObjectTemplate>("hero");
    // The template has its components and their fields, but OnCreate has not run on them.
    EXPECT_EQ(hero->Root().GetComponent<BundleProbe>()->speed_at_creation, -1);
    EXPECT_EQ(SceneObject::Find("hero"), nullptr);
    EXPECT_EQ(SceneObject::Find("arm"), nullptr);

    SceneObject& copy = *hero->Instantiate();
    const BundleProbe& probe = *copy.GetComponent<BundleProbe>();
    // The value 2.5 shows that the fields are in place before OnCreate runs on the copy.
    EXPECT_EQ(std::tuple(copy.Layer(), copy.Tag(), probe.speed_at_creation),
              std::tuple(Layers::Find("UI"), "Player", 2.5f));
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(1, 2, 3));
    // A turn of 90 degrees about the y axis takes forward from z to x.
    EXPECT_NEAR(copy.GetTransform().Forward().x, 1, 1e-5);
    // In the template the target is the template's own hand; copying must redirect it to the hand
    // of the copy.
    EXPECT_EQ(probe.target, copy.GetTransform().Find("body/hand"));
    EXPECT_EQ(probe.target->LocalScale(), Vector3(2));
    // IsActive takes the parents into account: only body is switched off, yet hand below it counts
    // as inactive.
    EXPECT_FALSE(probe.target->GetSceneObject().IsActive());
    const auto arms = copy.GetTransform().Find("arm")->GetSceneObject().GetComponents<BundleProbe>();
    // Components listed beside "template" change the copied component of that class and do not add
    // a second one, so there is one probe, with speed 7 in place of 1. The child also takes the
    // name arm from its template.
    ASSERT_EQ(arms.size(), 1u);
    EXPECT_EQ(arms[0]->speed_at_creation, 7);
}

TEST(AssetBundle, ReferencesToAnotherBundleGiveTheSameObjectWhileItLives) {
    EngineLogCapture log;
    const Bytes user = PackBundle({{"r.record.json", RecordOf(R"({"$asset": "NOTE", "bundle": "Shared.abnd"})")}});
    // The bundle and the record last only for this one statement, so each call resolves the
    // reference afresh and nothing but the returned Ref keeps the note.
    const auto follow = [&] { return AssetBundle::OpenMemory(user)->Load<BundleRecord>("r")->next; };

    auto shared = OpenBundle({{"note.txt", "n"}}, "shared.abnd");
    Ref<Asset> note = follow();
    ASSERT_TRUE(note);
    EXPECT_EQ(note, shared->Load("note"));
    // The note outlives its bundle because it is still held, and a new load of the reference must
    // find that same object without a word in the log.
    shared = nullptr;
    RunFrames();
    EXPECT_EQ(follow(), note);
    EXPECT_TRUE(log.Lines().empty());

    // With the last reference gone the note dies in the next frame. The link then loads as null
    // and is reported once, while the record itself still loads.
    note = nullptr;
    RunFrames();
    EXPECT_FALSE(follow());
    EXPECT_EQ(log.Count("which is not there"), 1);
}

// Loading a asks for b, which asks for a again while a is not yet finished. The inner request has
// to be given the unfinished record, or the load would never end.
TEST(AssetBundle, RecordsMayReferToEachOther) {
    const auto bundle = OpenBundle(
        {{"a.record.json", RecordOf(R"({"$asset": "b"})")}, {"b.record.json", RecordOf(R"({"$asset": "a"})")}});
    const Ref<BundleRecord> a = bundle->Load<BundleRecord>("a");
    EXPECT_THAT(a->words, ElementsAre("a", "b"));
    EXPECT_EQ(Cast<BundleRecord>(a->next)->next, a.Get());
}

TEST(Resources, UnloadFreesWhatOnlyABundleKeeps) {
    const auto bundle = OpenBundle(
        {{"held.txt", ""}, {"leaf.txt", "leaf"}, {"idle.object.json", WithProbe(R"("asset": {"$asset": "leaf"})")}});
    const Ref<Asset> held = bundle->Load("held");
    const Handle<Asset> idle = bundle->Load("idle").Get();
    // The probe of the idle template refers to the leaf, but nothing uses the template itself, so
    // both must go together. Being referenced is not enough; the chain has to begin at something
    // in use.
    const Handle<Asset> leaf = bundle->Load("leaf").Get();
    UnloadUnused();
    EXPECT_TRUE(held);
    EXPECT_FALSE(idle);
    EXPECT_FALSE(leaf);
    // Freed assets are not lost to the bundle: the next load makes them again.
    EXPECT_EQ(bundle->Load<TextAsset>("leaf")->Data(), "leaf");
}

TEST(Resources, ATemplateLivesWhileAnyCopyPointsIntoIt) {
    // The two templates point at each other, so neither could ever go if being pointed at were
    // enough to stay.
    auto bundle = OpenBundle(
        {{"atlas.object.json", WithProbe(R"("target": {"$asset": "sprite", "$object": "", "component": "Transform"})")},
         {"sprite.object.json",
          WithProbe(R"("target": {"$asset": "atlas", "$object": "", "component": "Transform"})")}});
    const Handle<BundleProbe> probe = &SpawnProbe(*bundle, "sprite");
    // The target lies outside the tree that was copied, so it is not redirected and leads into the
    // atlas template itself.
    const Handle<Transform> atlas = probe->target;
    bundle = nullptr;
    UnloadUnused();
    // The copy's handle field is all that leads to the atlas now, and the unload counts it as a
    // use. It also follows the atlas's own field on to the sprite.
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSceneObject().GetComponent<BundleProbe>()->target);

    // Without the copy nothing leads into the ring from outside, and both templates are freed.
    DestroyNow(&probe->GetSceneObject());
    UnloadUnused();
    EXPECT_EQ(ObjectRegistry::Count<ObjectTemplate>(), 0u);
    EXPECT_FALSE(atlas);
}

TEST(Resources, BuiltInAssetsComeFromThePackage) {
    AppFolders folders;
    // With no package written yet, a read gives nothing and does not throw.
    EXPECT_EQ(Resources::ReadText("ui/main"), std::nullopt);
    pack::WritePackage(
        TestContent({{"resources.abnd/UI/Main.txt", "hello"}, {"resources.abnd/thing.object.json", "{}"}}).Release(),
        folders.package.Path());
    Application::SetFolders(folders.package.Path(), folders.writable.Path());
    EXPECT_EQ(Resources::ReadText("ui/main"), "hello");
    // The asset exists, but it is a template and has no text to give.
    EXPECT_EQ(Resources::ReadText("thing"), std::nullopt);
    EXPECT_EQ(Resources::Load<TextAsset>("UI/Main")->Data(), "hello");
}

TEST(AssetBundle, ASceneLoadsEvenWhenItsBundleGoesMeanwhile) {
    auto bundle = OpenBundle({{"maps/Town.scene.json", R"({"children": [{"name": "well", "position": [0, 0, 5]},
        {"name": "guard", "components": [{"class": "BundleProbe", "speed": 3, "asset": {"$asset": "sign"},
                                          "target": {"$object": "well", "component": "Transform"}}]}]})"},
                              {"sign.txt", ""}});
    // The listed path keeps its folder and the ".scene" part and loses only ".json".
    EXPECT_THAT(bundle->ScenePaths(), ElementsAre("maps/Town.scene"));
    OpenBundle({{"Town.scene.json", "{}"}});  // Comes and goes, and leaves the first in place.
    ASSERT_TRUE(Scenes::Load("town"));
    // The load has been accepted but the scene is not built yet, so the pending load must keep all
    // it needs. New loads of the name are refused from here on.
    bundle = nullptr;
    EXPECT_FALSE(Scenes::CanLoad("town"));
    RunFrames(2);

    // The leading slash asks for a root object: the children listed in the scene file become
    // roots.
    ASSERT_TRUE(SceneObject::Find("/guard"));
    const BundleProbe& guard = *SceneObject::Find("/guard")->GetComponent<BundleProbe>();
    EXPECT_EQ(guard.speed_at_creation, 3);
    EXPECT_EQ(guard.target->Position(), Vector3(0, 0, 5));
    // The sign was reached through a relative reference, so it too had to stay loadable after the
    // bundle went.
    EXPECT_TRUE(guard.asset);
}

TEST(AssetBundle, ABadAssetFailsAloneAndLeavesNothing) {
    const auto copy_of = [](const std::string& name) { return R"({"template": {"$asset": ")" + name + "\"}}"; };
    // Each row gives the class and the data of the asset called "bad", and a piece of the message
    // expected for it. The row that copies "bad" thus contains itself, and the one that targets
    // "good" points a Transform field at a text.
    const struct {
        const char* type;
        std::string data;
        const char* problem;
    } cases[] = {
        {"Nonsense", "", "no asset class 'Nonsense'"},
        {"Transform", "{}", "no asset class 'Transform'"},
        {"ObjectTemplate", "{", "Malformed JSON"},
        {"ObjectTemplate", "[]", "expected an object"},
        {"ObjectTemplate", R"({"children": [{"name": "kid", "layer": 99}]})", "object 'kid': there is no such layer"},
        {"ObjectTemplate", R"({"components": [{"class": "Nonsense"}]})", "no component class 'Nonsense'"},
        {"ObjectTemplate", R"({"children": [)" + copy_of("bad") + "]}", "copy of itself"},
        {"ObjectTemplate", WithProbe(R"("sped": 1)"), "BundleProbe has no field 'sped'"},
        {"ObjectTemplate", WithProbe(R"("speed": "fast")"), "BundleProbe.speed: "},
        {"ObjectTemplate", WithProbe(R"("target": {"$asset": "good"})"), "BundleProbe.target: "},
        {"BundleRecord", R"({"next": {"$asset": 5}})", "string"},
        {"BundleRecord", R"({"words": )" + std::string(99, '[') + std::string(99, ']') + "}", "too deeply"},
    };
    for (const auto& bad : cases) {
        EngineLogCapture log;
        const auto bundle = AssetBundle::OpenMemory(
            pack::WriteBundle("x.abnd", {{"bad", bad.type, bad.data}, {"good", "TextAsset", "g"}}));
        EXPECT_FALSE(bundle->Load("bad"));
        // This tries the bad asset a second time, yet the log below must hold exactly one error: a
        // failure is reported once and does not stop the others.
        EXPECT_EQ(bundle->LoadAll().size(), 1u);
        EXPECT_THAT(log.Errors(),
                    ElementsAre(testing::AllOf(HasSubstr("'bad' from the bundle x.abnd"), HasSubstr(bad.problem))));
        RunFrames();
        // A template may fail when some of its objects are already made, and those must be gone as
        // well.
        EXPECT_EQ(ObjectRegistry::Count<SceneObject>(), 0u) << bad.problem;
    }
}

TEST(AssetBundle, ChainsAndMultiplyingTemplatesAreBounded) {
    std::vector<pack::PackedAsset> assets{{"t0", "ObjectTemplate", "{}"}};
    // Each record refers to the one after it, so loading r0 would nest 5000 loads if nothing
    // stopped it. The doubled braces are Format's way to write single ones.
    for (int i = 0; i < 5000; ++i)
        assets.push_back({Format("r{0}", i), "BundleRecord", Format(R"({{"next": {{"$asset": "r{0}"}}}})", i + 1)});
    // Each level holds 40 copies of the level below plus its own root: 41 objects in t1, 1641 in
    // t2, 65641 in t3 and 2625641 in t4. A few short files could so fill the memory.
    for (int i = 1; i <= 4; ++i) {
        const std::vector<std::string> copies(40, Format(R"({{"template": {{"$asset": "t{0}"}}}})", i - 1));
        assets.push_back({Format("t{0}", i), "ObjectTemplate", R"({"children": [)" + Join(copies, ",") + "]}"});
    }
    EngineLogCapture log;
    const auto bundle = AssetBundle::OpenMemory(pack::WriteBundle("x.abnd", assets));
    bundle->Load("r0");
    EXPECT_TRUE(log.Contains("nest too deeply"));
    EXPECT_FALSE(bundle->Load("t4"));
    EXPECT_TRUE(log.Contains("too many objects"));
}

TEST(AssetBundle, DamagedFilesNeverCrashOrGiveWrongData) {
    const std::string text(300, 't');
    const Bytes good = PackBundle({{"a.txt", text}, {"b.object.json", WithProbe(R"("asset": {"$asset": "a"})")}});
    for (size_t at = 0; at < good.size(); ++at) {
        // A bundle cut short at any length, zero included, must be refused when it is opened.
        EXPECT_FALSE(AssetBundle::OpenMemory(good.substr(0, at)));
        Bytes damaged = good;
        // Flipping all eight bits changes the byte whatever it was, so no round tests an undamaged
        // bundle.
        damaged[at] = static_cast<char>(~damaged[at]);
        if (const auto bundle = AssetBundle::OpenMemory(damaged)) {
            bundle->LoadAll();
            const Ref<TextAsset> a = bundle->Load<TextAsset>("a");
            // Some damage shows only when an asset is read. The text may then be missing, but it
            // must not differ from what was packed.
            EXPECT_TRUE(!a || a->Data() == text);
        }
    }
    for (const char* manifest :
         {"[]", R"({"format": 2})", R"({"format": 1, "name": "", "assets": [], "scenes": [], "main": 0})"}) {
        // The archive itself is in order, so the refusal must come from reading the manifest.
        ZipWriter archive;
        archive.Add("manifest.json", manifest);
        EngineLogCapture log;
        EXPECT_FALSE(AssetBundle::OpenMemory(archive.ToBytes()));
        EXPECT_TRUE(log.Contains("bad manifest"));
    }
}

}  // namespace
}  // namespace vyr
