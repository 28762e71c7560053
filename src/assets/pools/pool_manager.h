#pragma once

#include "platform/engine/scene/component.h"

namespace vyr {

/// Drives the object caches of characters and effects. They do not age until it is first asked for.
class PoolManager final : public Component {
    VYR_CLASS(PoolManager, Component);

public:
    static PoolManager& instance();

    /// `clearHighWeightResource` also drops the effects that normally outlive a scene.
    void ClearAllCache(bool clearHighWeightResource);
    /// Forgets the instance and clears everything.
    void Destroy();

private:
    void OnUpdate() override;

    static inline Handle<PoolManager> mInst;
};

}  // namespace vyr
