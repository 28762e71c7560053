#include <functional>
#include <memory>
#include <vector>

#include "comparison.h"
#include "platform/base/event.h"

namespace vyr {
namespace {

/// As many as the windows that wait on one layout while it loads.
constexpr Subscription kTargets = 10'000;

/// Each target is added, called once and removed, in the order the waiters of a load come and go.
void FollowOneEvent(benchmark::State& state) {
    std::vector<Subscription> ids(kTargets);
    int calls = 0;
    for (auto _ : state) {
        Event<> event;
        for (Subscription& id : ids) id = event.Add([&calls] { ++calls; });
        event();
        for (const Subscription id : ids) event.Remove(id);
    }
    benchmark::DoNotOptimize(calls);
}

/// The same in a plain vector, which holds its targets as the event does, and erases them from its back, where erasing
/// costs least.
void PushAndEraseVector(benchmark::State& state) {
    int calls = 0;
    for (auto _ : state) {
        std::vector<std::pair<Subscription, std::shared_ptr<std::function<void()>>>> targets;
        for (Subscription id = 1; id <= kTargets; ++id)
            targets.emplace_back(id, std::make_shared<std::function<void()>>([&calls] { ++calls; }));
        for (const auto& [id, target] : targets) (*target)();
        while (!targets.empty()) targets.erase(targets.end() - 1);
    }
    benchmark::DoNotOptimize(calls);
}

const bench::Comparison kEvent("base/10,000 targets on one event", 5.0, FollowOneEvent, PushAndEraseVector);

}  // namespace
}  // namespace vyr
