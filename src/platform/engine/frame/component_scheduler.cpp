/*
 * Keeps started components in slot lists, one map for each kind of tick, keyed by tick order. A
 * component that enters for the first time waits until RunStarts enlists it and calls OnStart; one
 * that has started before is enlisted at once. Leave only empties slots, and the next pass over
 * that list closes the gaps. Run begins with the starts, so OnStart comes before a component's
 * first tick.
 */
#include "platform/engine/frame/component_scheduler.h"

#include <algorithm>
#include <map>

#include "platform/base/immortal.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// A component that leaves only nulls its slot, so the list can change while it is walked.
struct TickList {
    // A component's mTickSlots entry for this tick is its index here, and is -1 once it has left.
    std::vector<Component*> slots;
    bool has_vacancies = false;
};

struct Schedule {
    // Handles, since a component may be gone before its start; RunStarts drops those that read as
    // null.
    std::vector<Handle<Component>> unstarted;
    /// By tick order.
    std::map<int, TickList> lists[ClassInfo::kTickCount];
};

constexpr ClassInfo::Tick kTicks[] = {ClassInfo::kFixedUpdate, ClassInfo::kUpdate, ClassInfo::kLateUpdate};

}  // namespace

void ComponentScheduler::Enter(Component& component) {
    if (component.mStarted) return Enlist(component);
    Immortal<Schedule>().unstarted.push_back(&component);
}

void ComponentScheduler::Enlist(Component& component) {
    const ClassInfo& type = component.Class();
    for (const ClassInfo::Tick tick : kTicks) {
        if (!type.Ticks(tick)) continue;
        std::vector<Component*>& slots = Immortal<Schedule>().lists[tick][type.TickOrder()].slots;
        component.mTickSlots[tick] = static_cast<int32_t>(slots.size());
        slots.push_back(&component);
    }
}

void ComponentScheduler::Leave(Component& component) {
    for (const ClassInfo::Tick tick : kTicks) {
        // Resetting the index makes a second Leave do nothing, where a stale one could empty a
        // slot that now belongs to another component.
        const int32_t slot = std::exchange(component.mTickSlots[tick], -1);
        if (slot < 0) continue;
        TickList& list = Immortal<Schedule>().lists[tick][component.Class().TickOrder()];
        list.slots[slot] = nullptr;
        list.has_vacancies = true;
    }
}

void ComponentScheduler::RunStarts() {
    const auto by_order = [](const Component* a, const Component* b) {
        return a->Class().TickOrder() < b->Class().TickOrder();
    };
    std::vector<Handle<Component>>& unstarted = Immortal<Schedule>().unstarted;
    while (!unstarted.empty()) {
        std::vector<Component*> batch(unstarted.begin(), unstarted.end());
        // Emptied before the callbacks run, so components that enter during an OnStart form the
        // next batch. Tick order therefore holds within a batch, not across batches.
        unstarted.clear();
        std::erase(batch, nullptr);
        std::stable_sort(batch.begin(), batch.end(), by_order);
        for (Component* component : batch) {
            // Entering, leaving and entering again before the start puts a component in the batch
            // twice; the second entry finds mStarted set. One that is not running keeps mStarted
            // false and queues again when it next enters.
            if (!component->mRunning || std::exchange(component->mStarted, true)) continue;
            // Comes before OnStart, so that if the callback makes the component leave, there are
            // slots to give up.
            Enlist(*component);
            Guarded(component->Class().Name(), [component] { component->OnStart(); });
        }
    }
}

template <void (Component::*Callback)()>
void ComponentScheduler::RunPass(ClassInfo::Tick tick) {
    for (auto& [order, list] : Immortal<Schedule>().lists[tick]) {
        if (std::exchange(list.has_vacancies, false)) {
            std::erase(list.slots, nullptr);
            // Closing gaps moves components, so indices are written anew: A, null, C becomes A, C,
            // and C's index goes from 2 to 1.
            for (int32_t slot = 0; Component * component : list.slots) component->mTickSlots[tick] = slot++;
        }
        // Walks by index because callbacks may grow the vector; the count taken first keeps
        // newcomers to this list out of the current walk.
        for (size_t slot = 0, count = list.slots.size(); slot < count; ++slot) {
            Component* component = list.slots[slot];
            if (!component) continue;
            // Not `Guarded`: this loop is too hot to fetch the class name in advance.
            try {
                (component->*Callback)();
            } catch (const std::exception& failure) {
                EngineLog::Exception(failure, component->Class().Name());
            }
        }
    }
}

void ComponentScheduler::Run(ClassInfo::Tick tick) {
    RunStarts();
    if (tick == ClassInfo::kFixedUpdate) RunPass<&Component::OnFixedUpdate>(tick);
    if (tick == ClassInfo::kUpdate) RunPass<&Component::OnUpdate>(tick);
    if (tick == ClassInfo::kLateUpdate) RunPass<&Component::OnLateUpdate>(tick);
}

void ComponentScheduler::Announce(const std::function<void(Component&)>& call) {
    for (Component* component : ObjectRegistry::All<Component>()) {
        // Does not ask mRunning, so a disabled component on an active object hears the
        // announcement too.
        if (component->IsAlive() && component->mCreated && component->GetSceneObject().IsActive()) {
            Guarded(component->Class().Name(), [&] { call(*component); });
        }
    }
}

void ComponentScheduler::AnnouncePause(bool paused) {
    Announce([paused](Component& component) { component.OnPause(paused); });
}

void ComponentScheduler::AnnounceFocus(bool focused) {
    Announce([focused](Component& component) { component.OnFocus(focused); });
}

void ComponentScheduler::AnnounceQuit() {
    Announce([](Component& component) { component.OnQuit(); });
}

}  // namespace vyr
