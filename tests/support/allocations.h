#pragma once

#include <cstdlib>
#include <new>

namespace vyr {

inline thread_local size_t tAllocationCount = 0;

/// How often `work` calls `new` on this thread.
template <class Work>
size_t CountAllocations(Work work) {
    const size_t before = tAllocationCount;
    work();
    return tAllocationCount - before;
}

}  // namespace vyr

// Weak, so that any number of files of one program may include this.

[[gnu::weak]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++vyr::tAllocationCount;
    return std::malloc(size ? size : 1);
}
[[gnu::weak]] void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
[[gnu::weak]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::weak]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
