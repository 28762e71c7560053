#pragma once

#include <cstddef>
#include <cstdint>

namespace vyr {

/// The bytes that the program holds through `new` and its containers, as the allocator sizes its blocks. The graphics
/// driver and the C libraries allocate with `malloc` beside it, so their caches and the buffers of frames still in
/// flight do not move it, while whatever the program's own objects keep does.
int64_t OwnHeapInUse();

/// How often this thread has called `new`.
size_t NewCallsOnThisThread();

}  // namespace vyr
