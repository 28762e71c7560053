#include "platform/engine/object/asset.h"

#include "platform/base/immortal.h"
#include "platform/engine/object/describe.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

struct Unreferenced : std::vector<Handle<Asset>> {};

}  // namespace

VYR_DESCRIBE(Asset) {}

void Asset::OnUnreferenced() {
    if (!IsAlive()) {
        Unpin();
    } else if (!std::exchange(mListedAsUnreferenced, true)) {
        Immortal<Unreferenced>().push_back(this);
    }
}

bool Asset::DestroyUnreferenced() {
    auto& list = Immortal<Unreferenced>();
    if (list.empty()) return false;
    // By index: an asset that goes lets go of others.
    for (size_t i = 0; i < list.size(); ++i) {
        Asset* asset = list[i];
        if (!asset) continue;
        asset->mListedAsUnreferenced = false;
        if (asset->mRefCount == 0) DestroyNow(asset);
    }
    list.clear();
    return true;
}

void Asset::Dismantle() {
    Guarded(Class().Name(), [this] { OnDestroy(); });
    Retire();
}

}  // namespace vyr
