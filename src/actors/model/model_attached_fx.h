#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vyr {

class AttachedFX;
class ModelData;
struct AttachFxBuildInfo;

/// The particle effects on a model, by kind. `ModelData` states the contracts.
class ModelAttachedFx {
public:
    explicit ModelAttachedFx(ModelData& model) : mModel(model) {}

    std::shared_ptr<AttachedFX> AttachFx(AttachFxBuildInfo* buildInfo);
    /// The effects' callbacks may add and remove effects, or destroy the model.
    void UpdateAttachedFX();
    void RemoveAnimFx();
    bool RemoveStaticFx(AttachedFX* fx) { return Remove(mStaticFx, fx); }
    bool RemoveDynamicFx(AttachedFX* fx) { return Remove(mDynamicFx, fx); }
    void RemoveAllAttachedFX();
    void HideAllAttachedFx(bool hide);

private:
    struct Entry {
        std::shared_ptr<AttachedFX> fx;
        /// Rises with each attachment. Effects are pooled, so their address does not tell one from the next.
        uint64_t serial = 0;
    };
    using List = std::vector<Entry>;

    bool AreEffectsHidden() const;
    /// Null for an unknown kind.
    List* ListFor(const AttachFxBuildInfo& info);
    /// From the newest down, leaving out those from the serial `end` on.
    void Update(List& list, uint64_t end);
    static bool Remove(List& list, AttachedFX* fx);

    ModelData& mModel;
    List mAttachedFXListForCurrentAnim;
    List mPlayOnceFx;
    List mStaticFx;
    List mDynamicFx;
    uint64_t mNextSerial = 0;
};

}  // namespace vyr
