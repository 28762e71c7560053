#pragma once

#include "platform/base/shared_object.h"

namespace vyr {

/// Work that ends in a later frame. A task waits for it with `co_await WaitFor(operation)`. Main thread only.
class Operation : public SharedObject {
public:
    bool IsDone() const { return mDone; }
    /// From 0 to 1.
    virtual float Progress() const { return mDone ? 1.0f : 0.0f; }
    /// For whoever does the work.
    void Finish() { mDone = true; }

private:
    bool mDone = false;
};

}  // namespace vyr
