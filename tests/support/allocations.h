#pragma once

#include "platform/base/own_heap.h"

namespace vyr {

/// How often `work` calls `new` on this thread.
template <class Work>
size_t CountAllocations(Work work) {
    const size_t before = NewCallsOnThisThread();
    work();
    return NewCallsOnThisThread() - before;
}

}  // namespace vyr
