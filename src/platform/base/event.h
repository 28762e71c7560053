#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyr {

/// Names one target of an `Event`. 0 names none.
using Subscription = uint64_t;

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
    Event(const Event& other) : mTargets(other.mTargets ? other.mTargets->Copy() : nullptr), mLastId(other.mLastId) {}
    Event(Event&&) noexcept = default;
    Event& operator=(const Event& other) {
        if (this != &other) *this = Event(other);
        return *this;
    }
    Event& operator=(Event&&) noexcept = default;

    /// An empty target is ignored.
    Subscription Add(Target target) {
        if (!target) return 0;
        if (!mTargets) mTargets = std::make_shared<Targets>();
        mTargets->Add(++mLastId, std::make_shared<Target>(std::move(target)));
        return mLastId;
    }

    void Remove(Subscription id) {
        if (!mTargets) return;
        // Both are kept until the event is in order: what the removed target holds may change or destroy the event.
        const std::shared_ptr<Targets> targets = mTargets;
        std::shared_ptr<Target> removed = targets->Remove(id);
        if (targets->Live() == 0) mTargets = nullptr;
        removed = nullptr;
        targets->Tidy();
    }

    void Clear() {
        // Out of the event before the targets go: what they hold may change it.
        const std::shared_ptr<Targets> targets = std::exchange(mTargets, nullptr);
    }
    size_t Size() const { return mTargets ? mTargets->Live() : 0; }
    explicit operator bool() const { return mTargets != nullptr; }

    void operator()(Args... args) const {
        // Held by the call itself, so that the event may be cleared or destroyed meanwhile.
        if (const std::shared_ptr<Targets> targets = mTargets) targets->Call(args...);
    }

private:
    /// The targets in the order they were added. A removed target stays in its place, marked, until no call runs, so
    /// that a running call neither skips nor moves anything; the marked ones are dropped in one sweep once they are as
    /// many as the others.
    class Targets {
    public:
        std::shared_ptr<Targets> Copy() const {
            auto copy = std::make_shared<Targets>();
            for (const Entry& entry : mEntries) {
                if (!entry.removed_at) copy->Add(entry.id, entry.target);
            }
            return copy;
        }

        void Add(Subscription id, std::shared_ptr<Target> target) {
            mEntries.push_back({id, std::move(target), 0});
            mPlaces.emplace(id, mEntries.size() - 1);
            ++mLive;
        }

        /// The target, unless a call still runs it: it then goes when the last call ends.
        std::shared_ptr<Target> Remove(Subscription id) {
            const auto place = mPlaces.find(id);
            if (place == mPlaces.end()) return nullptr;
            Entry& entry = mEntries[place->second];
            mPlaces.erase(place);
            entry.removed_at = ++mRemovals;
            --mLive;
            if (mCalls > 0) return ++mHeld, nullptr;
            return std::move(entry.target);
        }

        size_t Live() const { return mLive; }

        void Call(Args&... args) {
            const uint64_t began = mRemovals;
            const size_t count = mEntries.size();
            const Running running(*this);
            for (size_t i = 0; i < count; ++i) {
                const Entry& entry = mEntries[i];
                if (entry.removed_at && entry.removed_at <= began) continue;
                // The target itself stays where it is until no call runs, although the entries may move.
                Target& target = *entry.target;
                target(args...);
            }
        }

        /// Lets go of the targets removed during calls, and sweeps out the removed entries once they are half. Runs
        /// only between calls, and allocates nothing.
        void Tidy() {
            if (mCalls > 0) return;
            for (size_t i = 0; i < mEntries.size() && mHeld > 0; ++i) {
                if (!mEntries[i].removed_at || !mEntries[i].target) continue;
                --mHeld;
                // Out of the list first: its end may change this event.
                std::exchange(mEntries[i].target, nullptr);
            }
            if (mEntries.size() - mLive < mLive || mEntries.size() == mLive) return;
            size_t kept = 0;
            for (size_t i = 0; i < mEntries.size(); ++i) {
                if (mEntries[i].removed_at) continue;
                if (i != kept) std::swap(mEntries[kept], mEntries[i]);
                mPlaces.find(mEntries[kept].id)->second = kept;
                ++kept;
            }
            while (mEntries.size() > kept && mEntries.back().removed_at && !mEntries.back().target) mEntries.pop_back();
        }

    private:
        /// Counts a call while it runs, also when a target throws.
        struct Running {
            explicit Running(Targets& targets) : targets(targets) { ++targets.mCalls; }
            ~Running() {
                if (--targets.mCalls == 0) targets.Tidy();
            }
            Running(const Running&) = delete;
            Running& operator=(const Running&) = delete;
            Targets& targets;
        };

        struct Entry {
            Subscription id;
            std::shared_ptr<Target> target;
            /// 0 while the target is there; else the number of the removal, which tells the calls that began before
            /// it, and still run the target, from those that began after.
            uint64_t removed_at;
        };

        std::vector<Entry> mEntries;
        std::unordered_map<Subscription, size_t> mPlaces;
        size_t mLive = 0;
        /// Removed entries whose targets a call kept.
        size_t mHeld = 0;
        uint64_t mRemovals = 0;
        size_t mCalls = 0;
    };

    std::shared_ptr<Targets> mTargets;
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
