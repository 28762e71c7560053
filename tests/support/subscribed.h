#pragma once

#include <utility>

#include "platform/base/event.h"

namespace vyr {

/// A target of an event that outlives the test, such as a class's own event, removed again at the end of the scope:
///
///     const Subscribed counting(Font::OnTextureRebuilt(), [&](Font&) { ++rebuilds; });
template <class... Args>
class Subscribed {
public:
    template <class F>
    Subscribed(Event<Args...>& event, F&& target) : mEvent(event), mId(event.Add(std::forward<F>(target))) {}
    ~Subscribed() { mEvent.Remove(mId); }
    Subscribed(const Subscribed&) = delete;
    Subscribed& operator=(const Subscribed&) = delete;

private:
    Event<Args...>& mEvent;
    Subscription mId;
};

template <class... Args, class F>
Subscribed(Event<Args...>&, F&&) -> Subscribed<Args...>;

}  // namespace vyr
