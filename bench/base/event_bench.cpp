/*
 * Times adding, calling and removing many targets on one event, against a plain vector of shared
 * functions that does the same.
 */
#include <functional>

#include "base/target_lists.h"
#include "comparison.h"
#include "platform/base/event.h"

namespace vyr {
namespace {

void FollowOneEvent(benchmark::State& state) {
    bench::FollowOneList<Event<>>(state, [](const Event<>& event) { event(); });
}

/// The same in a plain vector.
void PushAndEraseVector(benchmark::State& state) {
    using Target = std::function<void()>;
    // Each target is a std::function behind a shared pointer, so the reference pays for an
    // allocation too.
    bench::PushAndEraseVector<Target>(
        state, [](auto count) { return std::make_shared<Target>(count); }, [](const Target& target) { target(); });
}

const bench::Comparison kEvent("base/10,000 targets on one event", 5.0, FollowOneEvent, PushAndEraseVector);

}  // namespace
}  // namespace vyr
