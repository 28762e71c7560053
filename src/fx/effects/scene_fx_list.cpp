/*
 * Keeps the entry list and the places stored in each effect in step: listing appends, unlisting
 * only marks, and marked entries are squeezed out after the update loop, so that no place shifts
 * while effects list and unlist each other.
 */
#include "fx/effects/scene_fx_list.h"

#include <algorithm>

#include "fx/effects/scene_fx.h"

namespace vyr {

void SceneFxList::Add(SceneFx& fx) {
    fx.mListings.push_back(mEntries.size());
    mEntries.push_back({Share(&fx)});
}

void SceneFxList::Remove(SceneFx& fx) {
    if (fx.mListings.empty()) return;
    const size_t place = fx.mListings.front();
    fx.mListings.erase(fx.mListings.begin());
    // The place may be one in the list of an earlier manager.
    if (place < mEntries.size() && mEntries[place].fx.get() == &fx) mEntries[place].removed = true;
}

void SceneFxList::UpdateAll() {
    for (size_t i = 0, count = mEntries.size(); i < count; ++i) {
        if (!mEntries[i].removed) mEntries[i].fx->Update();
    }
    DropRemoved();
}

void SceneFxList::DropRemoved() {
    size_t kept = 0;
    for (size_t place = 0; place < mEntries.size(); ++place) {
        if (mEntries[place].removed) continue;
        if (kept != place) {
            // With A, B and C listed and A removed, B moves from place 1 to 0, so its stored 1
            // becomes 0.
            std::ranges::replace(mEntries[place].fx->mListings, place, kept);
            mEntries[kept] = std::move(mEntries[place]);
        }
        ++kept;
    }
    mEntries.resize(kept);
}

}  // namespace vyr
