#pragma once

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/base/call_list.h"

namespace vyr::bench {

/// As many as the windows that wait on one layout while it loads.
inline constexpr Subscription kTargets = 10'000;

/// Each target is added to a `List`, called once by `call` and removed, in the order the waiters of a load come and
/// go.
template <class List, class Call>
void FollowOneList(benchmark::State& state, Call call) {
    std::vector<Subscription> ids(kTargets);
    int calls = 0;
    for (auto _ : state) {
        List list;
        for (Subscription& id : ids) id = list.Add([&calls] { ++calls; });
        call(list);
        for (const Subscription id : ids) list.Remove(id);
    }
    benchmark::DoNotOptimize(calls);
}

/// The reference of the lists of targets: a plain vector, which holds its targets as they do, and erases them from its
/// back, where erasing costs least. `make` gives each target, shared, from a function that counts the calls, and
/// `call` runs it. Both are inlined, as the lists' own work is.
template <class Target, class Make, class Call>
void PushAndEraseVector(benchmark::State& state, Make make, Call call) {
    int calls = 0;
    for (auto _ : state) {
        std::vector<std::pair<Subscription, std::shared_ptr<Target>>> targets;
        for (Subscription id = 1; id <= kTargets; ++id) targets.emplace_back(id, make([&calls] { ++calls; }));
        for (const auto& [id, target] : targets) call(*target);
        while (!targets.empty()) targets.erase(targets.end() - 1);
    }
    benchmark::DoNotOptimize(calls);
}

}  // namespace vyr::bench
