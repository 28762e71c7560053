/*
 * Drives the bundle scheduler from request to unload, from C++ and from Lua, and checks which
 * batches complete, in what order, and what is left over. Small bundles are installed first; a
 * request then queues its loaders, frames let them run, and the callback records the batch and
 * releases it, after which its bundles may be unloaded. Batches that name the same bundle share
 * one loader by reference count. Further tests destroy loaders in each of their states, or hold a
 * download back so that a batch stays half finished. Settings such as the slot limit must be in
 * place before the requests they are to govern.
 */
#include "assets/glue/glue.h"
#include "assets/loading/sync_res_loader.h"
#include "client/core/config/client_info.h"
#include "client/core/runtime/client_runtime.h"
#include "client/core/runtime/memory_policy.h"
#include "platform/engine/assets/object_template.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/render/texture/texture_2d.h"
#include "platform/lua/glue/glue.h"
#include "support/assets_fixture.h"
#include "support/online_fixture.h"

namespace vyr {
namespace {

using testing::ElementsAre;

// Loaders are looked up by this path, and their scene objects bear it as name while in use, so
// scripts can find them by it too.
std::string Url(std::string_view name) {
    return Util::GetAssetPath(Format("{0}.abnd", name));
}

BatchManager& Manager() {
    return BatchManager::instance();
}

class Loading : public AssetsTest {
protected:
    // Each content tells its bundle apart: the notes hold the bundle's own letter, and the
    // pictures differ in width. The bundle "empty" has a scene but no asset to instantiate, and
    // broken.png cannot be decoded. Everything must be added before Install, which puts it into
    // the package.
    Loading() {
        for (const char name : std::string_view("abcdefg")) {
            content.AddBundle(Format("{0}.abnd", name), {{"note.txt", {name}}});
        }
        content.AddBundle("crate.abnd", {{"Crate.object.json", "{}"}})
            .AddBundle("empty.abnd", {{"only.scene.json", R"({"objects": []})"}});
        content.AddBundle("wide.abnd", {{"wide.png", Image(4, 2).EncodePng()}})
            .AddBundle("narrow.abnd", {{"narrow.png", Image(1, 2).EncodePng()}});
        content.Add({{"misc/tall.png", Image(2, 8).EncodePng()}, {"misc/broken.png", "no picture"}});
        Install();
    }

    /// A batch that notes its name when it completes, and is then released.
    BatchHandle Request(const std::string& name, const std::vector<std::string>& urls,
                        AssetPRI priority = AssetPRI::DownloadPRI_Common) {
        // The release comes with the completion, so a batch made here holds its bundles no longer
        // than its callback. Tests that need them longer call LoadBundles themselves.
        const auto note = [this](WWWLoaderBatch& batch) { completed.push_back(batch.GetBatchName()), batch.Release(); };
        return Manager().LoadBundles(name, urls, note, priority);
    }

    std::vector<std::string> completed;
};

// The package is installed three times: plain, scrambled, and plain again. The prefix "model/"
// also catches "Model/Hero", whatever its case, while "a" lies outside it, so one batch mixes both
// kinds. The notes join to "heroa" because the queue keeps the order of the request.
TEST_F(Loading, ZipModeLoadsTheBundlesThatThePackerScrambled) {
    content.AddBundle("Model/Hero.abnd", {{"note.txt", "hero"}});
    Install();
    content.Add({{"package.json", R"({"zip_mode": {"zip_key": "clé", "bundles": ["model/"]}})"}});
    Install();
    EXPECT_FALSE(FileExists(package.Path("assetbundle/android/Model/hero.abnd")));
    EXPECT_FALSE(ReadFile(package.Path("assetbundle/android/Model/hero.bytes")).value().starts_with("PK"));

    ClientInfo::zipMode = true;
    ClientInfo::zipKey = "clé";
    std::string notes;
    Manager().LoadBundles("both", {Url("Model/Hero"), Url("a")}, [&](WWWLoaderBatch& batch) {
        for (const auto& entry : batch.dependentLoaderQueue())
            notes += entry.MainLoader->Load<TextAsset>("note")->Data();
        batch.Release();
    });
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(notes, "heroa");

    content.Add({{"package.json", "{}"}});
    Install();
    EXPECT_FALSE(FileExists(package.Path("assetbundle/android/Model/hero.bytes"))) << "it would hide the plain bundle";
}

TEST_F(Loading, BatchesShareALoadAndEverythingIsFreedAfterwards) {
    // Creates the manager before the count is taken, so that its own objects belong to the
    // baseline.
    Manager();
    const size_t objects = ObjectRegistry::Count();
    Ref<TextAsset> taken;
    BatchHandle held = Manager().LoadBundles("held", {Url("A"), Url("a")}, [&](WWWLoaderBatch& batch) {
        completed.push_back("held");
        taken = batch.dependentLoaderQueue()[1].MainLoader->Load<TextAsset>("note");
    });
    Request("joined", {Url("a")});
    // "A" and "a" name one bundle in different case: the held batch counts twice on its loader and
    // the joined batch once, which makes 3.
    EXPECT_EQ(Manager().FindWWWLoaderFromLoaderList(Url("a"))->WWWLoaderRefCount(), 3);
    RunFrames(5);
    // The held batch keeps the bundle loaded, so this request completes within the call; no frame
    // runs before the check.
    Request("at once", {Url("a")});
    EXPECT_THAT(completed, ElementsAre("held", "joined", "at once"));

    held.Release();
    ASSERT_TRUE(RunUntilUnloaded());
    // The asset outlives its unloaded bundle for as long as this reference holds it. Only after
    // the reference is dropped can the object count return to the baseline.
    EXPECT_EQ(taken->Data(), "a");
    taken = nullptr;
    RunFrames();
    EXPECT_EQ(ObjectRegistry::Count(), objects);
}

TEST_F(Loading, WaitingLoadsStartByPriorityAndThenByAge) {
    // The zero must neither stop the loads nor open more slots. The order expected at the end,
    // with one load running and the others sorted behind it, needs the limit of one to stay in
    // force.
    Manager().SetMaxParaCount(1);
    Manager().SetMaxParaCount(0);
    Request("running", {Url("a")}, AssetPRI::DownloadPRI_Low);
    const BatchHandle low = Request("low", {Url("b")}, AssetPRI::DownloadPRI_Low);
    Request("first", {Url("c")});
    Request("second", {Url("d")});
    Request("high", {Url("e")}, AssetPRI::DownloadPRI_High);
    // A load still waiting for a slot answers with this text as its error, so the text alone does
    // not mean that it failed.
    EXPECT_EQ(low.Get()->dependentLoaderQueue()[0].MainLoader->error(), "Need Create WWW !!!");
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_THAT(completed, ElementsAre("running", "high", "first", "second", "low"));
}

// Six released bundles are unloaded four in a frame, newest first: f, e, d and c go, a and b
// remain. While a scene loads, the same frame takes all six and leaves the weight for unloading
// unused assets at 0 instead of raising it to 1.
TEST_F(Loading, AFrameUnloadsTheFourNewestBundlesOrAllWhileASceneLoads) {
    const std::vector urls = {Url("a"), Url("b"), Url("c"), Url("d"), Url("e"), Url("f")};
    for (const bool scene_loads : {false, true}) {
        ClientRuntime::IsLoadingScene = scene_loads;
        MemoryPolicy::mNeedUnloadUnusedAssetsWeight = 0;
        Request("six", urls);
        // Stops as soon as the count drops below six, so the checks see the work of a single
        // frame.
        ASSERT_TRUE(RunUntil([] { return Manager().LoaderCount() < 6; }));
        EXPECT_EQ(Manager().LoaderCount(), scene_loads ? 0 : 2);
        EXPECT_EQ(Manager().FindWWWLoaderFromLoaderList(Url("b")) != nullptr, !scene_loads);
        EXPECT_EQ(MemoryPolicy::mNeedUnloadUnusedAssetsWeight, scene_loads ? 0 : 1);
        ASSERT_TRUE(RunUntilUnloaded());
    }
}

TEST_F(Loading, ABadBundleFailsItsBatchesWithoutACallAndFreesItsSlot) {
    package.Write(Url("b"), package.Read(Url("b"))->substr(0, 40));
    // The three bad bundles differ: b is cut to 40 bytes, c is listed but its file is gone, and
    // the last was never in the package. Each is paired with the good "a", which must not let its
    // batch complete. With one slot, "good" loads only if every failure gives the slot back.
    std::filesystem::remove(package.Path(Url("c")));
    Manager().SetMaxParaCount(1);
    int failures = 0;
    std::vector<BatchHandle> failed;
    for (const char* name : {"b", "c", "unlisted"}) {
        failed.push_back(Request(name, {Url("a"), Url(name)}));
        // Can be set after the request because the failure is reported only once frames run.
        failed.back().Get()->dependentLoaderQueue()[1].MainLoader->loadFailedCallBack = [&](WWWLoader&) { ++failures; };
    }
    Request("good", {Url("d")});
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_THAT(completed, ElementsAre("good"));
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(log.Count("Load resource"), 3);

    // Their pooled objects now serve others, whom a late release must not reach.
    std::vector<WWWLoaderBatch*> reused;
    for (int i = 0; i < 5; ++i) reused.push_back(&Manager().CreateBatchLoader(nullptr));
    for (BatchHandle& batch : failed) batch.Release();
    // Each new batch starts with one reference. A late release through an old handle, if it
    // reached the reused object, would take that away.
    for (const WWWLoaderBatch* batch : reused) EXPECT_EQ(batch->BatchRefCount(), 1);
}

// The callback adds to its own batch, which must not call it again from within. As the first call
// throws, the batch counts as not yet served: of the two additions made later, the first brings
// call number two, and the second none, since that call ended normally.
TEST_F(Loading, ACompletionMayAddToItsOwnBatchAndIsCalledAgainOnlyAfterAThrow) {
    int calls = 0;
    const BatchHandle batch = Manager().LoadBundles("odd", {Url("a")}, [&](WWWLoaderBatch& own) {
        Manager().AddDependentLoaderToBatch(&own, Url("a"));
        if (++calls == 1) throw Error("trouble");
    });
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(log.Errors(), ElementsAre("trouble, batchName=odd"));
    for (int i = 0; i < 2; ++i) Manager().AddDependentLoaderToBatch(batch.Get(), Url("a"));
    EXPECT_EQ(calls, 2);
    // A path that ends in a slash names no bundle, so no entry is made.
    EXPECT_FALSE(Manager().AddDependentLoaderToBatch(batch.Get(), "folder/"));
}

// Clearing a batch drops its callback but not the loads already started; a later batch can still
// ask for one of their bundles. After Destroy nothing completes any more, neither the batch in
// flight nor one requested afterwards, so "next" stays the only name.
TEST_F(Loading, LoadsInFlightSurviveAClearedBatchAndEndWithTheScheduler) {
    const std::vector urls = {Url("a"), Url("b"), Url("c"), Url("d"), Url("e"), Url("f"), Url("g")};
    WWWLoaderBatch::ClearBatch(Request("cleared", urls).Get());
    RunFrames();
    Request("next", {Url("g")});
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(Manager().LoadingCount(), 0);

    Request("abandoned", urls);
    Manager().Destroy();
    Request("too late", urls);
    RunFrames(5);
    EXPECT_THAT(completed, ElementsAre("next"));
}

// The instance bears the plain name of the asset, with no suffix for a copy. A bundle without an
// asset to instantiate gives null and a logged exception, which does not reach the caller.
TEST_F(Loading, InstantiatesTheFirstAssetUnderItsName) {
    const BatchHandle batch = Manager().LoadBundles("", {Url("crate"), Url("empty")}, [](WWWLoaderBatch&) {});
    RunFrames(2);
    const auto& entries = batch.Get()->dependentLoaderQueue();
    const SceneObject* crate = entries[0].MainLoader->Instantiate({1, 2, 3}, {});
    EXPECT_EQ(crate->Name(), "Crate");
    EXPECT_EQ(crate->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(entries[1].MainLoader->Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains("WWWLoader Instantiate Exception: "));

    EXPECT_TRUE(SyncResLoader::LoadSceneObjectFromBundle("crate.abnd"));
    EXPECT_FALSE(SyncResLoader::LoadSceneObjectFromBundle("empty.abnd"));
    EXPECT_FALSE(SyncResLoader::LoadSceneObjectFromBundle("") || SyncResLoader::LoadSceneObjectFromBundle("none.abnd"));
    // Three of the synchronous calls fail, yet only the bundle that does not exist is logged; the
    // empty name and the bundle without an object just return nothing.
    EXPECT_EQ(log.Count("SyncResLoader: "), 1);
    EXPECT_TRUE(log.Contains("SyncResLoader: LoadSceneObjectFromBundle Failed. filePath = " + Url("none")));
}

TEST_F(Loading, ScriptsGetTexturesInRequestOrderFromCacheAndBundles) {
    Register({{SyncResLoaderWrap}, {AsyncResLoaderWrap}});
    // The count comes from select because a Lua table does not record a trailing nil: "a.abnd"
    // holds no texture, so the fourth result is nil and must still be counted.
    Run(R"(
        tall = SyncResLoader.LoadTexture("tall.png")
        assert(tall and not SyncResLoader.LoadTexture("broken.png") and not SyncResLoader.LoadBundle("none.abnd"))
        function note(...) got = {count = select("#", ...), ...} end
        AsyncResLoader.AsyncLoadCommTexFromLua({"wide.abnd", "tall.png", "wide.abnd", "a.abnd"}, note))");
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(Eval<Ref<Texture2D>>("got[1]")->Width(), 4);
    // With no bundle among the names, the callback runs before the call returns. An empty list, a
    // nil list or a nil callback does nothing, so got stays nil and no loader is left behind.
    Run(R"(
        assert(got.count == 4 and got[2] == tall and got[3] == got[1] and got[4] == nil)
        assert(SyncResLoader.LoadTextureFromBundle("wide.abnd") == got[1])
        AsyncResLoader.AsyncLoadCommTexFromLua({"tall.png"}, note)
        assert(got.count == 1 and got[1] == tall)
        got = nil
        AsyncResLoader.AsyncLoadCommTexFromLua({}, note)
        AsyncResLoader.AsyncLoadCommTexFromLua(nil, note)
        AsyncResLoader.AsyncLoadCommTexFromLua({"b.abnd"}, nil)
        assert(got == nil))");
    EXPECT_EQ(Manager().LoaderCount(), 0);
    EXPECT_THAT(log.Warnings(), ElementsAre("SyncResLoader: Load Texture Failed. filePath = /misc/broken.png",
                                            "SyncResLoader: Load AssetBundle Failed. filePath = " + Url("none")));
}

// One bad name fails the whole request, even next to a good bundle: three requests give three log
// entries and no call.
TEST_F(Loading, AScriptRequestForANameThatNamesNoBundleFailsWithoutACall) {
    Register({{AsyncResLoaderWrap}});
    Run(R"(
        calls = 0
        function note() calls = calls + 1 end
        AsyncResLoader.AsyncLoadCommTexFromLua({"t/"}, note)
        AsyncResLoader.AsyncLoadCommTexFromLua({""}, note)
        AsyncResLoader.AsyncLoadCommTexFromLua({"wide.abnd", "t/"}, note))");
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(Eval<int>("calls"), 0);
    EXPECT_EQ(log.Count("AsyncLoadCommTexFromLua: no bundle can be loaded for "), 3);
    EXPECT_TRUE(log.Contains(R"(AsyncLoadCommTexFromLua: no bundle can be loaded for "t/")"));
}

TEST_F(Loading, ALoaderThatAScriptDestroyedInThePoolIsReplaced) {
    Register({{ObjectWrap, kEngineModule},
              {SceneObjectWrap, kEngineModule},
              {ComponentWrap, kEngineModule},
              {TransformWrap, kEngineModule},
              {AsyncResLoaderWrap}});
    Run(R"(function note(texture) got = texture end
           AsyncResLoader.AsyncLoadCommTexFromLua({"wide.abnd"}, note))");
    ASSERT_TRUE(RunUntilUnloaded());
    const size_t loaders = ObjectRegistry::Count<WWWLoader>();
    // The loader that went back last is the next to be rented.
    Run(R"(
        local pooled = Engine.SceneObject.Find("BatchManager").transform:Find("WWWLoader_pool_obj")
        Engine.Object.Destroy(pooled.sceneObject))");
    // Destroy takes effect with the frames that follow, so the loader counts as gone only after
    // them.
    RunFrames();
    ASSERT_EQ(ObjectRegistry::Count<WWWLoader>(), loaders - 1);

    Run(R"(got = nil
           AsyncResLoader.AsyncLoadCommTexFromLua({"narrow.abnd"}, note)
           assert(got == nil))");
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(Eval<Ref<Texture2D>>("got")->Width(), 1);
    EXPECT_EQ(ObjectRegistry::Count<WWWLoader>(), loaders - 1) << "the pool took an idle one, and counts no dead one";
    EXPECT_THAT(log.Warnings(), testing::IsEmpty());
}

TEST_F(Loading, ALoadWhoseLoaderAScriptDestroysFailsAndFreesItsSlot) {
    Register({{ObjectWrap, kEngineModule},
              {SceneObjectWrap, kEngineModule},
              {ComponentWrap, kEngineModule},
              {TransformWrap, kEngineModule},
              {AsyncResLoaderWrap}});
    Manager();
    const size_t loaders = ObjectRegistry::Count<WWWLoader>();
    // More than there are slots, and the same name again at once: each must be asked for anew.
    Run(R"(
        calls = 0
        function note(texture) calls = calls + 1 got = texture end
        function destroy_loaders()
            for _, child in ipairs(Engine.SceneObject.Find("BatchManager").transform.children) do
                if child.sceneObject.name:find("^assetbundle/") then Engine.Object.DestroyNow(child.sceneObject) end
            end
        end
        for _, name in ipairs({"wide.abnd", "narrow.abnd", "a.abnd", "b.abnd", "wide.abnd"}) do
            AsyncResLoader.AsyncLoadCommTexFromLua({name}, note)
            destroy_loaders()
        end
        AsyncResLoader.AsyncLoadCommTexFromLua({"wide.abnd"}, note))");
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(Eval<int>("calls"), 1);
    EXPECT_EQ(Eval<Ref<Texture2D>>("got")->Width(), 4);
    EXPECT_EQ(log.Count("Load resource "), 5);
    EXPECT_TRUE(log.Contains("Load resource " + Url("narrow") + " failed: its loader was destroyed"));
    EXPECT_EQ(ObjectRegistry::Count<WWWLoader>(), loaders - 5) << "the pool counts none of the dead";
}

// One slot puts the three loaders into three states: a is done and kept by "first", b is loading
// and c waits for the slot. Only b and c have failure callbacks, which makes 2. The order of
// "after" and "again" is left open.
TEST_F(Loading, ADestroyedLoaderFailsWhatWaitsOnItWhetherItLoadsWaitsOrIsDone) {
    Manager().SetMaxParaCount(1);
    BatchHandle first =
        Manager().LoadBundles("first", {Url("a")}, [&](WWWLoaderBatch&) { completed.push_back("first"); });
    ASSERT_TRUE(RunUntil([&] { return !completed.empty(); }));
    const BatchHandle held = Request("held", {Url("a"), Url("b")});
    Request("waiting", {Url("c")});
    Request("after", {Url("d")});
    int failures = 0;
    Manager().FindWWWLoaderFromLoaderList(Url("c"))->loadFailedCallBack = [&](WWWLoader&) { ++failures; };
    // Asked for again by its own failure callback, it must get a fresh loader.
    Manager().FindWWWLoaderFromLoaderList(Url("b"))->loadFailedCallBack = [&](WWWLoader&) {
        ++failures;
        Request("again", {Url("b")});
    };
    for (const char* name : {"a", "b", "c"})
        DestroyNow(&Manager().FindWWWLoaderFromLoaderList(Url(name))->GetSceneObject());
    // Released only now, after its loader was destroyed, which the batch has to endure.
    first.Release();

    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_THAT(completed, testing::UnorderedElementsAre("first", "after", "again"));
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(held.Get(), nullptr) << "released";
}

// The batch is put together by hand so that its entry has a callback of its own. Destroying the
// loader from its failure callback is a second reason for the same load to end, yet the entry must
// be called back and the failure logged just once.
TEST_F(Loading, ALoadWhoseFailureCallbackDestroysItsLoaderEndsOnce) {
    int calls = 0;
    WWWLoaderBatch& batch = Manager().CreateBatchLoader(nullptr);
    const auto entry = Manager().AddDependentLoaderToBatch(&batch, Url("unlisted"), AssetPRI::DownloadPRI_Common, false,
                                                           [&](const DependentWWWAssetLoader&) { ++calls; });
    batch.CmpInsertElementToBatch();
    entry->MainLoader->loadFailedCallBack = [](WWWLoader& loader) { DestroyNow(&loader.GetSceneObject()); };
    ASSERT_TRUE(RunUntilUnloaded());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count("Load resource "), 1);
}

/// A batch of two textures: "wide", in the package, and "late", which the server holds back until it is released.
class LoadingWithALateBundle : public Loading {
protected:
    // The download flag, the offered bundle and the silent answer are all set up before the
    // service starts. The server sends nothing for "late" until Release, so a batch with both
    // bundles stays half finished for as long as a test likes.
    LoadingWithALateBundle() {
        ClientInfo::bPlayResDownload = true;
        online.Offer({{"/" + Url("late"), late}});
        online.server.Serve("/" + Url("late"), {{.body = late, .fault = WebServer::Fault::Silence}});
        ResService::Instance().Start();
        Register({{ObjectWrap, kEngineModule},
                  {SceneObjectWrap, kEngineModule},
                  {ComponentWrap, kEngineModule},
                  {TransformWrap, kEngineModule},
                  {AsyncResLoaderWrap}});
    }

    OnlineServices online;
    // Initialised before the constructor body changes the flag, so it keeps the earlier value and
    // puts that back at the end.
    const Restore<bool> downloads{ClientInfo::bPlayResDownload};
    const Bytes late = PackBundle({{"late.png", Image(3, 1).EncodePng()}});
};

TEST_F(LoadingWithALateBundle, AFinishedLoadThatAScriptDestroysWhileItsBatchWaitsIsLoadedAgainForIt) {
    Run(R"(function note(...) got = {...} end
           AsyncResLoader.AsyncLoadCommTexFromLua({"wide.abnd", "late.abnd"}, note))");
    ASSERT_TRUE(RunUntil([] { return Manager().FindWWWLoaderFromLoaderList(Url("wide"))->isDone(); }));
    Run(Format(R"(
        for _, child in ipairs(Engine.SceneObject.Find("BatchManager").transform.children) do
            if child.sceneObject.name == "{0}" then Engine.Object.Destroy(child.sceneObject) end
        end)",
               Url("wide")));
    RunFrames();
    online.server.Release();

    // Waits for the callback itself, as the batch may finish only when "wide" has been loaded a
    // second time and "late" has arrived.
    ASSERT_TRUE(RunUntil([] { return Eval<bool>("got ~= nil"); }));
    EXPECT_EQ(Eval<Ref<Texture2D>>("got[1]")->Width(), 4);
    EXPECT_EQ(Eval<Ref<Texture2D>>("got[2]")->Width(), 3);
    EXPECT_TRUE(
        log.Contains("Load resource " + Url("wide") + " again: its loader was destroyed while a batch waited for it"));
    EXPECT_TRUE(RunUntilUnloaded());
}

TEST_F(LoadingWithALateBundle, AFinishedLoadDestroyedAgainAndAgainWhileItsBatchWaitsCallsItsBatchBackOnce) {
    Run(Format(R"(calls = 0
           function note(...) calls = calls + 1; got = {{...}} end
           function destroy_wide()
               for _, child in ipairs(Engine.SceneObject.Find("BatchManager").transform.children) do
                   if child.sceneObject.name == "{0}" then
                       Engine.Object.Destroy(child.sceneObject)
                       Engine.Object.Destroy(child.sceneObject)
                   end
               end
           end
           AsyncResLoader.AsyncLoadCommTexFromLua({{"wide.abnd", "late.abnd"}}, note))",
               Url("wide")));
    // Between a destruction and the new load the list may hold no loader for the bundle, so null
    // means not done yet.
    const auto wide_done = [] {
        const WWWLoader* loader = Manager().FindWWWLoaderFromLoaderList(Url("wide"));
        return loader && loader->isDone();
    };
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(RunUntil(wide_done)) << round;
        Run("destroy_wide()");
        RunFrames();
    }
    online.server.Release();
    ASSERT_TRUE(RunUntil([] { return Eval<bool>("got ~= nil"); }));
    // Gives a second callback time to show itself before the calls are counted.
    RunFrames(3);
    EXPECT_EQ(Eval<int>("calls"), 1);
    EXPECT_EQ(Eval<Ref<Texture2D>>("got[1]")->Width(), 4);
    EXPECT_EQ(Eval<Ref<Texture2D>>("got[2]")->Width(), 3);
    EXPECT_TRUE(RunUntilUnloaded());
}

class OnDemand : public testing::Test, public OnlineFixture {};

// With a single slot, the other two bundles can be fetched only if the 404 for "lost" frees it.
// That batch must never complete, while the other does, with the text from the server. Its second
// callback is expected exactly once, although the batch completes all the same.
TEST_F(OnDemand, OutdatedBundlesAreDownloadedFirstAndAFailedDownloadFreesItsSlot) {
    ClientInfo::bPlayResDownload = true;
    Offer({{"/" + Url("new"), PackBundle({{"note.txt", "fresh"}})},
           {"/" + Url("newer"), PackBundle({})},
           {"/" + Url("lost"), "never served"}});
    server.Serve("/" + Url("lost"), {{.status = 404}});
    ResService::Instance().Start();
    Manager().SetMaxParaCount(1);

    Manager().LoadBundles("lost", {Url("lost")}, [](WWWLoaderBatch&) { ADD_FAILURE(); });
    int not_found = 0;
    WWWLoaderBatch& batch = Manager().CreateBatchLoader(nullptr, [&](WWWLoaderBatch&) { ++not_found; });
    const auto entry = Manager().AddDependentLoaderToBatch(&batch, Url("new"));
    Manager().AddDependentLoaderToBatch(&batch, Url("newer"));
    batch.CmpInsertElementToBatch();

    ASSERT_TRUE(RunUntil([&] { return batch.Flag_BatchHasCompleted(); }));
    // The batch has not been released, so the loader behind the entry still has its bundle.
    EXPECT_EQ(entry->MainLoader->Load<TextAsset>("note")->Data(), "fresh");
    EXPECT_EQ(not_found, 1);
    EXPECT_TRUE(log.Contains("Download Resource Failed: " + Url("lost")));
}

}  // namespace
}  // namespace vyr
