/*
 * Drives the shared effect manager through C++ and Lua and checks which object a created instance
 * ends up with. A creation answers at once: the instance carries a copy of the template if that is
 * loaded, and a placeholder while it loads or when the budget is spent. Loads and queued removals
 * need frames to run, so the tests alternate between a call and RunUntil or RunFrames. The outcome
 * is read from the number of objects under named roots, from the active and batch counts, and from
 * the log.
 */
#include "assets/loading/batch_manager.h"
#include "client/core/config/common_const.h"
#include "client/core/quality/hardware_quality.h"
#include "foundation/diagnostics/stat_helper.h"
#include "fx/effects/effect_check_test.h"
#include "platform/engine/assets/asset_bundle.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/lua/glue.h"
#include "support/effects_fixture.h"

namespace vyr {
namespace {

using testing::HasSubstr;
using testing::Not;

// Placeholders that come back are pooled under this name, whatever effect they stood for, so
// Cached(kPlaceholder) counts the idle ones.
constexpr char kPlaceholder[] = "_tempFxObj";

struct FxManagerTest : EffectsTest {
    FxManagerTest() {
        AddEffect("hit/puff");
        AddEffect("other");
        // The longer trail sits on an inactive child. A removal delay of 1.2 instead of 0.4 thus
        // shows that inactive children are read too, and the same child is what the effect check
        // reports further down.
        AddEffect("trails", R"({"components": [{"class": "TrailRenderer", "time": 0.4}],
            "children": [{"active": false, "components": [{"class": "TrailRenderer", "time": 1.2}]}]})");
        InstallEffects();
    }

    // Dropping the returned pointer does not end the effect: some tests ignore it and still find
    // the effect in the active count.
    static std::shared_ptr<ParticleInstance> Create(std::string_view name, FxWeight weight = FxWeight::DestroyOnLoad,
                                                    bool force = false) {
        return Effects().CreateParticleInstance(name, {1, 2, 3}, weight, {}, force, false, false);
    }
    // A delay of 0 still only queues the instance. The frames run here carry the removal out, so
    // callers can read the counts straight afterwards.
    static void Remove(const std::shared_ptr<ParticleInstance>& instance) {
        Effects().AddFxToRemoveList(instance.get(), 0);
        RunFrames();
    }
    static int Cached(std::string_view name) { return CountUnder("FxInstancePool", name); }
};

TEST_F(FxManagerTest, WaitersShareOneLoadAndTakeTheirPlaceholdersPlaces) {
    // The two names differ only in case and must meet on one load; a lookup that kept the case
    // would start another batch and raise the count to 3.
    const auto first = Create("hit/PUFF"), second = Create("hit/puff");
    EXPECT_EQ(BatchManager::instance().BatchCount(), 2) << "the material data and one effect";
    EXPECT_EQ(first->InstanceObject()->Name(), kPlaceholder);
    // Parent and layer are set while the instance still holds its placeholder, so the checks after
    // the load prove that the real object inherits them. The second instance is left alone and
    // shows the defaults.
    Transform& carrier = SceneObject::Create()->GetTransform();
    first->Parent(&carrier, {0, 5, 0});
    first->InstanceObject()->SetLayer(CommonConst::UILayer);

    ASSERT_TRUE(RunUntil([&] { return first->IsCreateComplete() && second->IsCreateComplete(); }));
    EXPECT_EQ(first->InstanceObject()->Name(), "hit/puff");
    EXPECT_EQ(first->GetTransform()->Parent(), &carrier);
    EXPECT_EQ(first->LocalPos(), Vector3(0, 5, 0));
    EXPECT_EQ(first->GetLayer(), CommonConst::UILayer);
    EXPECT_EQ(second->GetLayer(), CommonConst::EffectLayer);
    EXPECT_EQ(second->Pos(), Vector3(1, 2, 3));
    EXPECT_EQ(Effects().ActiveParticleCount(), 2);
    EXPECT_EQ(Cached(kPlaceholder), 2);
    EXPECT_TRUE(RunUntil([] { return BatchManager::instance().BatchCount() == 1; }));

    // An empty name is refused with null. In "Ab/C/Ab" the last part and the first part, which
    // equals it, are lowered while the C between them keeps its case; in "A/" nothing follows the
    // slash and the name stays as it is.
    EXPECT_EQ(Create(""), nullptr);
    EXPECT_EQ(Create("A/")->PSName(), "A/");
    EXPECT_EQ(Create("Ab/C/Ab")->PSName(), "ab/C/ab");
}

TEST_F(FxManagerTest, AWaiterThatWasReusedIsNotServed) {
    const auto waiter = Create("hit/puff");
    // Taken back by a direct call and not by running frames, because frames could let the load
    // finish before the instance is reused.
    Effects().AddFxToRemoveList(waiter.get(), 0);
    Effects().TakeBackDueInstances();
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 0;
    // With a budget of 0 this use gets a placeholder for good. It is the same instance that was
    // queued for the load, so a delivery that went by the pointer alone would put a real object
    // into the new use.
    ASSERT_EQ(Create("hit/puff"), waiter);

    const auto forced = Create("hit/puff", FxWeight::DestroyOnLoad, true);
    // The forced creation passes the budget and waits for the same effect. Its completion marks
    // the moment when the load has been handed out, and before that the check on the waiter would
    // prove nothing.
    ASSERT_TRUE(RunUntil([&] { return forced->IsCreateComplete(); }));
    EXPECT_TRUE(waiter->IsUsingFakeObject());
}

TEST_F(FxManagerTest, OverTheBudgetOnlyForcedAndUiEffectsAreReal) {
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 1;
    // Preloading takes the wait away, so a placeholder in this test can only come from the budget.
    ASSERT_TRUE(Preload("other"));
    const auto counted = Create("other"), over = Create("other");
    EXPECT_FALSE(counted->IsUsingFakeObject());
    // Over the budget a placeholder counts as complete, since no object is going to replace it. A
    // waiter on a placeholder is not complete.
    EXPECT_TRUE(over->IsUsingFakeObject() && over->IsCreateComplete());
    EXPECT_FALSE(Create("other", FxWeight::DestroyOnLoad, true)->IsUsingFakeObject());

    // An effect of the UI is real in spite of the spent budget, but stays inactive until its
    // success callback has been called. It is not counted either: the 2 below are the counted and
    // the forced effect.
    const auto of_ui = Create("other", FxWeight::UI);
    const Handle<SceneObject> ui_object = of_ui->InstanceObject();
    EXPECT_FALSE(of_ui->IsUsingFakeObject() || of_ui->IsActive());
    of_ui->CallLuaSucCallBack();
    EXPECT_TRUE(of_ui->IsActive());
    EXPECT_EQ(Effects().ActiveParticleCount(), 2);

    // Three ways back: the object of the UI effect is destroyed, the placeholder goes to the pool
    // under its own name, and the counted object goes to the pool as "other". The forced effect is
    // still live and makes the final count 1.
    for (const auto& instance : {of_ui, over, counted}) Remove(instance);
    EXPECT_FALSE(ui_object);
    EXPECT_EQ(Cached("other"), 1);
    EXPECT_EQ(Cached(kPlaceholder), 1);
    EXPECT_EQ(Effects().ActiveParticleCount(), 1);
}

TEST_F(FxManagerTest, RemovalWaitsForItsTimeAndTheObjectPlaysWholeAgain) {
    ASSERT_TRUE(Preload("trails") && Preload("other"));
    EXPECT_FLOAT_EQ(Create("trails")->DelayRemoveTime(), 1.2f);

    const auto instance = Create("other");
    SceneObject* object = instance->InstanceObject();
    Effects().AddFxToRemoveList(instance.get(), 5);
    // The later request replaces the earlier one. At 0.45 s the object is not yet back, and at
    // 0.55 s it is, which fits the delay of 0.5 and not that of 5.
    Effects().AddFxToRemoveList(instance.get(), 0.5f);
    EXPECT_FALSE(object->ActiveSelf());
    RunFor(0.45);
    EXPECT_EQ(Cached("other"), 0);
    RunFor(0.1);
    EXPECT_EQ(Cached("other"), 1);

    const auto again = Create("other");
    ASSERT_EQ(again->InstanceObject(), object);
    RunFrames(2);  // The time of the burst passes before the play.
    // Play has to start the system from its beginning. If it went on from the time that has
    // already run, the burst would lie behind it and the count would fall short of 5.
    again->Play(0, false);
    RunFrames();
    EXPECT_EQ(object->GetComponent<ParticleSystem>()->ParticleCount(), 5);
}

TEST_F(FxManagerTest, TheMainRoleSlotLendsItsObjectAndTakesBackNoOther) {
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 1;
    // The fifth argument asks for a finished copy for the main role, which is kept under a root of
    // its own until a creation borrows it.
    Effects().PreLoadFxTemplate("other", {}, FxWeight::DestroyOnLoad, true, true, false);
    ASSERT_TRUE(RunUntil([] { return CountUnder("PreInstanceMainRoleEffectRoot", "other") == 1; }));

    const auto lent = Create("other");
    SceneObject* object = lent->InstanceObject();
    EXPECT_TRUE(lent->IsMainRole());
    // If the slot accepted this object, the creation after the next removal would borrow the
    // placeholder and not the object that was lent first.
    Remove(Create("other"));  // A placeholder, while the slot is empty.
    Remove(lent);
    EXPECT_EQ(Effects().ActiveParticleCount(), 0);
    EXPECT_EQ(Create("other")->InstanceObject(), object);

    Effects().PreInstanceMainRoleFx("hit/puff", {}, FxWeight::DestroyOnLoad, true, false);
    ASSERT_TRUE(RunUntil([] { return HasTemplate("hit/puff"); }));
    Create("hit/puff", FxWeight::DestroyOnLoad, true);
    EXPECT_EQ(Effects().ActiveParticleCount(), 1);
}

TEST_F(FxManagerTest, APurgeSparesLiveEffectsAndHeavyTemplates) {
    ASSERT_TRUE(Preload("other") && Preload("hit/puff", FxWeight::DontDestroyOnLoad));
    const auto live = Create("other");
    // Queued with 100 s to go, this effect is neither live nor cached after the purge: a purge
    // does not wait for pending removals.
    Effects().AddFxToRemoveList(Create("hit/puff").get(), 100);
    Effects().ClearAllCache(false);
    RunFrames();
    EXPECT_FALSE(HasTemplate("other") || live->Empty());
    EXPECT_TRUE(HasTemplate("hit/puff"));
    EXPECT_EQ(CountUnder("SceneFxInstaceRoot", "hit/puff") + Cached("hit/puff"), 0);

    // The purge has already reset the count, so handing back the survivor must leave it at 0.
    Remove(live);
    EXPECT_EQ(Effects().ActiveParticleCount(), 0);
    // With true the purge takes the heavy templates as well.
    Effects().ClearAllCache(true);
    RunFrames();
    EXPECT_FALSE(HasTemplate("hit/puff"));
}

TEST_F(FxManagerTest, AnEffectIsTakenOutOnlyOfTheCountsThatItWasAddedTo) {
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 2;
    // A heavy template outlives the purge below, so the creation after it gets a real object at
    // once and is counted.
    ASSERT_TRUE(Preload("other", FxWeight::DontDestroyOnLoad));
    const auto before_purge = Create("other");
    Effects().ClearAllCache(false);
    // After the purge the count starts from 0. The effect "after_purge" makes it 1; "waiting"
    // joins only when its object arrives, which makes it 2 and spends the budget.
    const auto after_purge = Create("other"), waiting = Create("hit/puff");
    Remove(before_purge);
    EXPECT_EQ(Effects().ActiveParticleCount(), 1) << "a purge forgets what it counted";
    ASSERT_TRUE(RunUntil([&] { return waiting->IsCreateComplete(); }));
    EXPECT_TRUE(Create("other")->IsUsingFakeObject()) << "the budget of two is spent";

    // Instances go back to their pool and are rented again, to be counted anew.
    Remove(after_purge);
    const auto again = Create("other");
    EXPECT_EQ(Effects().ActiveParticleCount(), 2);
    // Exempted while it lives: it still leaves the total that it is in.
    Effects().PreLoadFxTemplate("other", {}, FxWeight::DontDestroyOnLoad, true, false, true);
    RunFrames();
    Remove(again);
    EXPECT_EQ(Effects().ActiveParticleCount(), 1);
    // Its object has gone with the model that carried it.
    const auto carried = Create("hit/puff");
    SceneObject* model = SceneObject::Create();
    // The object dies together with the model, but the instance was counted when it was created.
    // Removing it must still bring the count from 2 back to 1, which leaves "waiting".
    carried->Parent(&model->GetTransform(), {});
    Destroy(model);
    RunFrames();
    Remove(carried);
    EXPECT_EQ(Effects().ActiveParticleCount(), 1);

    // One effect is taken back in its own callback, and the callback of another purges.
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 10;
    // Both callbacks change the manager's state while it is serving callbacks: one takes its own
    // effect back, the other purges everything in between.
    Lua().SetGlobal("purge", std::function<void()>([] { Effects().ClearAllCache(false); }));
    Run(R"(local function Play(on_shown)
               local fx = CSceneFxManager.Instance:CreateSceneFx()
               fx:Create("hit/puff", Vector3(0, 0, 0), 2, 1, function() on_shown(fx) end, function() end)
           end
           Play(function(fx) fx:Destroy() end)
           Play(purge))");
    RunFrames(3);
    EXPECT_EQ(Effects().ActiveParticleCount(), 0);
    // This instance was counted before the script's purge. Taking it out again would push the
    // count below 0, which the log line below would report.
    Remove(waiting);
    EXPECT_EQ(Effects().ActiveParticleCount(), 0);
    EXPECT_FALSE(log.Contains("Active particleCount small than zero"));
}

TEST_F(FxManagerTest, TemplatesExpireUnlessHeavyCachedOrPinnedByScripts) {
    HardWareQuality::GetQualityInfo().mWornTime = 10'000;
    ASSERT_TRUE(Preload("other") && Preload("trails") && Preload("hit/puff", FxWeight::DontDestroyOnLoad));
    // Handing the effect back leaves an idle copy in the pool, and that copy keeps the template of
    // "trails" from expiring.
    Remove(Create("trails"));
    Time::Simulate(10);
    // While scripts hold this switch on, an hour passes without expiry. If it had no effect,
    // "other" would be gone at the first check, 100 s after the switch goes off; it goes in the
    // 100 s after that.
    Run("FxManager.mIsOnlyChangeSceneRelease = true");
    RunFor(3600);
    Run("FxManager.mIsOnlyChangeSceneRelease = false");
    RunFor(100);
    EXPECT_TRUE(HasTemplate("other"));
    RunFor(100);
    EXPECT_FALSE(HasTemplate("other"));
    EXPECT_TRUE(HasTemplate("trails") && HasTemplate("hit/puff"));
}

TEST_F(FxManagerTest, OnlyTheFirstPreloadOfANameCallsBack) {
    // Both requests are accepted, but only the first one's callback is kept. A request for a
    // template that is already there does not call back either, so "calls" stays "a" after ten
    // more frames. A nil name is answered with false.
    Run(R"(calls = ""
           function preload(tag) return FxManager.Instance:PreLoadFxTemplate("other", function() calls = calls .. tag end, 1, true) end
           assert(preload("a") and preload("b"))
           assert(not FxManager.Instance:PreLoadFxTemplate(nil, nil, 1, true, false, false)))");
    ASSERT_TRUE(RunUntil([] { return HasTemplate("other"); }));
    Run("preload('c')");
    RunFrames(10);
    EXPECT_EQ(Eval<std::string>("calls"), "a");
    EXPECT_FALSE(Create("other")->IsUsingFakeObject());
}

TEST_F(FxManagerTest, ATemplateThatIsStillDecodingIsWaitedForAndNotLoadedAgain) {
    // The preload's callback comes in the completion of its batch, after the template has arrived and before its
    // decode can have been answered.
    std::shared_ptr<ParticleInstance> waiter;
    size_t batches_before = 0, batches_after = 0;
    Lua().SetGlobal("arrived", std::function<void()>([&] {
                        EXPECT_TRUE(HasTemplate("other"));
                        batches_before = BatchManager::instance().BatchCount();
                        // Creating from inside the callback hits the moment when the template
                        // exists but cannot be copied yet. Equal batch counts before and after
                        // show that the creation joined the wait and started no load.
                        waiter = Create("other");
                        batches_after = BatchManager::instance().BatchCount();
                    }));
    Run(R"(assert(FxManager.Instance:PreLoadFxTemplate("other", arrived, 1, false, true, false)))");
    ASSERT_TRUE(RunUntil([&] { return waiter != nullptr; }));
    EXPECT_EQ(batches_after, batches_before);
    EXPECT_EQ(waiter->InstanceObject()->Name(), kPlaceholder);

    ASSERT_TRUE(RunUntil([&] { return waiter->IsCreateComplete(); }));
    EXPECT_EQ(waiter->InstanceObject()->Name(), "other");
    EXPECT_EQ(CountUnder("PreInstanceMainRoleEffectRoot", "other"), 0) << "no copy of a template that was not ready";
}

TEST_F(FxManagerTest, ScriptsKeepTheirOwnSlotsAndMayRenameThePlaceholders) {
    // A budget of 0 gives each creation in this test a placeholder, whatever effect it names.
    HardWareQuality::GetQualityInfo().mParticleBalanceCount = 0;
    // The tables start empty and accept both single entries and a whole new table, while PathURL
    // refuses an assignment. The last line renames the placeholders for the creations that follow.
    Run(R"(local manager = FxManager.Instance
           assert(next(manager.matABDic) == nil and next(manager.pngABDic) == nil and manager.materialDataDic == nil)
           manager.matABDic.sword = 1
           manager.pngABDic = {shield = 2}
           assert(manager.matABDic.sword == 1 and manager.pngABDic.shield == 2)
           FxManager.initMaterialData, FxManager.MatName = true, {"a", "b"}
           assert(FxManager.initMaterialData and FxManager.MatName[2] == "b")
           assert(FxManager.PathURL:find("^file://.+/StreamingAssets/assetbundle/$"))
           assert(not pcall(function() FxManager.PathURL = "" end))
           assert(manager.FakeSceneObjectName == "_tempFxObj")
           manager.FakeSceneObjectName = "stand-in")");
    const auto over = Create("other");
    SceneObject* placeholder = over->InstanceObject();
    EXPECT_EQ(placeholder->Name(), "stand-in");
    Remove(over);
    EXPECT_EQ(Cached("stand-in"), 1);
    // The pooled placeholder served "other" before and now stands for "hit/puff": placeholders are
    // shared between effects.
    EXPECT_EQ(Create("hit/puff")->InstanceObject(), placeholder);
}

TEST_F(FxManagerTest, BadConfigurationLeavesEmptyTablesAndEffectsStillLoad) {
    ReplaceFile(package.Path("misc/android/effect.txt"), "{broken");
    ReplaceFile(package.Path("misc/android/effect_mat.txt"), "null");
    ReplaceFile(package.Path("misc/android/effect_share_tex.txt"), R"(["a"])");
    // The three files fail in different ways: broken JSON is logged, "null" gives an empty table
    // without an error, and the valid list is read although its neighbours are not.
    Effects().ReLoad();
    EXPECT_THAT(log.Text(), HasSubstr("Load File effect.txt error: "));
    EXPECT_THAT(log.Text(), Not(HasSubstr("effect_mat.txt error")));
    EXPECT_THAT(FxManager::mEffectShareTex, testing::ElementsAre("a"));
    // Scripts may even set the tables to nil; the preload below must still find its way to the
    // bundle.
    Run(R"(assert(next(FxManager.FxdependInfo.m_ResourcesInfo) == nil)
           assert(next(FxManager.MatdependInfo.m_ResourcesInfo) == nil)
           FxManager.FxdependInfo, FxManager.MatdependInfo = nil, nil)");
    EXPECT_TRUE(Preload("other"));
}

TEST_F(FxManagerTest, ABundleWithoutAnObjectLeavesItsWaitersOnTheirPlaceholders) {
    ReplaceFile(package.Path("assetbundle/android/effect/other.prefab.abnd"), PackBundle({{"note.txt", "hi"}}));
    const auto waiter = Create("other");
    ASSERT_TRUE(RunUntil([&] { return log.Contains("Error:Load effect failed! name: other"); }));
    EXPECT_THAT(log.Warnings(), testing::Contains("Error: Effect Prefab Gameobject is null!!: other"));
    // After a failed load the waiter stays incomplete, unlike a placeholder over the budget. The
    // batch is still released, so the failure does not hold on to it.
    EXPECT_TRUE(waiter->IsUsingFakeObject() && !waiter->IsCreateComplete());
    EXPECT_TRUE(RunUntil([] { return BatchManager::instance().BatchCount() == 1; }));
}

TEST_F(FxManagerTest, TheScriptsHelpersCopeWithNothing) {
    // A bundle that holds nothing but bundle.json has no main asset, while a plain text file is
    // enough to be one.
    EXPECT_FALSE(FxManager::getMainAsset(*AssetBundle::OpenMemory(PackBundle({{"bundle.json", "{}"}}))));
    EXPECT_TRUE(FxManager::getMainAsset(*AssetBundle::OpenMemory(PackBundle({{"note.txt", "hi"}}))));
    Run(R"(assert(not pcall(FxManager.getMainAsset, nil))
           assert(FxManager.GetFxPoolByLoaderUrl("a/b/c") == "b" and FxManager.GetFxPoolByLoaderUrl("a/b") == ""))");
}

TEST_F(FxManagerTest, TheDebugLinesFollowTheirSwitches) {
    ASSERT_TRUE(Preload("other"));
    Create("other");
    EXPECT_FALSE(log.Contains("CreateParticleInstance") || log.Contains("Max:"));
    StatHelper::SetOpenLogDebug(true);
    StatHelper::SetOpenLogEffectDebug(true);
    // The effect created before the switches were on is still live, which is the 1 in the logged
    // count.
    Create("other");
    for (const char* line : {"CreateParticleInstance name other  recovert gameobject ",
                             "mActiveParticleTotolCount: 1 Max:", "CloneFromTemplate Instantiate: other > "}) {
        EXPECT_THAT(log.Text(), HasSubstr(line));
    }
}

TEST_F(FxManagerTest, TheCheckPassesOverEffectsThatTheDiagnosticsHide) {
    // The check writes its reports to a relative path, so the working directory has to be the
    // test's own writable one.
    ASSERT_EQ(chdir(writable.Path().c_str()), 0);
    StatHelper::Instance().SetHideSceneEffect(true);
    EffectCheckTest::Instance().checkMissEffect();
    ASSERT_TRUE(RunUntil([] { return FileExists("effect_check_file/playing_active_prefab.log"); }));
    // One line for each of the three installed effects: a refused creation is logged, and the
    // check goes on to its end.
    EXPECT_EQ(log.Count("was not created"), 3);
}

TEST_F(FxManagerTest, TheCheckReportsFaultyEffectsAndPassesOverOneThatNeverLoads) {
    ReplaceFile(package.Path("assetbundle/android/effect/hit/puff.prefab.abnd"), "damaged");
    // An object without components or children has nothing to report, so "sound" is missing from
    // both lists below.
    ReplaceFile(package.Path("assetbundle/android/effect/sound.prefab.abnd"), PackBundle({{"s.object.json", "{}"}}));
    ASSERT_EQ(chdir(writable.Path().c_str()), 0);
    Time::Simulate(0.05);

    SceneObject::Create()->AddComponent("EffectCheckStarter");
    ASSERT_TRUE(RunUntil([] { return FileExists("effect_check_file/playing_active_prefab.log"); }));
    EXPECT_THAT(log.Text(), HasSubstr("hit/puff did not load"));
    EXPECT_EQ(ReadFile("effect_check_file/playing_miss_mat_prefab.log"),
              "other   丢失了材质或贴图\ntrails   丢失了材质或贴图\n");
    // Only "trails" has an inactive child; "other" is faulty for its materials alone.
    EXPECT_EQ(ReadFile("effect_check_file/playing_active_prefab.log"), "trails   存在active为false\n");
}

}  // namespace
}  // namespace vyr
