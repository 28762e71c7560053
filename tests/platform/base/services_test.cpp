#include <atomic>
#include <latch>
#include <new>
#include <thread>

#include <gmock/gmock.h>

#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/base/own_heap.h"
#include "platform/base/settings.h"
#include "platform/base/worker.h"
#include "support/allocations.h"
#include "support/temp_folder.h"

namespace vyr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map["c"] = 4;
    EXPECT_EQ(map.erase(map.find("a"))->first, "b");
    map.insert_or_assign("a", 5);
    EXPECT_FALSE(map.emplace("b", 6).second);

    auto copy = map;
    map.erase("b");
    map.clear();
    EXPECT_THAT(copy.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THAT(copy.Values(), ElementsAre(4, 3, 5));
    EXPECT_EQ(copy.at("b"), 3);
    EXPECT_THROW(map.at("b"), Error);
}

TEST(OrderedMap, ADyingValueMayUseTheMap) {
    OrderedMap<int, std::shared_ptr<void>> map;
    map[1] = std::shared_ptr<void>(nullptr, [&](void*) { map.erase(1), map[2]; });
    map.erase(1);
    EXPECT_THAT(map.Keys(), ElementsAre(2));
}

TEST(Event, ACallRunsTheTargetsThatWereThereWhenItBegan) {
    std::string calls;
    Event<> event;
    Subscription second = 0;
    event.Add([&] { calls += 'a', event.Remove(second), event.Add([&] { calls += 'c'; }); });
    second = event.Add([&] { calls += 'b'; });
    event();
    event();
    EXPECT_EQ(calls, "abac");
}

TEST(Event, ACallStartedByATargetSeesTheChangesMadeBeforeIt) {
    std::string calls;
    Event<int> event;
    Subscription second = 0;
    event.Add([&](int depth) {
        calls += Format("a{0} ", depth);
        if (depth > 0) return;
        event.Remove(second);
        event.Add([&](int depth) { calls += Format("c{0} ", depth); });
        event(1);
    });
    second = event.Add([&](int depth) { calls += Format("b{0} ", depth); });
    event(0);
    EXPECT_EQ(calls, "a0 a1 c1 b0 ");
    EXPECT_EQ(event.Size(), 2u);
}

TEST(Event, SurvivesBeingClearedOrDestroyedByItsOwnTarget) {
    for (const bool destroy : {false, true}) {
        std::string calls;
        auto event = std::make_unique<Event<>>();
        event->Add([&] { calls += 'a', destroy ? event.reset() : event->Clear(); });
        event->Add([&] { calls += 'b'; });
        (*event)();
        EXPECT_EQ(calls, "ab") << destroy;
        if (!destroy) {
            event->Add([&] { calls += 'c'; });
            (*event)();
            EXPECT_EQ(calls, "abc");
        }
    }
}

TEST(Event, KeepsTheOrderOfAddingThroughManyRemovals) {
    Event<std::vector<int>&> event;
    std::vector<Subscription> ids;
    for (int i = 0; i < 1000; ++i) ids.push_back(event.Add([i](std::vector<int>& seen) { seen.push_back(i); }));
    // Removed in a call and out of one, from the front, so that the removed outnumber the rest.
    event.Add([&](std::vector<int>&) {
        for (int i = 0; i < 600; i += 2) event.Remove(ids[i]);
    });
    std::vector<int> seen;
    event(seen);
    EXPECT_EQ(seen.size(), 1000u);
    for (int i = 1; i < 600; i += 2) event.Remove(ids[i]);
    event.Remove(ids[1]);
    event.Add([](std::vector<int>& seen) { seen.push_back(-1); });
    seen.clear();
    event(seen);
    ASSERT_EQ(seen.size(), 401u);
    EXPECT_EQ(seen.front(), 600);
    EXPECT_EQ(seen[399], 999);
    EXPECT_EQ(seen.back(), -1);
    EXPECT_EQ(event.Size(), 402u);

    Event<std::vector<int>&> copy = event;
    event.Clear();
    seen.clear();
    copy(seen);
    EXPECT_EQ(seen.size(), 401u);
    EXPECT_FALSE(event);
}

TEST(Event, LetsGoOfARemovedTargetWhenNoCallRunsItAnyMore) {
    Event<> event;
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> watch = held;
    Subscription self = 0;
    self = event.Add([&, held = std::move(held)] { event.Remove(self); });
    const Subscription other = event.Add([] {});
    // Its end removes another target of the same event.
    const Subscription ender =
        event.Add([ender = std::shared_ptr<void>(nullptr, [&](void*) { event.Remove(other); })] {});
    for (int i = 0; i < 10; ++i) event.Add([] {});
    event();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(event.Size(), 12u);
    event.Remove(ender);
    EXPECT_EQ(event.Size(), 10u);
}

TEST(OwnHeap, CountsWhatNewHoldsOnAnyThreadAndNotWhatMallocHolds) {
    constexpr int64_t kBlock = 1 << 20, kOthers = 64 << 10;  // Beside what other threads may do meanwhile.
    const int64_t before = OwnHeapInUse();
    auto held = std::make_unique<char[]>(kBlock);
    EXPECT_NEAR(OwnHeapInUse(), before + kBlock, kOthers);

    void* from_c = std::malloc(kBlock);
    EXPECT_NEAR(OwnHeapInUse(), before + kBlock, kOthers);
    std::free(from_c);

    // Made here and let go on another thread, as a worker's results are.
    std::thread([held = std::move(held)] {}).join();
    auto* vector = new std::vector<int>(kBlock / sizeof(int));
    std::thread([vector] { delete vector; }).join();
    EXPECT_NEAR(OwnHeapInUse(), before, kOthers);
}

TEST(OwnHeap, AHandlerThatGivesUpThrowsFromNewAndNullsANothrowNew) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator reports a request this large as an error instead of failing it";
#endif
    static int calls = 0;
    calls = 0;
    const std::new_handler previous = std::set_new_handler([] {
        ++calls;
        throw std::bad_alloc();
    });
    volatile std::size_t too_much = std::size_t{1} << 62;
    const int64_t before = OwnHeapInUse();
    EXPECT_THROW(static_cast<void>(::operator new(too_much)), std::bad_alloc);
    EXPECT_EQ(::operator new[](too_much, std::nothrow), nullptr);
    std::set_new_handler(previous);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(OwnHeapInUse(), before, 64 << 10);
}

TEST(Event, ACallAllocatesNothingAndAThrowSkipsTheRest) {
    std::string calls;
    Event<> event;
    Subscription removed = 0;
    event.Add([&] { calls += 'a', event.Remove(removed); });
    removed = event.Add([&] { calls += 'b'; });
    event.Add([&] { calls += 'c'; });
    EXPECT_EQ(CountAllocations([&] { event(); }), 0u);
    event.Add([&] { throw Error("broken"); });
    event.Add([&] { calls += 'e'; });
    EXPECT_THROW(event(), Error);
    EXPECT_THROW(event(), Error);
    EXPECT_EQ(calls, "abcacac");
    EXPECT_EQ(event.Size(), 4u);
}

TEST(File, AReplacementShowsOnlyOnceCommitted) {
    const TempFolder folder;
    const std::string path = folder.Write("a/b/file", Bytes("o\0d", 3));
    FileReplacement(path).Write("abandoned");
    EXPECT_EQ(ReadFile(path), Bytes("o\0d", 3));
    ReplaceFile(path, "");
    EXPECT_EQ(ReadFile(path), "");
    EXPECT_THROW(ReplaceFile(path + "/below", "x"), Error);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path("a/b")), {}), 1);
    EXPECT_FALSE(ReadFile(folder.Path("a")));
    EXPECT_FALSE(ReadFile(path + '\0' + ".png"));
}

TEST(File, TellsWhichPathsStayInside) {
    for (const char* path : {"a", "/a/b", "a..b/..c", "./a"}) EXPECT_TRUE(StaysInside(path)) << path;
    for (const char* path : {"", "..", "../a", "a/..", "a\\..\\b"}) EXPECT_FALSE(StaysInside(path)) << path;
}

TEST(Settings, AbsentKeysKeepTheirDefaults) {
    const Settings settings = Settings::Parse(R"({"cookie_seed": "0xFFFFFFFF", "host": {"network": "4G"}})");
    EXPECT_EQ(settings.cookie_seed, 0xFFFFFFFF);
    EXPECT_EQ(settings.script_package_seed, 0x7A3F91C5u);
    EXPECT_EQ(settings.script_seed, 0x5C1E37A9u);
    EXPECT_EQ(settings.host.network, NetworkKind::Mobile4G);
    EXPECT_FALSE(settings.development_build);
    EXPECT_EQ(Settings::Parse(R"({"script_package_seed": 7})").script_package_seed, 7u);
    EXPECT_EQ(Settings::Parse(R"({"script_seed": "0x10"})").script_seed, 16u);
}

TEST(Settings, MistakesAreNamed) {
    const TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {{R"({"cookie_sead": 1})", "cookie_sead"},
                                                         {R"({"cookie_seed": 4294967296})", "cookie_seed"},
                                                         {R"({"development_build": 1})", "development_build"},
                                                         {R"({"host": {"network": "5g"}})", "network"},
                                                         {"{", "my.json"}};
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { Settings::Load(folder.Write("my.json", mistake.first)); },
                    ThrowsMessage<Error>(HasSubstr(mistake.second)));
    }
}

TEST(Worker, RunsJobsInOrderAndOutlivesAFailure) {
    static Mailbox<std::string> results;
    Worker::SetFailureReporter([](const std::exception& failure, std::string_view worker) {
        results.Push(Format("{0}: {1}", worker, failure.what()));
    });
    Worker worker("loader");
    worker.Post([] { results.Push("first"); });
    worker.Post([] { throw Error("broken"); });
    worker.Post([&] { worker.Post([] { results.Push("last"); }); });
    worker.WaitUntilIdle();
    EXPECT_THAT(results.Drain(), ElementsAre("first", "loader: broken", "last"));
}

TEST(Worker, StopWakesRunningJobsDropsTheRestAndAllowsARestart) {
    Worker worker("sleepers", 2);
    std::latch both_running(2);
    Mailbox<int> silent;
    std::atomic<int> woken = 0, later = 0;
    worker.Post(
        [&](std::stop_token stop) { both_running.count_down(), woken += !SleepFor(stop, std::chrono::hours(1)); });
    worker.Post([&](std::stop_token stop) { both_running.count_down(), woken += !silent.Pop(stop); });
    worker.Post([&] { later += 10; });
    both_running.wait();
    worker.Stop();
    EXPECT_EQ(woken, 2);
    EXPECT_EQ(worker.Pending(), 0u);

    worker.Post([&] { ++later; });
    worker.WaitUntilIdle();
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace vyr
