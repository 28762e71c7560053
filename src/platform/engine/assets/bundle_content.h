#pragma once

#include <optional>
#include <unordered_map>

#include "platform/engine/assets/bundle_manifest.h"
#include "platform/engine/io/zip_reader.h"
#include "platform/engine/object/asset.h"

namespace vyr {

/// A bundle's archive, and the assets made from it so far. It stands behind an `AssetBundle`, and outlasts it while
/// one of its scenes waits to be built.
class BundleContent {
public:
    /// Throws `Error`.
    explicit BundleContent(ZipReader archive);

    // These three may be called from any thread.
    const BundleManifest& Manifest() const { return mManifest; }
    /// The index of the first asset of that name, in any case, and of that class.
    std::optional<size_t> Find(std::string_view name, const ClassInfo& type) const;
    /// Throws `Error`.
    Bytes ReadEntry(const std::string& entry) const;

    // An asset that cannot be made is logged once, and is null.
    Ref<Asset> Load(size_t index);
    Ref<Asset> Load(std::string_view name, const ClassInfo& type);
    std::vector<Ref<Asset>> LoadAll(const ClassInfo& type);

    /// Creates the scene's objects. Throws `Error`, and then leaves none.
    void BuildScene(const BundleManifest::SceneEntry& scene);

    /// Lets go of the assets that nothing else refers to. False when there were none.
    bool ForgetUnreferenced();
    void DestroyLoaded();

private:
    enum class State { Idle, Loading, Failed };
    struct Slot {
        const ClassInfo* type = nullptr;  ///< Null for a class that this program lacks.
        Ref<Asset> asset;
        State state = State::Idle;
    };

    bool Holds(size_t index, const ClassInfo& type) const;
    Ref<Asset> Make(const BundleManifest::AssetEntry& entry, Slot& slot);

    ZipReader mArchive;
    BundleManifest mManifest;
    std::vector<Slot> mSlots;
    std::unordered_map<std::string, std::vector<size_t>> mByLowerName;
};

}  // namespace vyr
