#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyr {

/// Names one target of a `CallList`. 0 names none.
using Subscription = uint64_t;

/// The targets of a callback, in the order in which they were added, which the targets may change while they are
/// called. What `Event` and the toolkit's delegate lists are made of.
///
/// A call runs the targets that were there when it began, and allocates nothing. Targets may change or destroy the
/// list meanwhile. Adding and removing a target cost the same however many targets there are. A copy holds the same
/// target objects, and is independent of the original from then on.
template <class T>
class CallList {
public:
    CallList() = default;
    CallList(const CallList& other)
        : mTargets(other.mTargets ? other.mTargets->Copy() : nullptr), mLastId(other.mLastId) {}
    CallList(CallList&&) noexcept = default;
    CallList& operator=(const CallList& other) {
        if (this != &other) *this = CallList(other);
        return *this;
    }
    CallList& operator=(CallList&&) noexcept = default;

    Subscription Add(std::shared_ptr<T> target) {
        if (!mTargets) mTargets = std::make_shared<Targets>();
        mTargets->Add(++mLastId, std::move(target));
        return mLastId;
    }

    void Remove(Subscription id) {
        if (!mTargets) return;
        // Both are kept until the list is in order: what the removed target holds may change or destroy the list.
        const std::shared_ptr<Targets> targets = mTargets;
        std::shared_ptr<T> removed = targets->Remove(id);
        if (targets->Live() == 0) mTargets = nullptr;
        removed = nullptr;
        targets->Tidy();
    }

    void Clear() {
        // Out of the list before the targets go: what they hold may change it.
        const std::shared_ptr<Targets> targets = std::exchange(mTargets, nullptr);
    }
    size_t Size() const { return mTargets ? mTargets->Live() : 0; }
    explicit operator bool() const { return mTargets != nullptr; }

    /// Runs `each(target)` for the targets that are there when it begins. `first` runs before them, within the call,
    /// so that the targets that it removes still run in it.
    template <class Each, class First>
    void Call(Each&& each, First&& first) const {
        // Held by the call itself, so that the list may be cleared or destroyed meanwhile.
        if (const std::shared_ptr<Targets> targets = mTargets) targets->Call(each, first);
    }
    template <class Each>
    void Call(Each&& each) const {
        Call(each, [] {});
    }

    /// A copy whose targets are `clone(target)`, under the same ids.
    template <class Clone>
    CallList Copy(Clone&& clone) const {
        CallList copy;
        copy.mLastId = mLastId;
        ForEach([&](Subscription id, const T& target) {
            if (!copy.mTargets) copy.mTargets = std::make_shared<Targets>();
            copy.mTargets->Add(id, clone(target));
        });
        return copy;
    }

    /// Visits each target that is there, as `visit(id, target)`. The visit must neither add nor remove targets.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        if (mTargets) mTargets->ForEach(visit);
    }

private:
    /// A removed target stays in its place, marked, until no call runs, so that a running call neither skips nor
    /// moves anything; the marked ones are dropped in one sweep once they are as many as the others.
    class Targets {
    public:
        std::shared_ptr<Targets> Copy() const {
            auto copy = std::make_shared<Targets>();
            for (const Entry& entry : mEntries) {
                if (!entry.removed_at) copy->Add(entry.id, entry.target);
            }
            return copy;
        }

        void Add(Subscription id, std::shared_ptr<T> target) {
            mEntries.push_back({id, std::move(target), 0});
            mPlaces.emplace(id, mEntries.size() - 1);
            ++mLive;
        }

        /// The target, unless a call still runs it: it then goes when the last call ends.
        std::shared_ptr<T> Remove(Subscription id) {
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

        template <class Each, class First>
        void Call(Each& each, First& first) {
            const uint64_t began = mRemovals;
            const size_t count = mEntries.size();
            const Running running(*this);
            first();
            for (size_t i = 0; i < count; ++i) {
                const Entry& entry = mEntries[i];
                if (entry.removed_at && entry.removed_at <= began) continue;
                // The target itself stays where it is until no call runs, although the entries may move.
                T& target = *entry.target;
                each(target);
            }
        }

        template <class Visit>
        void ForEach(Visit& visit) const {
            for (const Entry& entry : mEntries) {
                if (!entry.removed_at) visit(entry.id, *entry.target);
            }
        }

        /// Lets go of the targets removed during calls, and sweeps out the removed entries once they are half. Runs
        /// only between calls, and allocates nothing.
        void Tidy() {
            if (mCalls > 0) return;
            for (size_t i = 0; i < mEntries.size() && mHeld > 0; ++i) {
                if (!mEntries[i].removed_at || !mEntries[i].target) continue;
                --mHeld;
                // Out of the list first: its end may change this list.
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
            std::shared_ptr<T> target;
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

}  // namespace vyr
