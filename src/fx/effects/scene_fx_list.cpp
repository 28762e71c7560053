#include "fx/effects/scene_fx_list.h"

#include <algorithm>

#include "fx/effects/scene_fx.h"

namespace vyr {

void SceneFxList::Add(SceneFx& fx) {
    // For the process, since an effect may outlive its list.
    static uint64_t last_serial = 0;
    mEntries.push_back({++last_serial, Share(&fx)});
    fx.mListings.push_back(last_serial);
}

void SceneFxList::Remove(SceneFx& fx) {
    while (!fx.mListings.empty()) {
        const uint64_t serial = fx.mListings.front();
        fx.mListings.erase(fx.mListings.begin());
        const auto entry = std::ranges::lower_bound(mEntries, serial, {}, &Entry::serial);
        if (entry == mEntries.end() || entry->serial != serial) continue;
        entry->removed = true;
        return;
    }
}

void SceneFxList::UpdateAll() {
    for (size_t i = 0, count = mEntries.size(); i < count; ++i) {
        if (!mEntries[i].removed) mEntries[i].fx->Update();
    }
    std::erase_if(mEntries, [](const Entry& entry) { return entry.removed; });
}

}  // namespace vyr
