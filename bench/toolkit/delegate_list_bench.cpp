#include "base/target_lists.h"
#include "comparison.h"
#include "ui/toolkit/events/event_delegate.h"

namespace vyr {
namespace {

/// As the targets of "base/10,000 targets on one event" are.
void FollowOneDelegateList(benchmark::State& state) {
    bench::FollowOneList<EventDelegateList>(state, [](EventDelegateList& delegates) { delegates.Execute(); });
}

/// The same in a plain vector of delegates.
void PushAndEraseVector(benchmark::State& state) {
    bench::PushAndEraseVector<EventDelegate>(
        state, [](auto count) { return std::make_shared<EventDelegate>(EventDelegate{.callback = count}); },
        [](const EventDelegate& delegate) { delegate.Execute(); });
}

const bench::Comparison kDelegates("toolkit/10,000 delegates on one list", 5.0, FollowOneDelegateList,
                                   PushAndEraseVector);

}  // namespace
}  // namespace vyr
