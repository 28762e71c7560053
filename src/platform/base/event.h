#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/base/call_list.h"

namespace vyr {

/// A callback with any number of targets, called in the order in which they were added.
///
/// A call runs the targets that were there when it began, and allocates nothing. Targets may change or destroy the
/// event meanwhile. A target that throws skips the rest. Copies are independent of each other. Adding and removing a
/// target cost the same however many targets there are.
template <class... Args>
class Event {
public:
    using Target = std::function<void(Args...)>;

    Event() = default;
    Event(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Event> && std::is_constructible_v<Target, F>) Event(F&& target) {
        Add(std::forward<F>(target));
    }

    /// An empty target is ignored.
    Subscription Add(Target target) { return target ? mTargets.Add(std::make_shared<Target>(std::move(target))) : 0; }
    void Remove(Subscription id) { mTargets.Remove(id); }
    void Clear() { mTargets.Clear(); }
    size_t Size() const { return mTargets.Size(); }
    explicit operator bool() const { return static_cast<bool>(mTargets); }

    void operator()(Args... args) const {
        mTargets.Call([&](Target& target) { target(args...); });
    }

private:
    CallList<Target> mTargets;
};

/// A call from a lower layer to a higher one, set in the shell's wiring. Unset, it does nothing and returns `R{}`.
template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    Hook& operator=(std::function<R(Args...)> target) {
        mTarget = std::move(target);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(mTarget); }
    R operator()(Args... args) const { return mTarget ? mTarget(std::forward<Args>(args)...) : R(); }

private:
    std::function<R(Args...)> mTarget;
};

}  // namespace vyr
