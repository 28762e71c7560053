/*
 * Makes a bundle's assets on demand and keeps each in a slot whose index is its place in the
 * manifest. A load marks the slot, reads the entry, and hands a source to the asset's kind;
 * references met on the way call back into `Load`, here or in another bundle. The slot's state and
 * asset together tell a finished asset, one in the making and a failed one apart, so these nested
 * calls end instead of running in circles.
 */
#include "platform/engine/assets/bundle_content.h"

#include "platform/base/error.h"
#include "platform/engine/assets/asset_kind.h"
#include "platform/engine/assets/bundle_directory.h"
#include "platform/engine/assets/object_tree.h"
#include "platform/engine/object/class_info.h"
#include "platform/engine/system/engine_log.h"

namespace vyr {
namespace {

/// How many assets may wait for each other. It bounds the stack.
constexpr int kMaxLoadDepth = 48;
// Shared by all bundles, because a chain of references can pass from one to another.
int sLoadDepth = 0;

}  // namespace

// The archive has to be in place before the manifest, which is read out of it; the order of the
// member declarations sees to that.
BundleContent::BundleContent(ZipReader archive)
    : mArchive(std::move(archive)), mManifest(BundleManifest::Parse(ReadEntry(BundleManifest::kEntry))) {
    mSlots.reserve(mManifest.assets.size());
    for (const auto& asset : mManifest.assets) {
        // The index is taken before its slot is appended. Names that differ only in case share one
        // list in manifest order, which is why `Find` gives the first.
        mByLowerName[ToLower(asset.name)].push_back(mSlots.size());
        const ClassInfo* type = ClassInfo::Find(asset.type);
        mSlots.push_back({type && type->DerivesFrom(Asset::StaticClass()) ? type : nullptr});
    }
}

Bytes BundleContent::ReadEntry(const std::string& entry) const {
    const ZipEntry* found = mArchive.Find(entry);
    if (!found) throw Error("the archive has no entry '{0}'", entry);
    return mArchive.Read(*found);
}

bool BundleContent::Holds(size_t index, const ClassInfo& type) const {
    const ClassInfo* held = mSlots[index].type;
    // An asset of an unknown class counts as a plain Asset. It is found when any asset is asked
    // for, and `Make` then reports the missing class.
    return (held ? *held : Asset::StaticClass()).DerivesFrom(type);
}

std::optional<size_t> BundleContent::Find(std::string_view name, const ClassInfo& type) const {
    const auto named = mByLowerName.find(ToLower(name));
    if (named == mByLowerName.end()) return std::nullopt;
    for (const size_t index : named->second) {
        if (Holds(index, type)) return index;
    }
    return std::nullopt;
}

Ref<Asset> BundleContent::Load(size_t index) {
    Slot& slot = mSlots[index];
    // The asset is tested before the state: one that was announced is handed out while still in
    // the making, so A may refer to B and B back to A. Without an announcement the same circle
    // reaches the throw below.
    if (slot.asset || slot.state == State::Failed) return slot.asset;
    if (slot.state == State::Loading) throw Error("'{0}' is made from itself", mManifest.assets[index].name);

    const auto& entry = mManifest.assets[index];
    slot.state = State::Loading;
    ++sLoadDepth;
    try {
        slot.asset = Make(entry, slot);
        slot.state = State::Idle;
        BundleDirectory::Instance().Remember(mManifest.name, entry.name, *slot.asset);
    } catch (const std::exception& failure) {
        // An announced asset may already be in the slot, half made, so it is destroyed. The failed
        // state is final, which keeps later calls from trying and logging again.
        DestroyNow(std::exchange(slot.asset, nullptr));
        slot.state = State::Failed;
        EngineLog::Error("Cannot load '{0}' from the bundle {1}: {2}", entry.name, mManifest.name, failure.what());
    }
    --sLoadDepth;
    return slot.asset;
}

Ref<Asset> BundleContent::Make(const BundleManifest::AssetEntry& entry, Slot& slot) {
    if (!slot.type) throw Error("there is no asset class '{0}'", entry.type);
    // `Load` has already counted this asset, so 48 may be nested and the 49th throws.
    if (sLoadDepth > kMaxLoadDepth) throw Error("its references nest too deeply");
    // This source is not linked to the slot, and nothing is announced yet. Settings that refer
    // back to their own asset therefore make the load fail.
    Value settings =
        entry.settings.empty() ? Value::Record{} : AssetSource(entry.name, entry.settings, {}, this).ReadValue();
    if (settings.GetKind() != Value::Kind::Record) throw Error("its settings are not an object");
    AssetSource source(entry.name, ReadEntry(entry.entry), std::move(settings), this);
    source.mAnnounced = &slot.asset;
    return AssetKind::Load(*slot.type, source);
}

Ref<Asset> BundleContent::Load(std::string_view name, const ClassInfo& type) {
    const auto index = Find(name, type);
    return index ? Load(*index) : nullptr;
}

std::vector<Ref<Asset>> BundleContent::LoadAll(const ClassInfo& type) {
    std::vector<Ref<Asset>> assets;
    for (size_t index = 0; index < mSlots.size(); ++index) {
        if (!Holds(index, type)) continue;
        // Assets that fail are left out, so the result can be shorter than the number of matching
        // entries.
        if (Ref<Asset> asset = Load(index)) assets.push_back(std::move(asset));
    }
    return assets;
}

void BundleContent::BuildScene(const BundleManifest::SceneEntry& scene) try {
    AssetSource source(scene.SceneName(), ReadEntry(scene.entry), Value::Record{}, this);
    BuildSceneObjects(source);
} catch (const std::exception& failure) {
    throw Error("Cannot load the scene '{0}' from the bundle {1}: {2}", scene.path, mManifest.name, failure.what());
}

bool BundleContent::ForgetUnreferenced() {
    bool forgot = false;
    for (Slot& slot : mSlots) {
        // A count of 1 is the slot's own reference. The state stays idle, so a later `Load` makes
        // the asset afresh.
        if (!slot.asset || slot.asset->RefCount() > 1) continue;
        DestroyNow(std::exchange(slot.asset, nullptr));
        forgot = true;
    }
    return forgot;
}

void BundleContent::DestroyLoaded() {
    for (Slot& slot : mSlots) DestroyNow(std::exchange(slot.asset, nullptr));
}

}  // namespace vyr
