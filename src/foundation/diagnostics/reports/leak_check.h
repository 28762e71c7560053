#pragma once

#include <optional>

#include "platform/engine/object/object.h"

namespace vyr::StatManager {

/// Reports the objects that were made between two calls and are still alive. It keeps none of them alive itself.
class LeakCheck {
public:
    /// Also starts to unload unused assets. Does nothing while a check is open.
    void BeginObjectLeakChecks();
    /// Does nothing unless a check is open.
    void EndObjectLeakChecks();

private:
    struct Snapshot {
        size_t scene_objects = 0;
        size_t objects = 0;
        /// Ids only rise, so this one tells the old objects from the new.
        ObjectId newest = 0;
    };

    std::optional<Snapshot> mBefore;
};

}  // namespace vyr::StatManager
