#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vyr {

/// Names one target of an `Event`. 0 names none.
using Subscription = uint64_t;

/// A callback with any number of targets, called in the order in which they were added.
///
/// A call runs the targets that were there when it began, and allocates nothing. Targets may change or destroy the
/// event meanwhile. A target that throws skips the rest. Copies are independent of each other.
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
    Subscription Add(Target target) {
        if (!target) return 0;
        auto entries = mEntries ? std::make_shared<Entries>(*mEntries) : std::make_shared<Entries>();
        entries->push_back({++mLastId, std::make_shared<Target>(std::move(target))});
        mEntries = std::move(entries);
        return mLastId;
    }

    void Remove(Subscription id) {
        if (!mEntries) return;
        auto entries = std::make_shared<Entries>(*mEntries);
        std::erase_if(*entries, [id](const Entry& entry) { return entry.id == id; });
        mEntries = entries->empty() ? nullptr : std::move(entries);
    }

    void Clear() { mEntries = nullptr; }
    size_t Size() const { return mEntries ? mEntries->size() : 0; }
    explicit operator bool() const { return mEntries != nullptr; }

    void operator()(Args... args) const {
        if (const auto entries = mEntries) {
            for (const Entry& entry : *entries) (*entry.target)(args...);
        }
    }

private:
    struct Entry {
        Subscription id;
        std::shared_ptr<Target> target;
    };
    using Entries = std::vector<Entry>;

    std::shared_ptr<const Entries> mEntries;
    Subscription mLastId = 0;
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
