/*
 * Tracks which markers lie near which watchers and calls the callbacks of the marker's type.
 * Adding, moving and deleting only change entities, lists and mode bits; `OnUpdate` does the
 * measuring, in the order hot pairs, leaves, sorting, pairing. Distances are compared squared.
 * Entities are shared pointers, so one that a callback deletes stays readable, with `deleted` set,
 * until the lists let it go.
 */
#include "world/aoi/aoi.h"

#include <algorithm>

#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

constexpr int kIdsPerType = 10'000'000;

constexpr auto kBySerial = [](const auto& a, const auto& b) { return a->serial < b->serial; };

float DistanceSquared(const auto& a, const auto& b) {
    const Vector2 gap = a->curPos - b->curPos;
    return gap.x * gap.x + gap.y * gap.y;
}

}  // namespace

Aoi::Aoi() {
    // Fills entries 1 to 8. The others stay at zero, and as no squared distance is below 0,
    // markers of those types enter only after `SetRadis`. By default a marker is hot up to about
    // 61.7 cells, the root of 39 * 39 * 2.5.
    std::fill_n(&mRadii[1], static_cast<int>(AoiType::AoiCount), MakeRadii(mDefaultEnterRadis, mDefaultLeaveRadis));
}

// Type 2 with typeId 123 gives 20000123. Ids are distinct while typeIds stay within 0..9999999, as
// only the remainder counts.
int Aoi::IdOf(AoiType type, int typeId) {
    return static_cast<int>(typeId % kIdsPerType + static_cast<int64_t>(type) * kIdsPerType);
}

Aoi::Radii Aoi::RadiiOf(const Entity& marker) const {
    const auto index = static_cast<size_t>(marker.type);
    return index < mRadii.size() ? mRadii[index] : MakeRadii(mDefaultEnterRadis, mDefaultLeaveRadis);
}

void Aoi::SetRadis(AoiType type, float enter, float leave) {
    const auto index = static_cast<size_t>(type);
    if (index >= mRadii.size()) throw Error("There are no radii for the type {0}", type);
    // Negated so that NaN is refused too.
    if (!(enter >= 0 && leave >= 0)) return;
    mRadii[index] = MakeRadii(enter, leave);
    // Half the smallest enter radius is the step that counts as a move, as the factor applies to
    // the square: a radius of 20 gives 100, or 10 cells. Raising a radius later does not raise the
    // step.
    if (enter < mMinEnterRadis) {
        mMinEnterRadis = enter;
        mMoveRadis2 = enter * enter * mMoveFactor;
    }
    // Leaves are checked only for moved watchers, and resting markers are paired only with those,
    // so new radii would otherwise not reach a resting pair.
    for (const EntityPtr& watcher : mWatchers) MarkMoved(watcher);
}

// Entities

void Aoi::MarkMoved(const EntityPtr& entity) {
    // The bit keeps an entity from being listed twice.
    if (!(entity->mode & Move)) mMoved.push_back(entity);
    entity->mode |= Move;
}

int Aoi::AddEntity(bool isWatcher, AoiType type, int typeId, Vector2 pos) {
    const int id = IdOf(type, typeId);
    if (mEntityMap.contains(id)) return id;
    const auto entity = std::make_shared<Entity>(Entity{type, typeId, ++mLastSerial, isWatcher, pos, pos});
    mEntityMap[id] = entity;
    if (isWatcher) mWatchers.push_back(entity);
    // A newcomer counts as moved, so that it is paired even if it never stirs.
    MarkMoved(entity);
    return id;
}

void Aoi::EntityUpdate(int id, Vector2 pos) {
    const auto found = mEntityMap.find(id);
    if (found == mEntityMap.end()) return;
    Entity& entity = *found->second;
    entity.curPos = pos;
    // Measured from the last marked place, so that small steps add up. Against the default 380.25,
    // two steps of 10 cells in a line give 100, then 400, and the second one marks the entity.
    if (LengthSquared(pos - entity.lastPos) > mMoveRadis2) {
        entity.lastPos = pos;
        MarkMoved(found->second);
    }
}

void Aoi::ChangeType(int id, bool isWatcher) {
    const auto found = mEntityMap.find(id);
    if (found == mEntityMap.end() || std::exchange(found->second->isWatcher, isWatcher) == isWatcher) return;
    const EntityPtr& entity = found->second;
    // Makes the hot pairs recorded under the old role stale.
    ++entity->version;
    if (isWatcher) {
        // Goes back to its place by serial, since younger watchers may have been added.
        mWatchers.insert(std::ranges::upper_bound(mWatchers, entity, kBySerial), entity);
    } else {
        std::erase(mWatchers, entity);
    }
}

void Aoi::DelEntity(AoiType type, int typeId) {
    const auto found = mEntityMap.find(IdOf(type, typeId));
    if (found == mEntityMap.end()) return;
    const EntityPtr entity = found->second;
    entity->deleted = true;
    mEntityMap.erase(found);

    // In both roles, since it may have changed. A watcher's markers keep their interest.
    std::erase(mWatchers, entity);
    if (entity->mode & Move) std::erase(mMoved, entity);
    mWatcherInterestMap.erase(entity);
    for (auto& [watcher, markers] : mWatcherInterestMap) std::erase(markers, entity);
    // Marked, not erased, since a callback may bring us here while `UpdateHotPairs` walks the
    // list.
    for (EntityPair& pair : mHotEntityPair) {
        if (pair.watcher == entity || pair.marker == entity) pair.Drop();
    }
}

void Aoi::ClearAll() {
    for (const auto& [id, entity] : std::exchange(mEntityMap, {})) entity->deleted = true;
    mWatchers.clear();
    mMoved.clear();
    mWatcherInterestMap.clear();
    for (EntityPair& pair : mHotEntityPair) pair.Drop();
}

void Aoi::EntityPair::Drop() {
    if (!std::exchange(dropped, true)) marker->mode &= ~Hot;
}

// The update. Only it resizes the lists that it walks; callbacks merely mark what has gone.

void Aoi::OnUpdate() {
    // The enabled test must come first, or a disabled call would set `mUpdating` and nothing would
    // clear it. A callback that calls this again returns here.
    if (!mEnabled || std::exchange(mUpdating, true)) return;
    const auto self = Share(this);
    const uint64_t newest = mLastSerial;

    UpdateHotPairs();
    // Must precede sorting, which clears the `Move` bits read here, and pairing, so that a marker
    // left by one watcher can enter for another in the same update.
    CheckLeaves();
    SortEntities(newest);
    Pair(mStaticWatcher, mMoveMarker);
    Pair(mMoveWatcher, mStaticMarker);
    Pair(mMoveWatcher, mMoveMarker);

    for (Entities* list : {&mStaticWatcher, &mMoveWatcher, &mStaticMarker, &mMoveMarker}) list->clear();
    mUpdating = false;
}

void Aoi::UpdateHotPairs() {
    for (auto pair = mHotEntityPair.rbegin(); pair != mHotEntityPair.rend(); ++pair) {
        if (pair->dropped) continue;
        const float distance = DistanceSquared(pair->watcher, pair->marker);
        const Radii radii = RadiiOf(*pair->marker);
        const bool is_stale = pair->watcher->version != pair->watcherVersion ||
                              pair->marker->version != pair->markerVersion || (pair->marker->mode & Interest);
        // With the default radii a pair 62 cells apart (3844) is dropped, one at 50 (2500) stays,
        // and one at 38 (1444) enters.
        if (is_stale || distance > radii.hot) {
            pair->Drop();
        } else if (distance < radii.enter) {
            Enter(pair->watcher, pair->marker);
            pair->Drop();
        }
    }
    std::erase_if(mHotEntityPair, [](const EntityPair& pair) { return pair.dropped; });
}

void Aoi::CheckLeaves() {
    // Collected first, as callbacks may change the map.
    std::vector<std::pair<EntityPtr, EntityPtr>> leaving;
    for (const auto& [watcher, markers] : mWatcherInterestMap) {
        if (!(watcher->mode & Move)) continue;
        for (const EntityPtr& marker : markers) {
            // The gap between the radii stops flicker: by default a marker at 42 cells (1764,
            // between 1521 and 2025) neither enters nor leaves.
            if (DistanceSquared(watcher, marker) > RadiiOf(*marker).leave) leaving.emplace_back(watcher, marker);
        }
    }
    for (const auto& [watcher, marker] : leaving) {
        if (watcher->deleted || marker->deleted) continue;
        std::erase(mWatcherInterestMap[watcher], marker);
        marker->mode &= ~Interest;
        Announce(mLeaveCallBackMap, *marker);
    }
}

void Aoi::SortEntities(uint64_t newest) {
    for (const EntityPtr& watcher : mWatchers) {
        if (watcher->serial <= newest) (watcher->mode & Move ? mMoveWatcher : mStaticWatcher).push_back(watcher);
    }
    if (!mMoveWatcher.empty()) {
        for (const auto& [id, entity] : mEntityMap) {
            // Entities added during this update bear `Move`, so this leaves them out without a
            // look at the serial.
            if (!entity->isWatcher && entity->mode == 0) mStaticMarker.push_back(entity);
        }
    }
    // A marker that is hot or of interest keeps its bit until it is neither.
    std::erase_if(mMoved, [&](const EntityPtr& entity) {
        if (entity->serial > newest || (!entity->isWatcher && entity->mode != Move)) return false;
        if (!entity->isWatcher) mMoveMarker.push_back(entity);
        entity->mode &= ~Move;
        return true;
    });
    // `mMoved` is in the order of moving, and announcements follow the order of adding.
    std::ranges::sort(mMoveMarker, kBySerial);
}

void Aoi::Pair(const Entities& watchers, const Entities& markers) {
    for (const EntityPtr& watcher : watchers) {
        for (const EntityPtr& marker : markers) {
            // Tested for each pair, as the callback of the one before may have deleted either.
            if (watcher->deleted || marker->deleted) continue;
            const float distance = DistanceSquared(watcher, marker);
            const Radii radii = RadiiOf(*marker);
            if (distance < radii.enter) {
                Enter(watcher, marker);
            } else if (distance < radii.hot) {
                marker->mode |= Hot;
                mHotEntityPair.push_back({watcher, marker, watcher->version, marker->version});
            }
        }
    }
}

void Aoi::Enter(const EntityPtr& watcher, const EntityPtr& marker) {
    if (marker->mode & Interest) return;
    // Recorded before the callback runs, so that deleting the marker there also removes it from
    // the list.
    marker->mode |= Interest;
    mWatcherInterestMap[watcher].push_back(marker);
    Announce(mEnterCallBackMap, *marker);
}

void Aoi::Announce(const CallbackMap& callbacks, const Entity& marker) {
    const auto found = callbacks.find(marker.type);
    if (found == callbacks.end()) return;
    // A copy: the script may register others.
    const Callbacks announce = found->second;
    announce.script(marker.type, marker.typeId);
    if (announce.host) Guarded("the area of interest", [&] { announce.host(marker.type, marker.typeId); });
}

}  // namespace vyr
